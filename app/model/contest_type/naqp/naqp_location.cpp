#include "contest_type/naqp/naqp_location.h"

#include <QHash>

#include "contest_type/arrl_dx/arrl_dx_received_exchange.h"
#include "contest_type/arrl_dx/arrl_state_province.h"
#include "contest_type/received_exchange.h"
#include "dxcc/dxcc_manager.h"

namespace {

constexpr int kAlaska = 6;
constexpr int kHawaii = 110;

// The DXCC prefixes of North American entities other than the US and Canada
// as the ARRL DXCC list gives them, for the entities heard most; any other
// sends its callsign's prefix.
const QHash<int, QString>& entityPrefixes() {
  static const QHash<int, QString> prefixes = {
      {50, QStringLiteral("XE")},   {70, QStringLiteral("CO")},  {202, QStringLiteral("KP4")},
      {285, QStringLiteral("KP2")}, {64, QStringLiteral("VP9")}, {105, QStringLiteral("KG4")},
      {72, QStringLiteral("HI")},   {78, QStringLiteral("HH")},  {82, QStringLiteral("6Y")},
      {60, QStringLiteral("C6")},   {86, QStringLiteral("YN")},  {308, QStringLiteral("TI")},
      {88, QStringLiteral("HP")},   {80, QStringLiteral("HR")},  {74, QStringLiteral("YS")},
      {76, QStringLiteral("TG")},   {66, QStringLiteral("V3")},  {84, QStringLiteral("FM")},
      {79, QStringLiteral("FG")},
  };
  return prefixes;
}

// The callsign's own prefix: its letters and first digit.
QString ownPrefix(const QString& callsign) {
  const PortableCallsign portable = callerPortable(callsign);
  const QString& place = portable.designator ? *portable.designator : portable.home;
  for (qsizetype index = 1; index < place.size(); ++index) {
    if (place[index].isDigit()) return place.left(index + 1);
  }
  return place;
}

// The NAQP's code of an ARRL DX code: Newfoundland and Labrador are one
// province, DC counts as Maryland.
QString naqpCode(const QString& arrlCode) {
  if (arrlCode == u"NF" || arrlCode == u"LB") return QStringLiteral("NL");
  if (arrlCode == u"DC") return QStringLiteral("MD");
  return arrlCode;
}

}  // namespace

bool isNaqpNorthAmerican(const QString& callsign, const DxccManager& dxccManager) {
  const QString upper = callsign.toUpper();
  return dxccManager.findCallsignDxccId(upper) == kHawaii ||
         dxccManager.findCallSignContinent(upper) == u"NA";
}

std::optional<QString> naqpLocationFromCallsign(const QString& callsign,
                                                const DxccManager& dxccManager) {
  const QString upper = callsign.toUpper();
  const int entity = dxccManager.findCallsignDxccId(upper);
  if (entity == kAlaska) return QStringLiteral("AK");
  if (entity == kHawaii) return QStringLiteral("HI");
  // A US or Canadian call does not tell the state or province.
  if (entity == kUnitedStatesDxcc || entity == kCanadaDxcc ||
      !isNaqpNorthAmerican(upper, dxccManager)) {
    return std::nullopt;
  }
  return entityPrefixes().value(entity, ownPrefix(upper));
}

std::optional<QString> receivedNaqpLocation(SessionRandom& random, const QString& callerCallsign,
                                            const DxccManager& dxccManager) {
  if (!isNaqpNorthAmerican(callerCallsign, dxccManager)) return std::nullopt;
  if (std::optional<QString> told = naqpLocationFromCallsign(callerCallsign, dxccManager)) {
    return told;
  }
  return naqpCode(receivedArrlDx(random, callerCallsign, dxccManager));
}
