#pragma once

#include <QHash>
#include <QSet>
#include <optional>

#include "common/channel.h"
#include "run_data/operation_event.h"

class AppSettings;

// A key of the keyboard as the program sees it (a Qt::Key value).
using LogicalKey = int;

struct KeyEvent {
  enum class Kind { down, up, repeat };
  Kind kind = Kind::down;
  LogicalKey key = 0;
};

using FunctionKeys = QHash<LogicalKey, OperationEvent>;

// The key of "F1" … "F8" exactly; none for any other text.
std::optional<LogicalKey> logicalFunctionKey(const QString& name);

// F1 to F8 in the order of the actions.
const FunctionKeys& defaultFunctionKeysMap();

// The stored assignment: each action's key (its default when none is
// stored); a key that is not F1 … F8 leaves the action unbound, a key bound
// twice sends the later action. With nothing bound, the defaults.
FunctionKeys functionKeysFromSettings(const AppSettings& settings);

// Turns the run's key presses into operation and input-area events: one event
// per press of a function key (none while another is held); Enter (either of
// them), Escape, semicolon and space when no Shift, Control, Alt or Meta is
// held, whatever other keys are still down; W with Alt alone held, the wipe.
// Auto-repeat is ignored.
class KeyEventHandler {
 public:
  explicit KeyEventHandler(FunctionKeys functionKeys);

  void onKeyEvent(const KeyEvent& event);
  // The program no longer receives the keyboard, so the releases of the keys
  // held now will never arrive: every key counts as released.
  void onKeyboardLost();

  Channel<OperationEvent>& operationEventStream() { return operationEvents_; }
  Channel<InputAreaEvent>& inputAreaEventStream() { return inputAreaEvents_; }

 private:
  void handleKeyPressed(LogicalKey key);
  bool isModifierHeld() const;
  // Alt is held, and no other modifier.
  bool isAltAloneHeld() const;

  FunctionKeys functionKeys_;
  bool isFunctionKeyDown_ = false;
  QSet<LogicalKey> pressedKeys_;
  Channel<OperationEvent> operationEvents_;
  Channel<InputAreaEvent> inputAreaEvents_;
};
