#include "contest_type/arrl_10m/arrl_10m_places.h"

#include <QHash>
#include <QSet>

#include "contest_type/arrl_dx/arrl_dx_received_exchange.h"
#include "contest_type/arrl_dx/arrl_state_province.h"
#include "contest_type/received_exchange.h"
#include "dxcc/dxcc_manager.h"

namespace {

constexpr int kAlaska = 6;
constexpr int kHawaii = 110;
constexpr int kMexico = 50;

QStringList split(const char* codes) {
  return QString::fromLatin1(codes).split(u' ');
}

// The Mexican states by XE call area: XE1 the centre and west, XE2 the
// north, XE3 the south-east.
const QHash<QChar, QStringList>& mexicanStatesByCallArea() {
  static const QHash<QChar, QStringList> table = {
      {u'1', split("AGS COL DF EMX GRO GTO HGO JAL MIC MOR NAY PUE QRO SLP TLX VER ZAC")},
      {u'2', split("BAC BCS CHH COA DGO NLE SIN SON TMS")},
      {u'3', split("CAM CHI OAX QUI TAB YUC")},
  };
  return table;
}

}  // namespace

const QStringList& mexicanStates() {
  static const QStringList all = mexicanStatesByCallArea().value(u'1') +
                                 mexicanStatesByCallArea().value(u'2') +
                                 mexicanStatesByCallArea().value(u'3');
  return all;
}

bool isArrl10mPlace(const QString& value) {
  static const QSet<QString> codes = [] {
    const QStringList all = arrlStateProvinceCodes() + mexicanStates() + split("AK HI");
    return QSet<QString>(all.cbegin(), all.cend());
  }();
  return codes.contains(value.trimmed().toUpper());
}

bool sendsArrl10mPlace(const QString& callsign, const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callsign.toUpper());
  return isWveDxcc(entity) || entity == kAlaska || entity == kHawaii || entity == kMexico;
}

std::optional<QString> arrl10mPlaceFromCallsign(const QString& callsign,
                                                const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callsign.toUpper());
  if (entity == kAlaska) return QStringLiteral("AK");
  if (entity == kHawaii) return QStringLiteral("HI");
  return std::nullopt;
}

QString receivedArrl10m(SessionRandom& random, const QString& callerCallsign,
                        const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callerCallsign.toUpper());
  if (std::optional<QString> told = arrl10mPlaceFromCallsign(callerCallsign, dxccManager)) {
    return *told;
  }
  if (isWveDxcc(entity)) return receivedArrlDx(random, callerCallsign, dxccManager);
  if (entity == kMexico) {
    const QStringList& states =
        listOrAll(mexicanStatesByCallArea(), callerCallArea(callerCallsign), mexicanStates());
    return states[pickIndex(random, states.size())];
  }
  return QString::number(receivedSerialNumber(random));
}
