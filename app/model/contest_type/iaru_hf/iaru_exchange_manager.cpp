#include "contest_type/iaru_hf/iaru_exchange_manager.h"

#include <optional>

#include "contest_type/iaru_hf/iaru_societies.h"
#include "contest_type/leading_zeros.h"
#include "contest_type/received_exchange.h"
#include "dxcc/dxcc_manager.h"

namespace {

// One caller in twenty may be his society's HQ station, one in fifty an
// official station; a hash of the callsign decides.
quint32 callsignHash(const QString& callsign) {
  quint32 hash = 2166136261U;
  for (const QChar c : callsign) hash = (hash ^ c.unicode()) * 16777619U;
  return hash;
}

// The IARU region of a continent (the few Asian countries of region 1, in the
// Middle East and Asiatic Russia, are counted in region 3).
QString regionOf(const QString& continent) {
  if (continent == u"EU" || continent == u"AF") return QStringLiteral("R1");
  if (continent == u"NA" || continent == u"SA") return QStringLiteral("R2");
  if (continent == u"AS" || continent == u"OC") return QStringLiteral("R3");
  return QString();
}

// The abbreviation this caller would send if picked for it.
std::optional<QString> abbreviationFor(const QString& callsign, const DxccManager& dxccManager) {
  const quint32 hash = callsignHash(callsign);
  if (hash % 20 == 0) return iaruSocietyOf(dxccManager.findCallsignDxccId(callsign));
  if (hash % 50 == 1) {
    // Administrative Council members are one in three of the officials.
    if (hash / 50 % 3 == 0) return QStringLiteral("AC");
    const QString region = regionOf(dxccManager.findCallSignContinent(callsign));
    if (!region.isEmpty()) return region;
  }
  return std::nullopt;
}

}  // namespace

IaruExchangeManager::IaruExchangeManager(const DxccManager& dxccManager)
    : dxccManager_(dxccManager) {}

QString IaruExchangeManager::generateExchange(SessionRandom& random,
                                              const QString& callerCallsign) const {
  const QString callsign = callerCallsign.toUpper();
  if (const std::optional<QString> abbreviation = abbreviationFor(callsign, dxccManager_)) {
    auto sender = senderOf_.constFind(*abbreviation);
    if (sender == senderOf_.cend()) sender = senderOf_.insert(*abbreviation, callsign);
    if (*sender == callsign) return *abbreviation;
  }
  return receivedItuZone(random, callerCallsign, dxccManager_);
}

QString IaruExchangeManager::processExchange(const QString& exchange) const {
  return removeLeadingZeros(exchange);
}
