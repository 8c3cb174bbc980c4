#include "qt_view.h"

#include <QCloseEvent>
#include <QDir>
#include <QLibrary>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "guarded_application.h"
#include "host_interface/app_entry_point.h"

namespace {

void printError(const QString& text) {
  std::fprintf(stderr, "voxtrail: %s\n", text.toLocal8Bit().constData());
}

// The Qt application and the logic's root widget. The host runs the message
// loop, which also delivers Qt's events; the root widget is the host
// window's only child.
class QtView final : public QObject, public View {
 public:
  QtView();
  ~QtView() override;

  bool start(int width, int height, const Project& project);

  HWND nativeWindow() const override;
  std::optional<LRESULT> handleTopLevelMessage(HWND window, UINT message, WPARAM wparam,
                                               LPARAM lparam) override;
  void setNextFrameCallback(std::function<void()> callback) override;
  void forceRedraw() override;
  void reloadSystemFonts() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isPartOfTheRoot(QObject* object) const;
  void fitIntoTheHostWindow() const;

  // QApplication keeps a reference to the count and the arguments.
  int qtArgc_ = 1;
  char qtProgramName_[9] = "voxtrail";
  char* qtArgv_[2] = {qtProgramName_, nullptr};
  GuardedApplication application_{qtArgc_, qtArgv_};
  QLibrary module_;
  QPointer<QWidget> root_;
  std::function<void()> nextFrame_;
};

QtView::QtView() {
  QApplication::setApplicationName(QStringLiteral("voxtrail"));
  QApplication::setOrganizationName(QStringLiteral("com.pilewright"));
  // The host's window, not Qt's, decides when the program ends.
  QApplication::setQuitOnLastWindowClosed(false);
}

QtView::~QtView() {
  delete root_.data();
}

bool QtView::start(int width, int height, const Project& project) {
  const QString modulePath = QDir(QApplication::applicationDirPath())
                                 .filePath(QString::fromStdWString(project.logicLibrary));
  module_.setFileName(modulePath);
  if (!module_.load()) {
    printError(QStringLiteral("cannot load the logic library %1: %2")
                   .arg(QDir::toNativeSeparators(modulePath), module_.errorString()));
    return false;
  }
  auto entry = reinterpret_cast<VoxtrailAppEntryPoint>(module_.resolve(kVoxtrailAppEntryPointName));
  if (entry == nullptr) {
    printError(QStringLiteral("the logic library %1 has no entry point %2")
                   .arg(QDir::toNativeSeparators(modulePath),
                        QString::fromLatin1(kVoxtrailAppEntryPointName)));
    return false;
  }
  application_.onEscapedError = reinterpret_cast<VoxtrailEscapedErrorHandler>(
      module_.resolve(kVoxtrailEscapedErrorHandlerName));

  root_ = new QWidget(nullptr, Qt::FramelessWindowHint);
  root_->setAttribute(Qt::WA_NativeWindow);
  root_->setWindowTitle(QStringLiteral("Voxtrail"));
  root_->resize(QSize(width, height) / root_->devicePixelRatioF());
  root_->installEventFilter(this);
  // Any widget of the root being painted is the sign of a frame.
  application_.installEventFilter(this);

  std::vector<const char*> arguments;
  for (const std::string& argument : project.arguments) arguments.push_back(argument.c_str());
  return entry(root_, static_cast<int>(arguments.size()), arguments.data()) == 0;
}

HWND QtView::nativeWindow() const {
  return root_ ? reinterpret_cast<HWND>(root_->winId()) : nullptr;
}

std::optional<LRESULT> QtView::handleTopLevelMessage(HWND, UINT message, WPARAM, LPARAM) {
  if (message != WM_CLOSE || !root_) return std::nullopt;
  // A close request goes to the logic, which answers it after its exit
  // clean-up by closing the root widget; until then the window stays.
  QCloseEvent close;
  QCoreApplication::sendEvent(root_, &close);
  if (close.isAccepted()) return std::nullopt;
  return 0;
}

void QtView::setNextFrameCallback(std::function<void()> callback) {
  nextFrame_ = std::move(callback);
}

void QtView::forceRedraw() {
  if (root_) root_->update();
}

// Qt's windows are children here, and only top-level windows hear of font
// changes: the notification is passed on.
void QtView::reloadSystemFonts() {
  if (const HWND window = nativeWindow()) SendMessageW(window, WM_FONTCHANGE, 0, 0);
}

bool QtView::eventFilter(QObject* watched, QEvent* event) {
  if (nextFrame_ && event->type() == QEvent::Paint && isPartOfTheRoot(watched)) {
    // The widgets are painted together and then flushed to the screen; a
    // queued call runs after that frame.
    QMetaObject::invokeMethod(
        this,
        [callback = std::exchange(nextFrame_, nullptr)] {
          if (callback) callback();
        },
        Qt::QueuedConnection);
    return false;
  }
  if (watched != root_) return false;
  switch (event->type()) {
    case QEvent::Hide:
      // The logic closed its root widget: the program ends with the window.
      if (event->spontaneous()) break;
      if (const HWND host = GetParent(nativeWindow())) PostMessageW(host, WM_CLOSE, 0, 0);
      break;
    case QEvent::Move:
    case QEvent::Resize:
      // The host window sizes and places its content.
      QMetaObject::invokeMethod(
          this, [this] { fitIntoTheHostWindow(); }, Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return false;
}

bool QtView::isPartOfTheRoot(QObject* object) const {
  const auto* widget = qobject_cast<QWidget*>(object);
  return widget != nullptr && root_ && widget->window() == root_;
}

void QtView::fitIntoTheHostWindow() const {
  const HWND window = nativeWindow();
  const HWND host = window ? GetParent(window) : nullptr;
  if (host == nullptr) return;
  RECT area{};
  GetClientRect(host, &area);
  RECT current{};
  GetWindowRect(window, &current);
  MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&current), 2);
  if (!EqualRect(&area, &current)) {
    MoveWindow(window, 0, 0, area.right - area.left, area.bottom - area.top, TRUE);
  }
}

}  // namespace

std::unique_ptr<View> createQtView(int width, int height, const Project& project) {
  auto view = std::make_unique<QtView>();
  if (!view->start(width, height, project)) return nullptr;
  return view;
}
