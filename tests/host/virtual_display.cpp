#include "host/virtual_display.h"

#include <QDeadlineTimer>

// Xlib last: its macros (None, Bool, Status...) clash with names in Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// One property of 32-bit items (which Xlib hands out as longs).
QList<unsigned long> cardinals(Display* display, Window window, const char* name, Atom type) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  QList<unsigned long> values;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 16, False, type, &actualType, &format,
                         &count, &remaining, &data) == Success &&
      format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values = QList<unsigned long>(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

QString utf8Title(Display* display, Window window) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  QString title;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                         False, XInternAtom(display, "UTF8_STRING", False), &actualType, &format,
                         &count, &remaining, &data) == Success &&
      format == 8) {
    title = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
  }
  if (data != nullptr) XFree(data);
  return title;
}

// A window can vanish between two requests about it; the request then just fails.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  XSetErrorHandler(ignoreError);
  // -displayfd: the server picks a free display number and writes it once it accepts clients.
  server_.setStandardErrorFile(QProcess::nullDevice());
  server_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"),
                 QStringLiteral("%1x%2x24").arg(kScreenSize.width()).arg(kScreenSize.height()),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  QDeadlineTimer deadline(30'000);
  while (!server_.canReadLine() && !deadline.hasExpired() &&
         server_.state() != QProcess::NotRunning) {
    server_.waitForReadyRead(100);
  }
  const QByteArray number = server_.readLine().trimmed();
  if (number.isEmpty()) {
    error_ = QStringLiteral("Xvfb did not start: ") + server_.errorString();
    return;
  }
  name_ = QStringLiteral(":") + QString::fromLatin1(number);
  display_ = XOpenDisplay(name_.toLatin1().constData());
  if (display_ == nullptr) error_ = QStringLiteral("cannot connect to Xvfb on ") + name_;
}

VirtualDisplay::~VirtualDisplay() {
  if (display_ != nullptr) XCloseDisplay(display_);
  server_.terminate();
  if (!server_.waitForFinished(10'000)) server_.kill();
  server_.waitForFinished(10'000);
}

QList<unsigned long> VirtualDisplay::windowsOf(qint64 pid) const {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  QList<unsigned long> windows;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
    return windows;
  }
  for (unsigned int i = 0; i < count; ++i) {
    const QList<unsigned long> owner = cardinals(display_, children[i], "_NET_WM_PID", XA_CARDINAL);
    if (owner.size() == 1 && static_cast<qint64>(owner[0]) == pid) windows.append(children[i]);
  }
  if (children != nullptr) XFree(children);
  return windows;
}

std::optional<XWindowState> VirtualDisplay::state(unsigned long window) const {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display_, window, &attributes) == 0) return std::nullopt;
  XWindowState state;
  state.id = window;
  state.title = utf8Title(display_, window);
  state.viewable = attributes.map_state == IsViewable;
  Window child = 0;
  int x = 0;
  int y = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  state.geometry = QRect(x, y, attributes.width, attributes.height);
  const QList<unsigned long> opacity =
      cardinals(display_, window, "_NET_WM_WINDOW_OPACITY", XA_CARDINAL);
  if (opacity.size() == 1) state.opacity = static_cast<quint32>(opacity[0]);
  XSizeHints hints;
  long supplied = 0;
  if (XGetWMNormalHints(display_, window, &hints, &supplied) != 0 && (hints.flags & PMinSize)) {
    state.minimumSize = QSize(hints.min_width, hints.min_height);
  }
  return state;
}

void VirtualDisplay::requestClose(unsigned long window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

QImage VirtualDisplay::grab(const QRect& area) const {
  XImage* shot = XGetImage(display_, DefaultRootWindow(display_), area.x(), area.y(),
                           static_cast<unsigned>(area.width()),
                           static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
  if (shot == nullptr) return {};
  QImage image(area.size(), QImage::Format_RGB32);
  for (int y = 0; y < area.height(); ++y) {
    for (int x = 0; x < area.width(); ++x) {
      image.setPixel(x, y, static_cast<QRgb>(XGetPixel(shot, x, y)) | 0xff000000u);
    }
  }
  XDestroyImage(shot);
  return image;
}

bool VirtualDisplay::xdotool(const QStringList& arguments) const {
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), name_);
  tool.setProcessEnvironment(environment);
  tool.start(QStringLiteral("xdotool"), arguments);
  return tool.waitForFinished(30'000) && tool.exitStatus() == QProcess::NormalExit &&
         tool.exitCode() == 0;
}

std::optional<XWindowState> viewableWindow(const VirtualDisplay& display, qint64 pid,
                                           const QString& title) {
  for (const unsigned long window : display.windowsOf(pid)) {
    const std::optional<XWindowState> state = display.state(window);
    if (state && state->viewable && state->title == title) return state;
  }
  return std::nullopt;
}
