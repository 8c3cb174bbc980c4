#pragma once

#include "contest_type/jidx/jidx_received_exchange.h"
#include "contest_type/numeric_contest_definition.h"

class JidxSsbDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("JIDX-SSB"); }
  QString name() const override { return QStringLiteral("JIDX"); }
  QString logName() const override { return QStringLiteral("JIDX-SSB"); }
  QString exchangeLabel() const override { return QStringLiteral("59 Prefecture / CQ Zone"); }
  // Prefecture for Japanese stations, CQ zone for everyone else.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // A DX station's multipliers are the prefectures; a Japanese station's the
  // entities and the CQ zones.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  // Japanese stations work only DX stations, DX stations only Japanese ones.
  bool allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                     const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedJidx; }
};
