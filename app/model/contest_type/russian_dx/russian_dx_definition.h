#pragma once

#include "contest_type/numeric_contest_definition.h"
#include "contest_type/russian_dx/russian_dx_received_exchange.h"

// The Russian DX Contest: everyone works everyone; Russian stations send
// their oblast, all others a serial number.
class RussianDxDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("RDXC"); }
  QString name() const override { return QStringLiteral("Russian DX"); }
  QString logName() const override { return QStringLiteral("RDXC"); }
  QString exchangeLabel() const override {
    return QStringLiteral("59 Oblast (Russia) / 59 # (others)");
  }
  // The oblast for Russian stations, the serial number for everyone else.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // For stations outside Russia: 10 with a Russian station, 2 within their
  // own country, 3 within their continent, 5 between continents. For Russian
  // stations: 2 with Russia on their continent, 5 with Russia on the other,
  // 3 with another country of their continent, 5 between continents. 5 with
  // a maritime mobile.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // The DXCC entity and, from a Russian station, the oblast.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedRussianDx; }
  // Oblasts are letters.
  QString allowedExchangeCharacters() const override { return QStringLiteral("[0-9A-Za-z]"); }
  // Serial numbers are spoken with three digits, as in CQ WPX.
  int exchangeSpeechWidth() const override { return 3; }
};
