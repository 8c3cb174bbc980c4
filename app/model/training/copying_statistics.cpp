#include "training/copying_statistics.h"

#include <algorithm>

#include "callsign/callsign_similarity.h"

namespace {

const QString kCounted = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// The place of a counted character in the list, -1 for any other.
qsizetype countedIndex(std::optional<QChar> character) {
  return character ? kCounted.indexOf(*character) : -1;
}

}  // namespace

const QString& CopyingStatistics::countedCharacters() {
  return kCounted;
}

CopyingStatistics::CopyingStatistics() {
  for (const QChar character : kCounted) characters_.append({character});
}

CopyingStatistics CopyingStatistics::fromQsos(const QList<QsoTableData>& qsos) {
  CopyingStatistics statistics;
  for (const QsoTableData& qso : qsos) {
    statistics.addCopy(qso.callsignCorrect, qso.callsign);
    statistics.addCopy(qso.exchangeCorrect, qso.exchange);
    ++statistics.contactCount_;
  }
  return statistics;
}

void CopyingStatistics::addCopy(const QString& sent, const QString& copied) {
  for (const AlignedCharacter& step : alignCopy(sent.toUpper(), copied.toUpper())) {
    const qsizetype heard = countedIndex(step.heard);
    const qsizetype typed = countedIndex(step.typed);
    if (heard < 0) {
      if (!step.heard && typed >= 0) ++extraTyped_;
      continue;
    }
    CharacterCopying& counts = characters_[heard];
    ++counts.heard;
    if (step.typed == step.heard) continue;
    ++counts.wrong;
    if (typed < 0) continue;
    const auto same = [&](const Confusion& c) {
      return c.heard == *step.heard && c.typed == *step.typed;
    };
    const auto found = std::find_if(confusions_.begin(), confusions_.end(), same);
    if (found != confusions_.end()) {
      ++found->count;
    } else {
      confusions_.append({*step.heard, *step.typed, 1});
    }
  }
}

qint64 CopyingStatistics::heardTotal() const {
  qint64 total = 0;
  for (const CharacterCopying& counts : characters_) total += counts.heard;
  return total;
}

qint64 CopyingStatistics::wrongTotal() const {
  qint64 total = 0;
  for (const CharacterCopying& counts : characters_) total += counts.wrong;
  return total;
}

QList<Confusion> CopyingStatistics::topConfusions(qsizetype limit) const {
  QList<Confusion> sorted = confusions_;
  std::sort(sorted.begin(), sorted.end(), [](const Confusion& a, const Confusion& b) {
    if (a.count != b.count) return a.count > b.count;
    if (a.heard != b.heard) return kCounted.indexOf(a.heard) < kCounted.indexOf(b.heard);
    return kCounted.indexOf(a.typed) < kCounted.indexOf(b.typed);
  });
  return sorted.first(std::min(limit, sorted.size()));
}
