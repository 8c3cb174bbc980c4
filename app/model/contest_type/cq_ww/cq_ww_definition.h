#pragma once

#include "contest_type/numeric_contest_definition.h"

class CqWwSsbDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("CQ-WW-SSB"); }
  QString name() const override { return QStringLiteral("CQ WW"); }
  QString logName() const override { return QStringLiteral("CQ-WW-SSB"); }
  QString exchangeLabel() const override { return QStringLiteral("59 Zone"); }
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // 0 within the station's country (DXCC or WAE), 2 with another North
  // American country, 1 otherwise within its continent, 3 between continents.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // The CQ zone and the country (DXCC entities and the WAE countries).
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedCqZone; }
};
