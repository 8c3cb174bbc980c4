#include "contest_type/jidx/jidx_received_exchange.h"

#include <optional>

#include "contest_type/jidx/jidx_prefectures.h"
#include "contest_type/received_exchange.h"
#include "dxcc/dxcc_manager.h"

namespace {

constexpr int kOgasawara = 192;
constexpr int kMinamiTorishima = 177;

// The one prefecture number of a JD1 island entity; absent for any other.
// Okinotorishima (49) has no entity of its own to tell its callers apart.
std::optional<int> islandPrefecture(int dxccId) {
  if (dxccId == kOgasawara) return 48;
  if (dxccId == kMinamiTorishima) return 50;
  return std::nullopt;
}

}  // namespace

QString receivedJidx(SessionRandom& random, const QString& callerCallsign,
                     const DxccManager& dxccManager) {
  const int entity = dxccManager.findCallsignDxccId(callerCallsign);
  if (!isJapanDxcc(entity)) {
    return receivedCqZone(random, callerCallsign, dxccManager);
  }
  const std::optional<int> island = islandPrefecture(entity);
  const QList<int> prefectures = island ? QList<int>{*island} : jidxPrefecturesFor(callerCallsign);
  return QString::number(prefectures[pickIndex(random, prefectures.size())]);
}
