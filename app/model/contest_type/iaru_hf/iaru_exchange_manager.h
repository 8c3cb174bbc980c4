#pragma once

#include <QHash>
#include <QString>

#include "contest_type/exchange_manager.h"

class DxccManager;

// What IARU HF callers send in one run: his ITU zone, except from one HQ
// station per member society, which sends the society's abbreviation, and a
// few official stations, which send AC (the Administrative Council) or R1, R2
// or R3 (their IARU region's executive committee). Each abbreviation is sent
// by one callsign in a run: the first caller picked for it. Who is picked
// depends on the callsign alone, so the exchange stream is drawn from only for
// zones, as for every other caller.
class IaruExchangeManager final : public ExchangeManager {
 public:
  // `dxccManager` must outlive this.
  explicit IaruExchangeManager(const DxccManager& dxccManager);

  QString generateExchange(SessionRandom& random, const QString& callerCallsign) const override;
  QString processExchange(const QString& exchange) const override;

 private:
  const DxccManager& dxccManager_;
  // The callsign that sends each abbreviation in this run.
  mutable QHash<QString, QString> senderOf_;
};
