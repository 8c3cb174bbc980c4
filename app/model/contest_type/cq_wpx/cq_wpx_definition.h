#pragma once

#include "contest_type/contest_definition.h"

class CqWpxDefinition final : public ContestDefinition {
 public:
  QString id() const override { return QStringLiteral("CQ-WPX"); }
  QString name() const override { return QStringLiteral("CQ WPX"); }
  QString logName() const override { return QStringLiteral("CQ-WPX-SSB"); }
  QString exchangeLabel() const override { return QStringLiteral("59 #"); }
  // The contact's serial number, wherever the station is.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  std::shared_ptr<const ContestType> createContestType(
      const DxccManager& dxccManager, const QString& stationCallsign,
      const StationExchangeConfig& stationExchangeConfig) const override;
};
