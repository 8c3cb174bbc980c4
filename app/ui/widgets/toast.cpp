#include "widgets/toast.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "theme/app_theme.h"

namespace {

constexpr int kMargin = 16;
constexpr int kSpacing = 8;
constexpr int kToastWidth = 360;

// The kind's name (the toast's "kind" property) and its accent colour.
struct KindStyle {
  QString name;
  QColor accent;
};

KindStyle styleOf(ToastKind kind, const ColorScheme& colors) {
  switch (kind) {
    case ToastKind::success:
      return {QStringLiteral("success"), colors.success};
    case ToastKind::warning:
      return {QStringLiteral("warning"), colors.warning};
    case ToastKind::error:
      break;
  }
  return {QStringLiteral("error"), colors.error};
}

// A message over the window that removes itself when its time is up.
class TransientMessage : public QFrame {
 public:
  // Without a display time, it stays until it is closed.
  TransientMessage(QWidget* window, std::optional<Milliseconds> displayTime, Scheduler& scheduler)
      : QFrame(window) {
    setAttribute(Qt::WA_DeleteOnClose);
    if (displayTime) expiry_ = scheduler.singleShot(*displayTime, [this] { close(); });
  }

 private:
  ScheduledTimer expiry_;
};

// Keeps the toasts of one window stacked in its top-right corner and the snack
// bar at its bottom, also when the window is resized.
class MessageHost : public QObject {
 public:
  explicit MessageHost(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("messageHost"));
    window->installEventFilter(this);
  }

  static MessageHost& of(QWidget* anchor) {
    QWidget* window = anchor->window();
    if (auto* host = window->findChild<MessageHost*>(QStringLiteral("messageHost"),
                                                     Qt::FindDirectChildrenOnly)) {
      return *host;
    }
    return *new MessageHost(window);
  }

  void addToast(QWidget* toast) {
    toasts_.append(toast);
    connect(toast, &QObject::destroyed, this, [this] { layout(); });
    layout();
  }

  void setSnackBar(QWidget* snackBar) {
    if (snackBar_) snackBar_->close();
    snackBar_ = snackBar;
    connect(snackBar, &QObject::destroyed, this, [this] { layout(); });
    layout();
  }

  void setArea(QWidget* area) {
    area_ = area;
    area->installEventFilter(this);
    layout();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((watched == window_ || watched == area_) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
         event->type() == QEvent::Move)) {
      layout();
    }
    return false;
  }

 private:
  // Where the messages go, in the window's coordinates.
  QRect bounds() const {
    if (!area_) return window_->rect();
    return QRect(area_->mapTo(window_, QPoint(0, 0)), area_->size());
  }

  void layout() {
    toasts_.removeAll(nullptr);
    const QRect area = bounds();
    int top = area.top() + kMargin;
    for (const QPointer<QWidget>& toast : toasts_) {
      if (!toast->isVisible()) continue;
      toast->adjustSize();
      toast->move(area.right() + 1 - toast->width() - kMargin, top);
      toast->raise();
      top += toast->height() + kSpacing;
    }
    if (snackBar_ && snackBar_->isVisible()) {
      snackBar_->setMaximumWidth(std::max(0, area.width() - 2 * kMargin));
      snackBar_->adjustSize();
      snackBar_->move(area.left() + (area.width() - snackBar_->width()) / 2,
                      area.bottom() + 1 - snackBar_->height() - kMargin);
      snackBar_->raise();
    }
  }

  QWidget* window_;
  QPointer<QWidget> area_;
  QList<QPointer<QWidget>> toasts_;
  QPointer<QWidget> snackBar_;
};

// A label wraps only between words; file names and paths in a message get
// break opportunities after their separators so that they wrap inside the
// toast instead of being cut off.
QString wrappable(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar character : text) {
    result.append(character);
    if (character == u'.' || character == u'-' || character == u'_' || character == u'/') {
      result.append(QChar(0x200B));
    }
  }
  return result;
}

}  // namespace

void setMessageArea(QWidget* area) {
  MessageHost::of(area).setArea(area);
}

QWidget* showToast(QWidget* anchor, const ToastMessage& message, Scheduler& scheduler) {
  QWidget* window = anchor->window();
  auto* toast = new TransientMessage(
      window, message.untilDismissed ? std::nullopt : std::optional(message.displayTime),
      scheduler);
  toast->setObjectName(QStringLiteral("toast"));
  const Theme& theme = appTheme();
  const KindStyle style = styleOf(message.kind, theme.colors);
  toast->setProperty("kind", style.name);
  toast->setFixedWidth(kToastWidth);
  toast->setStyleSheet(QStringLiteral("#toast { background: %1; border: 1px solid %2;"
                                      " border-left: 6px solid %3; border-radius: 8px; }"
                                      " QLabel { color: %4; }")
                           .arg(theme.colors.surfaceContainerHigh.name(),
                                theme.colors.outlineVariant.name(), style.accent.name(),
                                theme.colors.onSurface.name()));
  auto* layout = new QVBoxLayout(toast);
  layout->setContentsMargins(16, 12, 16, 12);
  auto* title = new QLabel(message.title, toast);
  title->setObjectName(QStringLiteral("toastTitle"));
  title->setFont(theme.text.titleSmall);
  title->setWordWrap(true);
  layout->addWidget(title);
  if (!message.description.isEmpty()) {
    auto* description = new QLabel(wrappable(message.description), toast);
    description->setObjectName(QStringLiteral("toastDescription"));
    description->setWordWrap(true);
    description->setFont(theme.text.bodyMedium);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(description);
  }
  if (message.untilDismissed) {
    auto* dismiss = new QPushButton(QStringLiteral("Dismiss"), toast);
    dismiss->setObjectName(QStringLiteral("toastDismiss"));
    dismiss->setFlat(true);
    dismiss->setCursor(Qt::PointingHandCursor);
    QObject::connect(dismiss, &QPushButton::clicked, toast, &QWidget::close);
    layout->addWidget(dismiss, 0, Qt::AlignRight);
  }
  toast->show();
  MessageHost::of(window).addToast(toast);
  return toast;
}

QWidget* showSnackBar(QWidget* anchor, const QString& text, Milliseconds displayTime,
                      Scheduler& scheduler) {
  QWidget* window = anchor->window();
  auto* snackBar = new TransientMessage(window, displayTime, scheduler);
  snackBar->setObjectName(QStringLiteral("snackBar"));
  const Theme& theme = appTheme();
  snackBar->setStyleSheet(
      QStringLiteral("#snackBar { background: %1; border-radius: 4px; } QLabel { color: %2; }")
          .arg(theme.colors.inverseSurface.name(), theme.colors.onInverseSurface.name()));
  auto* layout = new QVBoxLayout(snackBar);
  layout->setContentsMargins(16, 12, 16, 12);
  auto* label = new QLabel(text, snackBar);
  label->setObjectName(QStringLiteral("snackBarText"));
  label->setWordWrap(true);
  label->setFont(theme.text.bodyMedium);
  layout->addWidget(label);
  snackBar->show();
  MessageHost::of(window).setSnackBar(snackBar);
  return snackBar;
}
