#pragma once

#include <QStringView>
#include <QtGlobal>

#include "random/seeded_random.h"

// The random streams of one run, derived from one seed under fixed names so
// that draws on one stream never shift another: which callers come (callsign),
// what they send (exchange), which phonetic alphabet they spell in (phonic)
// and the noise of the training effects (audio).
class SessionRandom {
 public:
  static constexpr QStringView kCallsignStream = u"callsign";
  static constexpr QStringView kExchangeStream = u"exchange";
  static constexpr QStringView kPhonicStream = u"phonic";
  static constexpr QStringView kAudioStream = u"audio";

  explicit SessionRandom(qint64 seed);

  // The seed of the stream called `name`: a string hash over the low 31 bits
  // of `seed`, in 1 ... 2^31 - 1 (a hash of 0 becomes 1).
  static int derive(qint64 seed, QStringView name);

  // 0 ... count - 1.
  int nextCallsignIndex(int count);
  // 1 ... max.
  int nextExchange(int max);
  // 0 ... count - 1.
  int nextPhonicType(int count);

  SeededRandom& callsignRandom() { return callsign_; }
  SeededRandom& audioRandom() { return audio_; }

 private:
  SeededRandom callsign_;
  SeededRandom exchange_;
  SeededRandom phonic_;
  SeededRandom audio_;
};
