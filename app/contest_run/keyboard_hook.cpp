#include "contest_run/keyboard_hook.h"

#include <QCoreApplication>
#include <QKeyEvent>

KeyboardHook::KeyboardHook(std::function<void(const KeyEvent&)> listener)
    : listener_(std::move(listener)) {
  QCoreApplication::instance()->installEventFilter(this);
}

KeyboardHook::~KeyboardHook() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeEventFilter(this);
  }
}

bool KeyboardHook::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const Seen seen{event->type(), key->key(), key->timestamp(), key->isAutoRepeat()};
  if (last_ == seen) return false;
  last_ = seen;

  KeyEvent keyEvent{KeyEvent::Kind::down, key->key()};
  if (key->isAutoRepeat()) {
    // A held key: presses repeat, releases in between are not real.
    if (event->type() == QEvent::KeyRelease) return false;
    keyEvent.kind = KeyEvent::Kind::repeat;
  } else if (event->type() == QEvent::KeyRelease) {
    keyEvent.kind = KeyEvent::Kind::up;
  }
  listener_(keyEvent);
  return false;
}
