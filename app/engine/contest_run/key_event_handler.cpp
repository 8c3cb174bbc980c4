#include "contest_run/key_event_handler.h"

#include "settings/app_settings.h"

std::optional<LogicalKey> logicalFunctionKey(const QString& name) {
  static const QHash<QString, LogicalKey> keys = {
      {"F1", Qt::Key_F1}, {"F2", Qt::Key_F2}, {"F3", Qt::Key_F3}, {"F4", Qt::Key_F4},
      {"F5", Qt::Key_F5}, {"F6", Qt::Key_F6}, {"F7", Qt::Key_F7}, {"F8", Qt::Key_F8},
  };
  const auto found = keys.constFind(name);
  if (found == keys.constEnd()) return std::nullopt;
  return *found;
}

const FunctionKeys& defaultFunctionKeysMap() {
  static const FunctionKeys defaults = [] {
    FunctionKeys keys;
    for (const OperationAction& action : kOperationActions) {
      keys.insert(*logicalFunctionKey(action.defaultKey.toString()), action.event);
    }
    return keys;
  }();
  return defaults;
}

FunctionKeys functionKeysFromSettings(const AppSettings& settings) {
  FunctionKeys keys;
  for (const OperationAction& action : kOperationActions) {
    const std::optional<LogicalKey> key =
        logicalFunctionKey(settings.keyBinding(action.settingsId).get());
    if (!key) continue;
    // A key bound to an earlier action moves to this one.
    keys.insert(*key, action.event);
  }
  return keys.isEmpty() ? defaultFunctionKeysMap() : keys;
}

KeyEventHandler::KeyEventHandler(FunctionKeys functionKeys)
    : functionKeys_(std::move(functionKeys)) {}

void KeyEventHandler::onKeyEvent(const KeyEvent& event) {
  switch (event.kind) {
    case KeyEvent::Kind::down:
      pressedKeys_.insert(event.key);
      handleKeyPressed(event.key);
      break;
    case KeyEvent::Kind::up:
      pressedKeys_.remove(event.key);
      if (functionKeys_.contains(event.key)) isFunctionKeyDown_ = false;
      break;
    case KeyEvent::Kind::repeat:
      break;
  }
}

void KeyEventHandler::onKeyboardLost() {
  pressedKeys_.clear();
  isFunctionKeyDown_ = false;
}

void KeyEventHandler::handleKeyPressed(LogicalKey key) {
  if (const auto mapped = functionKeys_.constFind(key); mapped != functionKeys_.constEnd()) {
    if (!isFunctionKeyDown_) {
      isFunctionKeyDown_ = true;
      operationEvents_.publish(*mapped);
    }
  }
  if (key == Qt::Key_W && isAltAloneHeld()) {
    inputAreaEvents_.publish(InputAreaEvent::wipe);
    return;
  }
  if (isModifierHeld()) return;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      operationEvents_.publish(OperationEvent::submit);
      break;
    case Qt::Key_Escape:
      operationEvents_.publish(OperationEvent::cancel);
      break;
    case Qt::Key_Semicolon:
      operationEvents_.publish(OperationEvent::hisCallAndMyExchange);
      break;
    case Qt::Key_Space:
      inputAreaEvents_.publish(InputAreaEvent::switchCallsignAndExchange);
      break;
    default:
      break;
  }
}

// Only modifiers count: a fast typist is still releasing the previous letter
// when he presses Enter, and a shifted key may be released under another code.
// Qt reports the Super (Windows) key as Meta.
bool KeyEventHandler::isModifierHeld() const {
  static const QSet<LogicalKey> modifiers = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,
                                             Qt::Key_Meta};
  return pressedKeys_.intersects(modifiers);
}

bool KeyEventHandler::isAltAloneHeld() const {
  static const QSet<LogicalKey> others = {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Meta};
  return pressedKeys_.contains(Qt::Key_Alt) && !pressedKeys_.intersects(others);
}
