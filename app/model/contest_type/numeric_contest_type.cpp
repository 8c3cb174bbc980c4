#include "contest_type/numeric_contest_type.h"

#include "contest_type/leading_zeros.h"
#include "contest_type/numeric_contest_definition.h"
#include "contest_type/station_exchange_builder.h"
#include "db/table/qso_table.h"
#include "dxcc/dxcc_manager.h"

namespace {

// Points and multipliers by the definition's rules.
class NumericScoreCalculator final : public ScoreCalculator {
 public:
  // `myExchange`: what the operator sends, as logged.
  NumericScoreCalculator(QString stationCallsign, QString myExchange,
                         const DxccManager& dxccManager, const NumericContestDefinition& definition)
      : ScoreCalculator(definition.logCheckPenalties()),
        stationCallsign_(std::move(stationCallsign)),
        myExchange_(std::move(myExchange)),
        dxccManager_(dxccManager),
        definition_(definition) {}

  bool allowsContactWith(const QString& callsign) const override {
    return definition_.allowsContact(callsign, dxccManager_, stationCallsign_);
  }

  ContactValue valueOf(const QsoTableData& qso) const override {
    return {definition_.pointsFor(qso, dxccManager_, stationCallsign_, myExchange_),
            definition_.multipliersFor(qso, dxccManager_, stationCallsign_)};
  }

 private:
  QString stationCallsign_;
  QString myExchange_;
  const DxccManager& dxccManager_;
  const NumericContestDefinition& definition_;
};

class NumericContestType final : public ContestType {
 public:
  NumericContestType(std::shared_ptr<const ExchangeManager> exchangeManager,
                     QRegularExpression allowExchangeRegex,
                     std::shared_ptr<const ScoreCalculator> scoreCalculator,
                     StationExchangeBuilder builder, const NumericContestDefinition& definition,
                     const DxccManager& dxccManager, QString stationCallsign)
      : exchangeManager_(std::move(exchangeManager)),
        allowExchangeRegex_(std::move(allowExchangeRegex)),
        scoreCalculator_(std::move(scoreCalculator)),
        builder_(std::move(builder)),
        definition_(definition),
        dxccManager_(dxccManager),
        stationCallsign_(std::move(stationCallsign)) {}

  std::shared_ptr<const ExchangeManager> exchangeManager() const override {
    return exchangeManager_;
  }
  std::shared_ptr<const ScoreCalculator> scoreCalculator() const override {
    return scoreCalculator_;
  }
  QRegularExpression allowExchangeRegex() const override { return allowExchangeRegex_; }
  bool sendsReport() const override { return definition_.sendsReport(); }
  bool isCaller(const QString& callsign) const override {
    return definition_.isCaller(callsign, dxccManager_, stationCallsign_);
  }
  QString buildMyExchange(int serialNumber) const override {
    return builder_.buildMyExchange(serialNumber);
  }
  QString formatExchangeForAudio(const QString& exchange,
                                 const QString& senderCallsign) const override {
    return definition_.spokenExchange(exchange, senderCallsign)
        .value_or(builder_.formatExchangeForAudio(exchange));
  }

 private:
  std::shared_ptr<const ExchangeManager> exchangeManager_;
  QRegularExpression allowExchangeRegex_;
  std::shared_ptr<const ScoreCalculator> scoreCalculator_;
  StationExchangeBuilder builder_;
  const NumericContestDefinition& definition_;
  const DxccManager& dxccManager_;
  QString stationCallsign_;
};

}  // namespace

std::shared_ptr<const ContestType> createNumericContestType(
    const NumericContestDefinition& definition, const DxccManager& dxccManager,
    const QString& stationCallsign, const StationExchangeConfig& stationExchangeConfig) {
  StationExchangeBuilder builder(definition.myExchangePlan(dxccManager, stationCallsign),
                                 stationExchangeConfig, stationCallsign, dxccManager,
                                 definition.exchangeSpeechWidth());
  QString myExchange = removeLeadingZeros(builder.buildMyExchange(1));
  return std::make_shared<NumericContestType>(
      definition.createExchangeManager(dxccManager),
      QRegularExpression(definition.allowedExchangeCharacters()),
      std::make_shared<NumericScoreCalculator>(stationCallsign, std::move(myExchange), dxccManager,
                                               definition),
      std::move(builder), definition, dxccManager, stationCallsign);
}
