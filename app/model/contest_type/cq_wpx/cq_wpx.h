#pragma once

#include <memory>

#include "contest_type/contest_type.h"
#include "contest_type/cq_wpx/cq_wpx_score_calculator.h"
#include "contest_type/station_exchange_builder.h"

// CQ WPX: callers send serial numbers, the operator sends his own, and
// prefixes are the multipliers.
class CqWpxContestType final : public ContestType {
 public:
  CqWpxContestType(std::shared_ptr<const WpxScoreCalculator> scoreCalculator,
                   StationExchangeBuilder builder);

  std::shared_ptr<const ExchangeManager> exchangeManager() const override;
  std::shared_ptr<const ScoreCalculator> scoreCalculator() const override;
  // Digits only.
  QRegularExpression allowExchangeRegex() const override;
  QString buildMyExchange(int serialNumber) const override;
  QString formatExchangeForAudio(const QString& exchange,
                                 const QString& senderCallsign) const override;

 private:
  std::shared_ptr<const ExchangeManager> exchangeManager_;
  std::shared_ptr<const WpxScoreCalculator> scoreCalculator_;
  StationExchangeBuilder builder_;
};
