#pragma once

#include "contest_type/exchange_manager.h"
#include "contest_type/received_exchange.h"

// The form in which a typed exchange is logged.
using ExchangeProcessor = QString (*)(const QString& typed);

// The exchanges of a contest whose callers send what one generator makes.
class NumericExchangeManager final : public ExchangeManager {
 public:
  // `dxccManager` must outlive this.
  NumericExchangeManager(ReceivedExchangeGenerator generator, const DxccManager& dxccManager,
                         ExchangeProcessor processor);

  QString generateExchange(SessionRandom& random, const QString& callerCallsign) const override;
  // As the processor makes it.
  QString processExchange(const QString& exchange) const override;

 private:
  ReceivedExchangeGenerator generator_;
  ExchangeProcessor processor_;
  const DxccManager& dxccManager_;
};
