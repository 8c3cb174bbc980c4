#include "contest_type/arrl_dx/arrl_dx_received_exchange.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <utility>

#include "contest_type/arrl_dx/arrl_state_province.h"
#include "contest_type/received_exchange.h"
#include "dxcc/dxcc_manager.h"

namespace {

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

const QStringList& arrlPowers() {
  static const QStringList powers = {
      QStringLiteral("100"), QStringLiteral("200"),  QStringLiteral("400"),
      QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("1500"),
  };
  return powers;
}

// A digit after the call names the province's area; otherwise the prefix of
// the call, or of the designator it is operated under, may fix the province.
QString canadaProvince(SessionRandom& random, const QString& callerCallsign) {
  const PortableCallsign portable = callerPortable(callerCallsign);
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
  return provinces[pickIndex(random, provinces.size())];
}

}  // namespace

QString receivedStateProvince(SessionRandom& random, const QString& callerCallsign, int entity) {
  if (entity == kCanadaDxcc) {
    return canadaProvince(random, callerCallsign);
  }
  const QStringList& states =
      listOrAll(usStatesByCallArea(), callerCallArea(callerCallsign), usStates());
  return states[pickIndex(random, states.size())];
}

QString receivedArrlDx(SessionRandom& random, const QString& callerCallsign,
                       const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callerCallsign);
  if (isWveDxcc(entity)) {
    return receivedStateProvince(random, callerCallsign, entity);
  }
  return arrlPowers()[pickIndex(random, arrlPowers().size())];
}
