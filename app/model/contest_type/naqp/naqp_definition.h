#pragma once

#include "contest_type/exchange_groups.h"
#include "contest_type/naqp/naqp_exchange.h"
#include "contest_type/numeric_contest_definition.h"

// The North American QSO Party, SSB: name and location, the name alone from
// outside North America; contacts count when one side is North American.
class NaqpSsbDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("NAQP-SSB"); }
  QString name() const override { return QStringLiteral("NAQP"); }
  QString logName() const override { return QStringLiteral("NAQP-SSB"); }
  QString exchangeLabel() const override { return QStringLiteral("Name, State/Province (NA)"); }
  // The name; North American stations add their location.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // 1 for every contact.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // The location of a North American station: state, province or entity.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  // North American stations work anyone, the others North America only.
  bool allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                     const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedNaqp; }
  // The rules exchange no signal report.
  bool sendsReport() const override { return false; }
  ExchangeProcessor exchangeProcessor() const override { return processNaqpExchange; }
  // A comma between name and location.
  QString allowedExchangeCharacters() const override { return QStringLiteral("[0-9A-Za-z,]"); }
  // Name and location, with a pause between them.
  std::optional<QString> spokenExchange(const QString& exchange,
                                        const QString& /*senderCallsign*/) const override {
    return joinedExchangeGroups(exchange);
  }
};
