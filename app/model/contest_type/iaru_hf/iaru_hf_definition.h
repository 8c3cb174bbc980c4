#pragma once

#include "contest_type/numeric_contest_definition.h"

class IaruHfDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("IARU-HF"); }
  QString name() const override { return QStringLiteral("IARU HF"); }
  QString logName() const override { return QStringLiteral("IARU-HF"); }
  QString exchangeLabel() const override { return QStringLiteral("59 ITU Zone"); }
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // The sponsor asks every station's location; with no section known, "DX".
  LogStationCategories logStationCategories(
      const DxccManager& /*dxccManager*/, const QString& /*stationCallsign*/,
      const StationExchangeConfig& /*stationExchangeConfig*/) const override {
    return {.location = QStringLiteral("DX")};
  }
  // 1 with a station in the zone the operator sends or with an HQ or official
  // station, 3 otherwise within his continent, 5 between continents.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // The ITU zone, or the abbreviation an HQ or official station sends.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedItuZone; }
  // One HQ station per society and a few official stations send abbreviations.
  std::shared_ptr<const ExchangeManager> createExchangeManager(
      const DxccManager& dxccManager) const override;
  // HQ and official stations send abbreviations.
  QString allowedExchangeCharacters() const override { return QStringLiteral("[0-9A-Za-z]"); }
};
