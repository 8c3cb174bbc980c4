#include "callsign/normalize_callsign.h"

namespace {

// QChar::isSpace covers Unicode's White_Space property; the byte-order mark is
// not part of it but arrives at the start of texts read from files.
bool isTrimmed(QChar c) {
  return c.isSpace() || c == QChar::ByteOrderMark;
}

}  // namespace

QString normalizeCallsign(const QString& callsign) {
  qsizetype begin = 0;
  qsizetype end = callsign.size();
  while (begin < end && isTrimmed(callsign[begin])) {
    ++begin;
  }
  while (end > begin && isTrimmed(callsign[end - 1])) {
    --end;
  }
  // Most callsigns need no trimming, and the upper-casing then shares their text.
  if (begin == 0 && end == callsign.size()) return callsign.toUpper();
  return callsign.sliced(begin, end - begin).toUpper();
}
