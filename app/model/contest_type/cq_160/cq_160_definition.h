#pragma once

#include "contest_type/cq_160/cq_160_received_exchange.h"
#include "contest_type/numeric_contest_definition.h"

// The phone weekend of the CQ 160-Meter Contest: everyone works everyone on
// 160 m; W/VE stations send their state or province, all others their
// country's prefix.
class Cq160SsbDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("CQ-160-SSB"); }
  QString name() const override { return QStringLiteral("CQ 160"); }
  QString logName() const override { return QStringLiteral("CQ-160-SSB"); }
  QString exchangeLabel() const override {
    return QStringLiteral("59 State/Province (W/VE) / 59 Prefix (DX)");
  }
  // State or province for W/VE stations, the country prefix for everyone else.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // 2 within the station's country, 5 with another country of its continent,
  // 10 between continents, 5 with a maritime mobile.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // The state or province of a W/VE station (the 48 contiguous states, DC and
  // the Canadian areas); the country (DXCC and WAE, W and VE excepted) of
  // anyone else; nothing for a maritime mobile.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedCq160; }
  QString allowedExchangeCharacters() const override { return QStringLiteral("[0-9A-Za-z]"); }
  // Prefixes and states are spoken as they are.
  int exchangeSpeechWidth() const override { return 0; }
};
