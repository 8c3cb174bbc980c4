#pragma once

#include "contest_type/arrl_ss/arrl_ss_exchange.h"
#include "contest_type/numeric_contest_definition.h"

// ARRL November Sweepstakes, phone: US and Canadian stations work each
// other once, sending serial number, precedence, callsign, check and section.
class ArrlSsDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("ARRL-SS-SSB"); }
  QString name() const override { return QStringLiteral("ARRL Sweepstakes"); }
  QString logName() const override { return QStringLiteral("ARRL-SS-SSB"); }
  QString exchangeLabel() const override { return QStringLiteral("# Prec Call Check Section"); }
  // The serial number, then precedence, check and section.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // 2 for every contact.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // The section.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  // Only stations in the ARRL/RAC sections count.
  bool allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                     const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedArrlSs; }
  // The rules exchange no signal report.
  bool sendsReport() const override { return false; }
  ExchangeProcessor exchangeProcessor() const override { return processArrlSsExchange; }
  QString allowedExchangeCharacters() const override { return QStringLiteral("[0-9A-Za-z,]"); }
  std::optional<QString> spokenExchange(const QString& exchange,
                                        const QString& senderCallsign) const override {
    return spokenArrlSs(exchange, senderCallsign);
  }
};
