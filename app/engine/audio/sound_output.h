#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/listener_list.h"
#include "common/scheduler.h"
#include "common/subscription.h"

class SoundDevice;

// What the sound output tells the screens about its device.
struct SoundOutputEvent {
  enum class Kind {
    // The chosen device could not be opened; the system default plays.
    fellBack,
    // The device was lost while watched and another one was opened.
    reopened,
    // The device was lost while watched and no device could be opened.
    lost,
  };
  Kind kind;
  // The chosen device's name (fellBack), the device playing now (reopened),
  // or why none could be opened (lost).
  QString text;
  friend bool operator==(const SoundOutputEvent&, const SoundOutputEvent&) = default;
};

// The program's sound output: opens the device the operator chose, or the
// system default when that one is missing, and while watched (during a run)
// notices a device that the system removed or that stopped asking for sound
// for a second, closes it and opens one again at once. Everything here runs on
// the UI thread; events reach the listeners before the call that caused them
// returns.
class SoundOutput {
 public:
  // How the default device is shown and logged.
  static inline const QString kSystemDefault = QStringLiteral("System default");
  static constexpr Milliseconds kCheckInterval{250};
  // Checks without a new buffer request after which a device counts as lost.
  static constexpr int kSilentChecks = 4;

  SoundOutput(SoundDevice& device, Scheduler& scheduler);
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // The playback devices the system offers now.
  QStringList deviceNames();
  // The chosen device's name; empty for the system default.
  const QString& chosenDevice() const { return chosen_; }
  // The device playing now (kSystemDefault for the default); empty when none is open.
  QString playingDevice() const;

  // Opens the chosen device, or the system default when it cannot be opened;
  // nothing when a device is open and playing. Why no device could be opened.
  std::optional<QString> open();
  // Makes `name` (empty: the system default) the chosen device and, when a
  // device is open, plays on it from now on. Why no device could be opened.
  std::optional<QString> choose(const QString& name);
  // Checks the open device every kCheckInterval while on.
  void setWatching(bool watching);

  Subscription subscribe(std::function<void(const SoundOutputEvent&)> listener) {
    return listeners_.add(std::move(listener));
  }

 private:
  // Opens the chosen device, else the default. Whether the default stands in.
  std::optional<QString> openChosenOrDefault(bool& fellBack);
  std::optional<QString> tryOpen(const QString& name);
  void check();
  void recover(const QString& cause);
  void tell(SoundOutputEvent event);

  SoundDevice& device_;
  Scheduler& scheduler_;
  QString chosen_;
  // The name the open device was opened with; empty for the default.
  QString opened_;
  ScheduledTimer watch_;
  std::uint64_t lastRequests_ = 0;
  int silentChecks_ = 0;
  ListenerList<SoundOutputEvent> listeners_;
};
