#include "contest_type/arrl_section/arrl_sections.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <utility>

#include "contest_type/received_exchange.h"
#include "dxcc/dxcc_manager.h"

namespace {

constexpr int kUnitedStates = 291;
constexpr int kCanada = 1;
constexpr int kAlaska = 6;
constexpr int kHawaii = 110;
constexpr int kPuertoRico = 202;
constexpr int kVirginIslands = 285;
// Guam, the Northern Mariana Islands and American Samoa are in the Pacific section.
constexpr std::array<int, 3> kPacificPossessions = {103, 166, 9};

QStringList split(const char* codes) {
  return QString::fromLatin1(codes).split(u' ');
}

// ARRL sections by US call area, as the ARRL's section list groups them
// (arrl.org, "ARRL Sections"): PR and VI under area 4, PAC (Hawaii and the
// Pacific possessions) under 6 and AK under 7 by their divisions.
const QHash<QChar, QStringList>& usSectionsByCallArea() {
  static const QHash<QChar, QStringList> table = {
      {u'1', split("CT EMA ME NH RI VT WMA")},
      {u'2', split("ENY NLI NNJ NNY SNJ WNY")},
      {u'3', split("DE EPA MDC WPA")},
      {u'4', split("AL GA KY NC NFL SC SFL WCF TN VA")},
      {u'5', split("AR LA MS NM NTX OK STX WTX")},
      {u'6', split("EB LAX ORG SB SCV SDG SF SJV SV")},
      {u'7', split("AZ EWA ID MT NV OR UT WWA WY")},
      {u'8', split("MI OH WV")},
      {u'9', split("IL IN WI")},
      {u'0', split("CO IA KS MN MO NE ND SD")},
  };
  return table;
}

// RAC sections by Canadian call area (rac.ca): Ontario has four, Prince
// Edward Island (VY2), Newfoundland and Labrador (VO1, VO2) and the
// territories (VE8, VY1, VY0) are told by their prefixes.
const QHash<QChar, QStringList>& canadianSectionsByCallArea() {
  static const QHash<QChar, QStringList> table = {
      {u'1', split("NS")}, {u'2', split("QC")},  {u'3', split("GH ONE ONN ONS")},
      {u'4', split("MB")}, {u'5', split("SK")},  {u'6', split("AB")},
      {u'7', split("BC")}, {u'8', split("TER")}, {u'9', split("NB")},
  };
  return table;
}

// Prefixes that fix the section whatever the call area; tried in this order.
constexpr std::array<std::pair<const char16_t*, const char16_t*>, 5> kCanadianPrefixSections = {{
    {u"VO1", u"NL"},
    {u"VO2", u"NL"},
    {u"VY1", u"TER"},
    {u"VY2", u"PE"},
    {u"VY0", u"TER"},
}};

const QStringList& allUsSections() {
  static const QStringList all = [] {
    QStringList sections;
    for (const QChar area : {u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u'0'}) {
      sections += usSectionsByCallArea().value(area);
    }
    return sections + split("PR VI PAC AK");
  }();
  return all;
}

const QStringList& allCanadianSections() {
  static const QStringList all = split("AB BC GH MB NB NL NS ONE ONN ONS PE QC SK TER");
  return all;
}

QStringList canadianSectionsOf(const QString& callsign) {
  const PortableCallsign portable = callerPortable(callsign);
  if (!portable.callArea) {
    const QString& place = portable.designator ? *portable.designator : portable.home;
    for (const auto& [prefix, section] : kCanadianPrefixSections) {
      if (place.startsWith(QStringView(prefix))) return {QString::fromUtf16(section)};
    }
  }
  return listOrAll(canadianSectionsByCallArea(), callAreaOf(portable), allCanadianSections());
}

}  // namespace

const QStringList& arrlSections() {
  static const QStringList all = allUsSections() + allCanadianSections();
  return all;
}

bool isValidArrlSection(const QString& value) {
  static const QSet<QString> codes(arrlSections().cbegin(), arrlSections().cend());
  return codes.contains(value.trimmed().toUpper());
}

bool isArrlSectionEntity(int dxccId) {
  return dxccId == kUnitedStates || dxccId == kCanada || dxccId == kAlaska || dxccId == kHawaii ||
         dxccId == kPuertoRico || dxccId == kVirginIslands ||
         std::find(kPacificPossessions.cbegin(), kPacificPossessions.cend(), dxccId) !=
             kPacificPossessions.cend();
}

QStringList arrlSectionsOf(const QString& callsign, const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callsign.toUpper());
  switch (entity) {
    case kUnitedStates:
      return listOrAll(usSectionsByCallArea(), callerCallArea(callsign), allUsSections());
    case kCanada:
      return canadianSectionsOf(callsign);
    case kAlaska:
      return {QStringLiteral("AK")};
    case kHawaii:
      return {QStringLiteral("PAC")};
    case kPuertoRico:
      return {QStringLiteral("PR")};
    case kVirginIslands:
      return {QStringLiteral("VI")};
    default:
      break;
  }
  if (isArrlSectionEntity(entity)) return {QStringLiteral("PAC")};
  return {};
}

std::optional<QString> arrlSectionFromCallsign(const QString& callsign,
                                               const DxccManager& dxccManager) {
  const QStringList sections = arrlSectionsOf(callsign, dxccManager);
  if (sections.size() != 1) return std::nullopt;
  return sections.first();
}
