#include "caller/caller_hearing.h"

#include <limits>

#include "callsign/callsign_similarity.h"

namespace {

const QChar kQueryMark = QLatin1Char('?');
constexpr qsizetype kShortestFragment = 2;

PileReply one(PileReply::Kind kind, qsizetype caller) {
  return {kind, {caller}};
}

}  // namespace

Hearing hearing(const QString& ownCall, const QString& sent) {
  if (sent == ownCall) return Hearing::exact;
  if (shouldRepeatCallsign(ownCall, sent)) return Hearing::close;
  return Hearing::far;
}

bool isQuery(const QString& sent) {
  return sent.endsWith(kQueryMark);
}

QString fragmentOf(const QString& sent) {
  QString fragment = sent;
  while (fragment.endsWith(kQueryMark)) fragment.chop(1);
  return fragment;
}

PileReply replyTo(const Pile& pile, const QString& sent) {
  const QString fragment = fragmentOf(sent);
  const bool query = isQuery(sent);
  if (fragment.isEmpty()) return {PileReply::Kind::allCallAgain, {}};

  if (!query) {
    for (qsizetype i = 0; i < pile.size(); ++i) {
      if (pile[i].answers && pile[i].callsign == fragment) return one(PileReply::Kind::answers, i);
    }
  }

  if (query || fragment.size() >= kShortestFragment) {
    QList<qsizetype> holders;
    for (qsizetype i = 0; i < pile.size(); ++i) {
      if (pile[i].answers && pile[i].callsign.contains(fragment)) holders.append(i);
    }
    if (holders.size() == 1) return one(PileReply::Kind::repeats, holders.first());
    if (holders.size() > 1) return {PileReply::Kind::someCallAgain, holders};
  }

  qsizetype closest = -1;
  int closestMismatch = std::numeric_limits<int>::max();
  for (qsizetype i = 0; i < pile.size(); ++i) {
    if (!pile[i].answers || hearing(pile[i].callsign, fragment) != Hearing::close) continue;
    const int mismatch = calculateMismatch(pile[i].callsign, fragment);
    if (mismatch < closestMismatch) {
      closest = i;
      closestMismatch = mismatch;
    }
  }
  if (closest >= 0) return one(PileReply::Kind::repeats, closest);
  return {PileReply::Kind::noneMatch, {}};
}
