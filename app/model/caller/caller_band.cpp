#include "caller/caller_band.h"

#include <algorithm>
#include <cmath>

#include "random/session_random.h"
#include "training/answer_source.h"

namespace {

constexpr int kLargestPile = 8;
constexpr int kSmallestPile = 2;
// Callers start within this long after the operator stops.
constexpr int kLatestStartMs = 1200;
// A caller's start moves by up to this much from one call to the next, and
// his strength by up to this many dB either way (fading between calls).
constexpr int kStartJitterEarlyMs = 150;
constexpr int kStartJitterLateMs = 350;
constexpr double kLevelJitterDb = 2;
// A tail-ender starts this soon after the contact ends.
constexpr int kTailEndMs = 150;
// The old pile-up: companions at half the caller's amplitude.
constexpr double kOldCompanionLevelDb = -6;
constexpr int kSamplesPerMs = 24;
// Bursts and quiet spells: the chance of each at every call, and how busy the
// band then is.
constexpr double kBurstChance = 0.12;
constexpr double kQuietChance = 0.12;
constexpr double kActivityRecovery = 0.3;

}  // namespace

CallerBand::CallerBand(AnswerSource& arrivals, TrainingMode mode, TrainingDifficulty difficulty,
                       qint64 questionSeed, qint64 audioSeed, Recorder record)
    : arrivals_(arrivals),
      mode_(mode),
      difficulty_(difficulty),
      questionSeed_(questionSeed),
      audioSeed_(audioSeed),
      record_(std::move(record)),
      random_(static_cast<std::uint64_t>(SessionRandom::derive(questionSeed, u"pile"))) {}

Pile CallerBand::call(Cue cue) {
  leaveWhenOutOfPatience(cue);
  join(wantedSize());
  if (present_.isEmpty()) {
    throw AnswerSourceExhausted(
        exhaustedReason_.value_or(AnswerSourceExhausted::kCallsignPoolExhausted));
  }
  if (recordedPiles_) return withOldCompanions(present_.first(), cue);
  QList<Station*> callers;
  for (Station& station : present_) callers.append(&station);
  return heard(callers, cue);
}

Pile CallerBand::callAgain(const QStringList& callsigns) {
  QList<Station*> callers;
  for (Station& station : present_) {
    if (callsigns.contains(station.callsign)) callers.append(&station);
  }
  if (callers.isEmpty()) return call(Cue::noMatch);
  return heard(callers, Cue::again);
}

int CallerBand::worked(const QString& callsign, const QString& exchange) {
  const int position = std::max<int>(0, static_cast<int>(callsignsOf(lastPile_).indexOf(callsign)));
  present_.removeIf([&callsign](const Station& station) { return station.callsign == callsign; });
  record_(TrainingRunEvent::worked(0, callsign, exchange, position, mode_.id()));
  return position;
}

void CallerBand::leaveWhenOutOfPatience(Cue cue) {
  if (mode_ != TrainingMode::pileup || recordedPiles_ || cue == Cue::start) return;
  present_.removeIf([this, cue](const Station& station) {
    if (station.unansweredCalls >= station.behaviour.patience) return true;
    // Sent a call nobody has: a caller near the end of his patience takes it
    // as not being wanted, now and then.
    const bool nearTheEnd = station.unansweredCalls + 1 >= station.behaviour.patience;
    return cue == Cue::noMatch && nearTheEnd && random_.nextDouble() < 0.5;
  });
}

int CallerBand::wantedSize() {
  if (mode_ != TrainingMode::pileup || recordedPiles_) return 1;
  const double roll = random_.nextDouble();
  if (roll < kBurstChance) {
    activity_ = between(1.4, 1.8);
  } else if (roll < kBurstChance + kQuietChance) {
    activity_ = between(0.3, 0.6);
  } else {
    activity_ += (1 - activity_) * kActivityRecovery;
  }
  const double size = difficulty_.meanPileSize() * activity_ + between(-1, 1);
  return std::clamp(static_cast<int>(std::lround(size)), kSmallestPile, kLargestPile);
}

void CallerBand::join(int wanted) {
  while (present_.size() < wanted && !exhaustedReason_) {
    ContestAnswer answer;
    try {
      answer = arrivals_.generateAnswer();
    } catch (const AnswerSourceExhausted& exhausted) {
      exhaustedReason_ = exhausted.reason();
      break;
    }
    // A recorded run's stations came for the mode they were recorded in.
    if (!firstArrived_) mode_ = answer.mode;
    firstArrived_ = true;
    Station station{answer.call,
                    answer.exchange,
                    CallerBehaviour::of(questionSeed_, answer.call),
                    CallerSignal::of(audioSeed_, answer.call),
                    0,
                    {}};
    if (answer.pileupCallsigns.size() > 1) {
      recordedPiles_ = true;
      station.companions = answer.pileupCallsigns.mid(1);
    }
    present_.append(std::move(station));
    // The old recordings brought one station at a time.
    if (recordedPiles_) break;
  }
}

PileCall CallerBand::heardFrom(Station& station, Cue cue) {
  ++station.unansweredCalls;
  const int jitter = static_cast<int>(between(-kStartJitterEarlyMs, kStartJitterLateMs));
  int start = std::clamp(station.behaviour.startDelayMs + jitter, 0, kLatestStartMs);
  if (cue == Cue::afterContact && station.behaviour.tailEnder) {
    start = static_cast<int>(between(0, kTailEndMs));
  }
  const double level =
      std::min(0.0, station.signal.levelDb + between(-kLevelJitterDb, kLevelJitterDb));
  const bool twice = random_.nextDouble() < station.behaviour.twiceChance;
  return {station.callsign, station.exchange, start, level, twice, true};
}

Pile CallerBand::heard(QList<Station*> callers, Cue cue) {
  Pile pile;
  for (Station* station : callers) pile.append(heardFrom(*station, cue));
  // A caller alone is answered as soon as he is heard.
  if (pile.size() == 1) pile.first().startMs = 0;
  std::stable_sort(pile.begin(), pile.end(),
                   [](const PileCall& a, const PileCall& b) { return a.startMs < b.startMs; });
  if (pile.size() > 1) {
    lastPile_ = pile;
    record_(TrainingRunEvent::pile(0, callsignsOf(pile), mode_.id()));
  }
  return pile;
}

Pile CallerBand::withOldCompanions(Station& station, Cue cue) {
  // After a call he did not recognise, the caller called on alone.
  if (cue == Cue::noMatch) station.companions.clear();
  Pile pile{{station.callsign, station.exchange, 0, 0, false, true}};
  const int staggerMs = difficulty_.pileupStaggerSamples() / kSamplesPerMs;
  for (qsizetype i = 0; i < station.companions.size(); ++i) {
    pile.append({station.companions[i],
                 {},
                 static_cast<int>(staggerMs * (i + 1)),
                 kOldCompanionLevelDb,
                 false,
                 false});
  }
  return pile;
}
