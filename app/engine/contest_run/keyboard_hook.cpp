#include "contest_run/keyboard_hook.h"

#include <QCoreApplication>
#include <QKeyEvent>

KeyboardHook::KeyboardHook(std::function<void(const KeyEvent&)> listener,
                           std::function<void()> onKeyboardLost)
    : listener_(std::move(listener)), onKeyboardLost_(std::move(onKeyboardLost)) {
  QCoreApplication::instance()->installEventFilter(this);
}

KeyboardHook::~KeyboardHook() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

bool KeyboardHook::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    passKeyOn(*static_cast<QKeyEvent*>(event));
  } else if (event->type() == QEvent::ApplicationStateChange) {
    // Sent to the application object itself when the focus goes to another
    // program's window (or to none), so this filter sees it.
    const auto* change = static_cast<QApplicationStateChangeEvent*>(event);
    if (change->applicationState() != Qt::ApplicationActive) onKeyboardLost_();
  }
  return false;
}

void KeyboardHook::passKeyOn(const QKeyEvent& key) {
  const Seen seen{key.type(), key.key(), key.timestamp(), key.isAutoRepeat()};
  if (last_ == seen) return;
  last_ = seen;

  KeyEvent keyEvent{KeyEvent::Kind::down, key.key()};
  if (key.isAutoRepeat()) {
    // A held key: presses repeat, releases in between are not real.
    if (key.type() == QEvent::KeyRelease) return;
    keyEvent.kind = KeyEvent::Kind::repeat;
  } else if (key.type() == QEvent::KeyRelease) {
    keyEvent.kind = KeyEvent::Kind::up;
  }
  listener_(keyEvent);
}
