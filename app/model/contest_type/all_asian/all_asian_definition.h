#pragma once

#include "contest_type/all_asian/all_asian_age.h"
#include "contest_type/numeric_contest_definition.h"

// The phone part of the All Asian DX Contest: Asian stations work the whole
// world outside their own country, everyone else works Asia; everyone sends
// the operator's age.
class AllAsianPhoneDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("AA-SSB"); }
  QString name() const override { return QStringLiteral("All Asian"); }
  QString logName() const override { return QStringLiteral("ALL-ASIAN-DX-PHONE"); }
  QString exchangeLabel() const override { return QStringLiteral("59 Age"); }
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  LogCheckPenalties logCheckPenalties() const override;
  // On 40, 20 and 15 m: an Asian station 1 with Asia and 3 with the rest of
  // the world, anyone else 1 with Asia.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // An Asian station's multipliers are the DXCC entities; anyone else's the
  // prefixes (as CQ WPX counts them) of the Asian stations.
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  // Asians work everyone outside their own entity; anyone else Asians only.
  bool allowsContact(const QString& workedCallsign, const DxccManager& dxccManager,
                     const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedAge; }
};
