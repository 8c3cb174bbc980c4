#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "caller/caller_station.h"
#include "caller/pile_call.h"
#include "random/seeded_random.h"
#include "run_data/training_difficulty.h"
#include "run_data/training_mode.h"
#include "training/training_run_event.h"

class AnswerSource;

// The stations calling the operator during one run. New stations come from
// the run's answer source; each one stays on the band until he is worked or
// his patience runs out. In a pile-up every station present calls at his own
// start and strength, the pile's size follows the difficulty with bursts and
// quiet spells, and new callers join after each contact and after each call
// nobody was worked in. In the other modes one station calls at a time and
// waits until he is worked.
//
// Every draw comes from the run's question seed (the pile's own stream, and
// each station's behaviour by his callsign) and from its audio seed (each
// station's signal), so the same stations and the same operator's actions
// give the same band; other actions go on from the same stations. Stations
// recorded before callers were stations of their own (a pile-up answer with
// its companions) come back as they were heard then: the answer's caller
// first and loudest, his companions one stagger apart at half his strength,
// never answering, and after a call he did not recognise he calls on alone.
class CallerBand {
 public:
  // Why the stations call now.
  enum class Cue {
    // The run begins.
    start,
    // A contact was logged.
    afterContact,
    // The operator asked everyone (CQ, AGN, "?") or let the pile call again.
    again,
    // Nobody recognised the call the operator sent.
    noMatch,
  };

  // Records the piles heard and the callers worked; `elapsedMs` is left 0.
  using Recorder = std::function<void(const TrainingRunEvent&)>;

  // `arrivals` must outlive the band. `mode` is the run's until the first
  // station comes with the mode he was served for.
  CallerBand(AnswerSource& arrivals, TrainingMode mode, TrainingDifficulty difficulty,
             qint64 questionSeed, qint64 audioSeed, Recorder record);

  // The stations who call now, in the order they start. Throws
  // AnswerSourceExhausted, with the source's reason, when nobody is left to call.
  Pile call(Cue cue);
  // Only those of `callsigns` still on the band call (the ones a partial call
  // fits); the others wait.
  Pile callAgain(const QStringList& callsigns);
  // The station `callsign` was worked: he leaves. Returns his place in the
  // last pile he was heard in (0 when he started first, or called alone).
  int worked(const QString& callsign, const QString& exchange);

  qsizetype presentCount() const { return present_.size(); }
  // The mode the band's stations came for: the run's, or a recorded run's.
  TrainingMode mode() const { return mode_; }

 private:
  struct Station {
    QString callsign;
    QString exchange;
    CallerBehaviour behaviour;
    CallerSignal signal;
    // Calls made since he came, none of them answered.
    int unansweredCalls = 0;
    // His companions in a recorded pile-up of the old kind.
    QStringList companions;
  };

  void leaveWhenOutOfPatience(Cue cue);
  void join(int wanted);
  int wantedSize();
  PileCall heardFrom(Station& station, Cue cue);
  Pile heard(QList<Station*> callers, Cue cue);
  Pile withOldCompanions(Station& station, Cue cue);
  double between(double low, double high) { return low + random_.nextDouble() * (high - low); }

  AnswerSource& arrivals_;
  TrainingMode mode_;
  TrainingDifficulty difficulty_;
  qint64 questionSeed_;
  qint64 audioSeed_;
  Recorder record_;
  SeededRandom random_;
  QList<Station> present_;
  bool firstArrived_ = false;
  // The stations came from a recording of the old kind.
  bool recordedPiles_ = false;
  std::optional<QString> exhaustedReason_;
  // How busy the band is now: 1 on average, above in a burst, below in a quiet spell.
  double activity_ = 1;
  Pile lastPile_;
};
