#include "contest_type/jidx/jidx_prefectures.h"

#include <QHash>
#include <optional>

#include "contest_type/received_exchange.h"

namespace {

QList<int> range(int first, int last) {
  QList<int> numbers;
  for (int n = first; n <= last; ++n) {
    numbers.append(n);
  }
  return numbers;
}

const QHash<QChar, QList<int>>& prefecturesByCallArea() {
  static const QHash<QChar, QList<int>> table = {
      {u'0', {8, 9}},        {u'1', range(10, 17)}, {u'2', range(18, 21)}, {u'3', range(22, 27)},
      {u'4', range(31, 35)}, {u'5', range(36, 39)}, {u'6', range(40, 47)}, {u'7', range(2, 7)},
      {u'8', {1}},           {u'9', {28, 29, 30}},
  };
  return table;
}

std::optional<QChar> firstDigit(const QString& callsign) {
  for (const QChar c : callsign) {
    if (c >= u'0' && c <= u'9') {
      return c;
    }
  }
  return std::nullopt;
}

// Japan's call area: every 7K to 7N call (digits 1 to 4) is licensed in the
// Kanto area 1; the other prefixes (JA to JS, 7J, 8J to 8N) carry the area as
// the digit after their letters. A call-area digit after the call, or a
// designator, moves it.
std::optional<QChar> japaneseCallArea(const PortableCallsign& portable) {
  if (portable.callArea) return portable.callArea;
  const QString& place = portable.designator ? *portable.designator : portable.home;
  if (place.size() >= 3 && place[0] == u'7' && place[1] >= u'K' && place[1] <= u'N') return u'1';
  const qsizetype lettersFrom = !place.isEmpty() && place[0].isDigit() ? 1 : 0;
  return firstDigit(place.mid(lettersFrom));
}

}  // namespace

bool isJapanDxcc(int dxccId) {
  return dxccId == 339 || dxccId == 192 || dxccId == 177;
}

QList<int> jidxPrefecturesFor(const QString& callsign) {
  const PortableCallsign portable = callerPortable(callsign);
  const QString& place = portable.designator ? *portable.designator : portable.home;
  if (!portable.callArea && place.startsWith(u"JD1")) {
    return {48, 49, 50};
  }
  static const QList<int> all = range(1, 50);
  return listOrAll(prefecturesByCallArea(), japaneseCallArea(portable), all);
}
