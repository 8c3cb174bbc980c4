#pragma once

#include "contest_type/arrl_dx/arrl_dx_received_exchange.h"
#include "contest_type/numeric_contest_definition.h"

class ArrlDxDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("ARRL-DX"); }
  QString name() const override { return QStringLiteral("ARRL DX"); }
  QString logName() const override { return QStringLiteral("ARRL-DX-SSB"); }
  QString exchangeLabel() const override {
    return QStringLiteral("59 State/Province (W/VE) / 59 Power (DX)");
  }
  // State or province for W/VE stations, power for everyone else.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // W/VE stations give their state or province as the location; everyone
  // else is "DX", in the power category of the power he sends.
  LogStationCategories logStationCategories(
      const DxccManager& dxccManager, const QString& stationCallsign,
      const StationExchangeConfig& stationExchangeConfig) const override;
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // A DX station's multipliers are the states (the 48 contiguous ones and
  // DC) and provinces; a W/VE station's the entities. Power is no multiplier.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  // W/VE stations work only DX stations, DX stations only W/VE.
  bool allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                     const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedArrlDx; }
  QString allowedExchangeCharacters() const override { return QStringLiteral("[0-9A-Za-z]"); }
  // Powers are spoken as they are.
  int exchangeSpeechWidth() const override { return 0; }
};
