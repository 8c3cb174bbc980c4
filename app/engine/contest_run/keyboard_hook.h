#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "contest_run/key_event_handler.h"

class QKeyEvent;

// Sees every key press and release of the program, whichever widget has the
// focus, and hands each to `listener` once. It never consumes a key, so typing
// and focus traversal work as usual. Calls `onKeyboardLost` when the program
// stops being the active one: the keys then held are released elsewhere.
// Removed when dropped.
class KeyboardHook : public QObject {
 public:
  KeyboardHook(std::function<void(const KeyEvent&)> listener, std::function<void()> onKeyboardLost);
  ~KeyboardHook() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void passKeyOn(const QKeyEvent& key);

  std::function<void(const KeyEvent&)> listener_;
  std::function<void()> onKeyboardLost_;
  // The last key event passed on: Qt offers the same event again to each
  // parent of a widget that did not take it, and to the widget after its window.
  struct Seen {
    int type = 0;
    int key = 0;
    quint64 timestamp = 0;
    bool autoRepeat = false;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  std::optional<Seen> last_;
};
