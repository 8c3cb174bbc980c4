#pragma once

#include "contest_type/arrl_10m/arrl_10m_places.h"
#include "contest_type/numeric_contest_definition.h"

// The ARRL 10 Meter Contest, phone contacts: W/VE/XE stations send their
// state, province or Mexican state, everyone else a serial number; anyone
// works anyone.
class Arrl10mDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("ARRL-10"); }
  QString name() const override { return QStringLiteral("ARRL 10 Meter"); }
  QString logName() const override { return QStringLiteral("ARRL-10"); }
  QString exchangeLabel() const override {
    return QStringLiteral("59 State/Province (W/VE/XE) / 59 # (DX)");
  }
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // 2 for a phone contact.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // A state, province or Mexican state as sent, else the DXCC entity.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedArrl10m; }
  QString allowedExchangeCharacters() const override { return QStringLiteral("[0-9A-Za-z]"); }
  // Serial numbers are spoken with three digits.
  int exchangeSpeechWidth() const override { return 3; }
};
