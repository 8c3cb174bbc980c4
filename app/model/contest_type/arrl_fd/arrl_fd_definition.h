#pragma once

#include "contest_type/arrl_fd/arrl_fd_exchange.h"
#include "contest_type/exchange_groups.h"
#include "contest_type/numeric_contest_definition.h"

// ARRL Field Day, phone contacts: class and ARRL/RAC section ("DX" from
// outside the sections); anyone may work anyone.
class ArrlFdDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("ARRL-FD"); }
  QString name() const override { return QStringLiteral("ARRL Field Day"); }
  QString logName() const override { return QStringLiteral("ARRL-FD"); }
  QString adifContestId() const override { return QStringLiteral("ARRL-FIELD-DAY"); }
  QString exchangeLabel() const override { return QStringLiteral("Class Section"); }
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // 1 for a phone contact, 0 for a class D station with another class D.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // Field Day has no multipliers: every contact brings the one key, so that
  // the score is the QSO points.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  // Field Day is an event of the ARRL/RAC sections and IARU Region 2: the
  // stations heard calling are from there, though anyone may be worked.
  bool isCaller(const QString& callsign, const DxccManager& dxccManager,
                const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedArrlFd; }
  // The rules exchange no signal report.
  bool sendsReport() const override { return false; }
  ExchangeProcessor exchangeProcessor() const override { return processArrlFdExchange; }
  QString allowedExchangeCharacters() const override { return QStringLiteral("[0-9A-Za-z,]"); }
  // The class and the section, with a pause between them.
  std::optional<QString> spokenExchange(const QString& exchange,
                                        const QString& /*senderCallsign*/) const override {
    return joinedExchangeGroups(exchange);
  }
};
