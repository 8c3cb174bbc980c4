#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "caller/pile_call.h"
#include "common/scheduler.h"
#include "contest_run/state_machine/single_call/single_call_run_types.h"
#include "random/seeded_random.h"
#include "run_data/operation_event.h"

class AudioPlayer;
class ContestManager;

// An operator who works a run from the keyboard: once the band has been quiet
// for a moment he types what he copied of the caller now on the air and
// presses Enter, as a person would. Of a pile he picks the caller `work`
// names; he knows the truth from what the run's state says was heard. Each
// callsign and each exchange he copies right with probability `accuracy`
// (his own seeded choices), otherwise with one character wrong.
class AutomatedOperator {
 public:
  // Which caller of a pile he works: the first to start, the loudest, or
  // any one, sometimes asking for a part of his call first ("K5?").
  enum class Work { first, loudest, any };

  static constexpr Milliseconds kReactionTime{300};
  static constexpr Milliseconds kLookInterval{100};
  // With Work::any, the share of callers he asks a partial call of first.
  static constexpr double kQueryShare = 0.3;

  // Puts what he typed into the station's CALL and Exchange fields.
  using Typist = std::function<void(const TypedFields&)>;

  AutomatedOperator(ContestManager& manager, Typist type, AudioPlayer& player, Scheduler& scheduler,
                    double accuracy, qint64 seed, Work work = Work::loudest);

  // Starts watching the run; stops when dropped.
  void start();

 private:
  void look();
  void act(const SingleCallRunStatePtr& state);
  // The caller of `pile` he works now: the one he picked before while that
  // one still calls.
  const PileCall& pick(const Pile& pile);
  // A fragment of `call` followed by "?".
  QString query(const QString& call);
  QString copy(const QString& truth);
  void typeAndEnter(QString callsign, QString exchange);
  void pressEnter();

  ContestManager& manager_;
  Typist type_;
  TypedFields typed_;
  AudioPlayer& player_;
  Scheduler& scheduler_;
  double accuracy_;
  SeededRandom random_;
  Work work_;
  // The caller he is working, and whether he has asked him for a part of his call.
  QString target_;
  bool asked_ = false;
  QObject keyTarget_;
  quint64 keyTimestamp_ = 0;
  SingleCallRunStatePtr handled_;
  std::optional<Milliseconds> quietSince_;
  ScheduledTimer watch_;
};
