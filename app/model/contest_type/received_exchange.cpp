#include "contest_type/received_exchange.h"

#include <array>

#include "callsign/normalize_callsign.h"
#include "dxcc/dxcc_manager.h"
#include "random/session_random.h"

namespace {

constexpr int kUnitedStates = 291;

// Indexed by the US call area digit: the zone of most of the area's states on
// the CQ and ITU zone maps.
constexpr std::array<int, 10> kUsCqZones = {4, 5, 5, 5, 5, 4, 3, 3, 4, 4};
constexpr std::array<int, 10> kUsItuZones = {7, 8, 8, 8, 8, 7, 6, 6, 8, 8};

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

int pickIndex(SessionRandom& random, qsizetype count) {
  return random.nextExchange(static_cast<int>(count)) - 1;
}

int receivedSerialNumber(SessionRandom& random) {
  static const QList<int> spans = {100, 400, 1500};
  static const QList<int> spanWeights = {35, 45, 20};
  return random.nextExchange(spans[pickWeighted(random, spanWeights)]);
}

int pickWeighted(SessionRandom& random, const QList<int>& weights) {
  int total = 0;
  for (const int weight : weights) total += weight;
  int draw = random.nextExchange(total) - 1;
  for (qsizetype index = 0; index < weights.size(); ++index) {
    if (draw < weights[index]) return static_cast<int>(index);
    draw -= weights[index];
  }
  return static_cast<int>(weights.size()) - 1;
}

PortableCallsign callerPortable(const QString& callerCallsign) {
  return splitPortableCallsign(normalizeCallsign(callerCallsign));
}

std::optional<QChar> callerCallArea(const QString& callerCallsign) {
  return callAreaOf(callerPortable(callerCallsign));
}
