#include "caller/caller_station.h"

#include "callsign/normalize_callsign.h"
#include "random/seeded_random.h"
#include "random/session_random.h"

namespace {

// The generator of `callsign`'s own draws on the stream `stream` of `seed`.
SeededRandom stationRandom(qint64 seed, QStringView stream, const QString& callsign) {
  const int streamSeed = SessionRandom::derive(seed, stream);
  return SeededRandom(
      static_cast<std::uint64_t>(SessionRandom::derive(streamSeed, normalizeCallsign(callsign))));
}

double between(SeededRandom& random, double low, double high) {
  return low + random.nextDouble() * (high - low);
}

}  // namespace

CallerBehaviour CallerBehaviour::of(qint64 questionSeed, const QString& callsign) {
  SeededRandom random = stationRandom(questionSeed, u"caller-behaviour", callsign);
  CallerBehaviour behaviour;
  behaviour.startDelayMs = random.nextInt(901);
  behaviour.patience = 3 + random.nextInt(6);
  behaviour.twiceChance = between(random, 0, 0.35);
  behaviour.tailEnder = random.nextInt(6) == 0;
  return behaviour;
}

CallerSignal CallerSignal::of(qint64 audioSeed, const QString& callsign) {
  SeededRandom random = stationRandom(audioSeed, u"caller-signal", callsign);
  CallerSignal signal;
  signal.levelDb = -between(random, 0, 15);
  signal.fadingDepth = between(random, 0, 0.6);
  signal.fadingHz = between(random, 0.1, 0.6);
  signal.fadingPhase = random.nextDouble();
  signal.mistuneHz = between(random, -60, 60);
  return signal;
}
