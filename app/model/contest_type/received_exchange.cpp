#include "contest_type/received_exchange.h"

#include <QHash>
#include <QSet>
#include <array>
#include <optional>
#include <utility>

#include "common/normalize_callsign.h"
#include "common/portable_callsign.h"
#include "contest_type/station_exchange.h"
#include "dxcc/dxcc_manager.h"
#include "random/session_random.h"

namespace {

constexpr int kUnitedStates = 291;
constexpr int kCanada = 1;
constexpr int kOgasawara = 192;
constexpr int kMinamiTorishima = 177;

const QStringList& usStates() {
  static const QStringList states = {
      QStringLiteral("AL"), QStringLiteral("AZ"), QStringLiteral("AR"), QStringLiteral("CA"),
      QStringLiteral("CO"), QStringLiteral("CT"), QStringLiteral("DE"), QStringLiteral("DC"),
      QStringLiteral("FL"), QStringLiteral("GA"), QStringLiteral("ID"), QStringLiteral("IL"),
      QStringLiteral("IN"), QStringLiteral("IA"), QStringLiteral("KS"), QStringLiteral("KY"),
      QStringLiteral("LA"), QStringLiteral("ME"), QStringLiteral("MD"), QStringLiteral("MA"),
      QStringLiteral("MI"), QStringLiteral("MN"), QStringLiteral("MS"), QStringLiteral("MO"),
      QStringLiteral("MT"), QStringLiteral("NE"), QStringLiteral("NV"), QStringLiteral("NH"),
      QStringLiteral("NJ"), QStringLiteral("NM"), QStringLiteral("NY"), QStringLiteral("NC"),
      QStringLiteral("ND"), QStringLiteral("OH"), QStringLiteral("OK"), QStringLiteral("OR"),
      QStringLiteral("PA"), QStringLiteral("RI"), QStringLiteral("SC"), QStringLiteral("SD"),
      QStringLiteral("TN"), QStringLiteral("TX"), QStringLiteral("UT"), QStringLiteral("VT"),
      QStringLiteral("VA"), QStringLiteral("WA"), QStringLiteral("WV"), QStringLiteral("WI"),
      QStringLiteral("WY"),
  };
  return states;
}

const QStringList& canadianProvinces() {
  static const QStringList provinces = {
      QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("LB"), QStringLiteral("MB"),
      QStringLiteral("NB"), QStringLiteral("NF"), QStringLiteral("NS"), QStringLiteral("NT"),
      QStringLiteral("NU"), QStringLiteral("ON"), QStringLiteral("PE"), QStringLiteral("QC"),
      QStringLiteral("SK"), QStringLiteral("YT"),
  };
  return provinces;
}

QStringList split(const char* codes) {
  return QString::fromLatin1(codes).split(u' ');
}

const QHash<QChar, QStringList>& usStatesByCallArea() {
  static const QHash<QChar, QStringList> table = {
      {u'0', split("CO IA KS MN MO ND NE SD")},
      {u'1', split("CT ME MA NH RI VT")},
      {u'2', split("NJ NY")},
      {u'3', split("DE DC MD PA")},
      {u'4', split("AL FL GA KY NC SC TN VA")},
      {u'5', split("AR LA MS NM OK TX")},
      {u'6', split("CA")},
      {u'7', split("AZ ID MT NV OR UT WA WY")},
      {u'8', split("MI OH WV")},
      {u'9', split("IL IN WI")},
  };
  return table;
}

// The provinces of the VE and VA call areas as licensed today: Prince Edward
// Island has VY2 and Nunavut VY0, so neither is in area 1 or 8 any more.
const QHash<QChar, QStringList>& canadianProvincesByCallArea() {
  static const QHash<QChar, QStringList> table = {
      {u'1', split("NS")}, {u'2', split("QC")}, {u'3', split("ON")},
      {u'4', split("MB")}, {u'5', split("SK")}, {u'6', split("AB")},
      {u'7', split("BC")}, {u'8', split("NT")}, {u'9', split("NB")},
  };
  return table;
}

// Prefixes that fix the province whatever the call area; tried in this order.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 5> kCanadianPrefixProvinces = {{
    {u"VO1", u"NF"},
    {u"VO2", u"LB"},
    {u"VY1", u"YT"},
    {u"VY2", u"PE"},
    {u"VY0", u"NU"},
}};

// Indexed by the US call area digit: the zone of most of the area's states on
// the CQ and ITU zone maps.
constexpr std::array<int, 10> kUsCqZones = {4, 5, 5, 5, 5, 4, 3, 3, 4, 4};
constexpr std::array<int, 10> kUsItuZones = {7, 8, 8, 8, 8, 7, 6, 6, 8, 8};

const QStringList& arrlPowers() {
  static const QStringList powers = {
      QStringLiteral("100"), QStringLiteral("200"),  QStringLiteral("400"),
      QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("1500"),
  };
  return powers;
}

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

// An index below `count`: exactly one draw, also when `count` is 1.
int pick(SessionRandom& random, qsizetype count) {
  return random.nextExchange(static_cast<int>(count)) - 1;
}

std::optional<QChar> firstDigit(const QString& callsign) {
  for (const QChar c : callsign) {
    if (c >= u'0' && c <= u'9') {
      return c;
    }
  }
  return std::nullopt;
}

PortableCallsign portableOf(const QString& callerCallsign) {
  return splitPortableCallsign(normalizeCallsign(callerCallsign));
}

// The call area the caller is in: a digit after the call or a designator
// moves him out of his home call's area.
std::optional<QChar> callerCallArea(const QString& callerCallsign) {
  return callAreaOf(portableOf(callerCallsign));
}

// The zone of a US call area, else the table's zone, else a draw of 1 to `drawMax`.
QString receivedZone(SessionRandom& random, const QString& callerCallsign,
                     const DxccManager& dxccManager, const std::array<int, 10>& usZones,
                     std::optional<int> (*tableZone)(const DxccManager&, const QString&),
                     int drawMax) {
  const QString callsign = callerCallsign.toUpper();
  if (dxccManager.findCallsignDxccId(callsign) == kUnitedStates) {
    if (const std::optional<QChar> digit = callerCallArea(callsign)) {
      return QString::number(usZones[digit->unicode() - u'0']);
    }
  }
  if (const std::optional<int> zone = tableZone(dxccManager, callsign)) {
    return QString::number(*zone);
  }
  return QString::number(random.nextExchange(drawMax));
}

template <typename T>
const QList<T>& listOrAll(const QHash<QChar, QList<T>>& byCallArea,
                          const std::optional<QChar>& digit, const QList<T>& all) {
  if (digit) {
    const auto it = byCallArea.constFind(*digit);
    if (it != byCallArea.cend()) {
      return *it;
    }
  }
  return all;
}

// A digit after the call names the province's area; otherwise the prefix of
// the call, or of the designator it is operated under, may fix the province.
QString canadaProvince(SessionRandom& random, const QString& callerCallsign) {
  const PortableCallsign portable = portableOf(callerCallsign);
  if (!portable.callArea) {
    const QString& place = portable.designator ? *portable.designator : portable.home;
    for (const auto& [prefix, province] : kCanadianPrefixProvinces) {
      if (place.startsWith(QStringView(prefix))) {
        return QString::fromUtf16(province);
      }
    }
  }
  const QStringList& provinces =
      listOrAll(canadianProvincesByCallArea(), callAreaOf(portable), canadianProvinces());
  return provinces[pick(random, provinces.size())];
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

// The one prefecture number of a JD1 island entity; absent for any other.
// Okinotorishima (49) has no entity of its own to tell its callers apart.
std::optional<int> islandPrefecture(int dxccId) {
  if (dxccId == kOgasawara) return 48;
  if (dxccId == kMinamiTorishima) return 50;
  return std::nullopt;
}

}  // namespace

QString receivedCqZone(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager) {
  return receivedZone(
      random, callerCallsign, dxccManager, kUsCqZones,
      [](const DxccManager& dxcc, const QString& callsign) {
        return dxcc.findCallsignCqZone(callsign);
      },
      40);
}

QString receivedItuZone(SessionRandom& random, const QString& callerCallsign,
                        const DxccManager& dxccManager) {
  return receivedZone(
      random, callerCallsign, dxccManager, kUsItuZones,
      [](const DxccManager& dxcc, const QString& callsign) {
        return dxcc.findCallsignItuZone(callsign);
      },
      90);
}

QString receivedArrlDx(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callerCallsign);
  if (entity == kUnitedStates) {
    const QStringList& states =
        listOrAll(usStatesByCallArea(), callerCallArea(callerCallsign), usStates());
    return states[pick(random, states.size())];
  }
  if (entity == kCanada) {
    return canadaProvince(random, callerCallsign);
  }
  return arrlPowers()[pick(random, arrlPowers().size())];
}

QString receivedJidx(SessionRandom& random, const QString& callerCallsign,
                     const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callerCallsign);
  if (!isJapanDxcc(entity)) {
    return receivedCqZone(random, callerCallsign, dxccManager);
  }
  const std::optional<int> island = islandPrefecture(entity);
  const QList<int> prefectures = island ? QList<int>{*island} : jidxPrefecturesFor(callerCallsign);
  return QString::number(prefectures[pick(random, prefectures.size())]);
}

QList<int> jidxPrefecturesFor(const QString& callsign) {
  const PortableCallsign portable = portableOf(callsign);
  const QString& place = portable.designator ? *portable.designator : portable.home;
  if (!portable.callArea && place.startsWith(u"JD1")) {
    return {48, 49, 50};
  }
  static const QList<int> all = range(1, 50);
  return listOrAll(prefecturesByCallArea(), japaneseCallArea(portable), all);
}

const QStringList& arrlStateProvinceCodes() {
  static const QStringList codes = usStates() + canadianProvinces();
  return codes;
}

bool isValidArrlStateProvince(const QString& value) {
  static const QSet<QString> codes(arrlStateProvinceCodes().cbegin(),
                                   arrlStateProvinceCodes().cend());
  return codes.contains(value.trimmed().toUpper());
}

bool isWveDxcc(int dxccId) {
  return dxccId == kUnitedStates || dxccId == kCanada;
}
