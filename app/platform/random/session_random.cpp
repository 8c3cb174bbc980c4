#include "random/session_random.h"

namespace {

constexpr quint32 kLow31Bits = 0x7fffffff;

}  // namespace

SessionRandom::SessionRandom(qint64 seed)
    : callsign_(derive(seed, kCallsignStream)),
      exchange_(derive(seed, kExchangeStream)),
      phonic_(derive(seed, kPhonicStream)),
      audio_(derive(seed, kAudioStream)) {}

int SessionRandom::derive(qint64 seed, QStringView name) {
  // Unsigned arithmetic: the products may wrap, and only the low 31 bits count.
  quint32 hash = static_cast<quint32>(seed) & kLow31Bits;
  for (const QChar c : name) {
    hash = (hash * 31 + c.unicode()) & kLow31Bits;
  }
  return hash == 0 ? 1 : static_cast<int>(hash);
}

int SessionRandom::nextCallsignIndex(int count) {
  return callsign_.nextInt(count);
}

int SessionRandom::nextExchange(int max) {
  return exchange_.nextInt(max) + 1;
}

int SessionRandom::nextPhonicType(int count) {
  return phonic_.nextInt(count);
}
