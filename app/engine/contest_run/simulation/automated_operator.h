#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "common/scheduler.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "random/seeded_random.h"
#include "run_data/operation_event.h"

class AudioPlayer;
class ContestManager;

// An operator who works a run from the keyboard: once the band has been quiet
// for a moment he types what he copied of the caller now on the air and
// presses Enter, as a person would. He knows the truth from the answers the
// run has served; each callsign and each exchange he copies right with
// probability `accuracy` (his own seeded choices), otherwise with one
// character wrong.
class AutomatedOperator {
 public:
  static constexpr Milliseconds kReactionTime{300};
  static constexpr Milliseconds kLookInterval{100};

  // Puts what he typed into the station's CALL and Exchange fields.
  using Typist = std::function<void(const TypedFields&)>;

  AutomatedOperator(ContestManager& manager, Typist type, AudioPlayer& player, Scheduler& scheduler,
                    double accuracy, qint64 seed);

  // Starts watching the run; stops when dropped.
  void start();

 private:
  void look();
  void act(const SingleCallRunStatePtr& state);
  QString copy(const QString& truth);
  void pressEnter();

  ContestManager& manager_;
  Typist type_;
  TypedFields typed_;
  AudioPlayer& player_;
  Scheduler& scheduler_;
  double accuracy_;
  SeededRandom random_;
  QObject keyTarget_;
  quint64 keyTimestamp_ = 0;
  SingleCallRunStatePtr handled_;
  std::optional<Milliseconds> quietSince_;
  ScheduledTimer watch_;
};
