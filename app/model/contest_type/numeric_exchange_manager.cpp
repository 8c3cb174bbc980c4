#include "contest_type/numeric_exchange_manager.h"

#include "contest_type/leading_zeros.h"

NumericExchangeManager::NumericExchangeManager(ReceivedExchangeGenerator generator,
                                               const DxccManager& dxccManager)
    : generator_(generator), dxccManager_(dxccManager) {}

QString NumericExchangeManager::generateExchange(SessionRandom& random,
                                                 const QString& callerCallsign) const {
  return generator_(random, callerCallsign, dxccManager_);
}

QString NumericExchangeManager::processExchange(const QString& exchange) const {
  return removeLeadingZeros(exchange);
}
