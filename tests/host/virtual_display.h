#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <optional>

struct _XDisplay;

// What the X server knows of one top-level window.
struct XWindowState {
  unsigned long id = 0;
  QString title;
  bool viewable = false;
  QRect geometry;
  // _NET_WM_WINDOW_OPACITY, absent when the window does not set it.
  std::optional<quint32> opacity;
  // The minimum size of WM_NORMAL_HINTS, empty when none is set.
  QSize minimumSize;

  bool fullyOpaque() const { return !opacity || *opacity == 0xffffffffu; }
};

// An X server of the test's own, Xvfb on a display number it picks itself,
// without a window manager, with a client connection of the test to it.
class VirtualDisplay {
 public:
  static constexpr QSize kScreenSize{1920, 1080};

  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool isOpen() const { return display_ != nullptr; }
  // Why the server could not be started or reached.
  QString error() const { return error_; }
  // The value of DISPLAY for programs shown on this server.
  QString name() const { return name_; }

  // The top-level windows of process `pid` (by _NET_WM_PID), oldest first.
  QList<unsigned long> windowsOf(qint64 pid) const;
  std::optional<XWindowState> state(unsigned long window) const;
  // Asks the window to close, as a window manager does when the user clicks
  // its close button (WM_DELETE_WINDOW).
  void requestClose(unsigned long window) const;
  // What the screen shows in `area`.
  QImage grab(const QRect& area) const;
  // Runs xdotool on this server (to type, press keys, click); whether it succeeded.
  bool xdotool(const QStringList& arguments) const;

 private:
  QProcess server_;
  QString name_;
  QString error_;
  _XDisplay* display_ = nullptr;
};

// The first viewable window of `pid` with the title `title`, when there is one.
std::optional<XWindowState> viewableWindow(const VirtualDisplay& display, qint64 pid,
                                           const QString& title);
