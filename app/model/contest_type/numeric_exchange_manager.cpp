#include "contest_type/numeric_exchange_manager.h"

NumericExchangeManager::NumericExchangeManager(ReceivedExchangeGenerator generator,
                                               const DxccManager& dxccManager,
                                               ExchangeProcessor processor)
    : generator_(generator), processor_(processor), dxccManager_(dxccManager) {}

QString NumericExchangeManager::generateExchange(SessionRandom& random,
                                                 const QString& callerCallsign) const {
  return generator_(random, callerCallsign, dxccManager_);
}

QString NumericExchangeManager::processExchange(const QString& exchange) const {
  return processor_(exchange);
}
