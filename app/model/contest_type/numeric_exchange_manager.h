#pragma once

#include "contest_type/exchange_manager.h"
#include "contest_type/received_exchange.h"

// The exchanges of a contest whose callers send what one generator makes.
class NumericExchangeManager final : public ExchangeManager {
 public:
  // `dxccManager` must outlive this.
  NumericExchangeManager(ReceivedExchangeGenerator generator, const DxccManager& dxccManager);

  QString generateExchange(SessionRandom& random, const QString& callerCallsign) const override;
  // Without leading zeros; letters stay as typed.
  QString processExchange(const QString& exchange) const override;

 private:
  ReceivedExchangeGenerator generator_;
  const DxccManager& dxccManager_;
};
