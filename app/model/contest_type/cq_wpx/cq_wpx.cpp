#include "contest_type/cq_wpx/cq_wpx.h"

#include "contest_type/leading_zeros.h"
#include "random/session_random.h"

namespace {

class CqWpxExchangeManager final : public ExchangeManager {
 public:
  // A serial number from 1 to 3000, whoever the caller is.
  QString generateExchange(SessionRandom& random,
                           const QString& /*callerCallsign*/) const override {
    return QString::number(random.nextExchange(3000));
  }

  QString processExchange(const QString& exchange) const override {
    return removeLeadingZeros(exchange);
  }
};

}  // namespace

CqWpxContestType::CqWpxContestType(std::shared_ptr<const WpxScoreCalculator> scoreCalculator,
                                   StationExchangeBuilder builder)
    : exchangeManager_(std::make_shared<CqWpxExchangeManager>()),
      scoreCalculator_(std::move(scoreCalculator)),
      builder_(std::move(builder)) {}

std::shared_ptr<const ExchangeManager> CqWpxContestType::exchangeManager() const {
  return exchangeManager_;
}

std::shared_ptr<const ScoreCalculator> CqWpxContestType::scoreCalculator() const {
  return scoreCalculator_;
}

QRegularExpression CqWpxContestType::allowExchangeRegex() const {
  static const QRegularExpression digits(QStringLiteral("[0-9]"));
  return digits;
}

QString CqWpxContestType::buildMyExchange(int serialNumber) const {
  return builder_.buildMyExchange(serialNumber);
}

QString CqWpxContestType::formatExchangeForAudio(const QString& exchange,
                                                 const QString& /*senderCallsign*/) const {
  return builder_.formatExchangeForAudio(exchange);
}
