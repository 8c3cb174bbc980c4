#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "contest_type/received_exchange.h"
#include "contest_type/station_exchange.h"

class DxccManager;
class ExchangeManager;
struct QsoTableData;

// One supported contest: its identity, the texts shown for it and the plan of
// the operator's own exchange. Stateless; the run's behaviour is the
// ContestType built from it.
class ContestDefinition {
 public:
  virtual ~ContestDefinition() = default;

  // The stable key stored in settings, run metadata and reviews.
  virtual QString id() const = 0;
  virtual QString name() const = 0;
  // What is exchanged, as the contest settings page describes it.
  virtual QString exchangeLabel() const = 0;
  // Rebuilt on every call: it may depend on where the station callsign is.
  virtual MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                        const QString& stationCallsign) const = 0;
};

// A contest whose exchange is one value after the report, scored by points per
// contact times the multipliers the contacts bring.
class NumericContestDefinition : public ContestDefinition {
 public:
  // The points one logged contact claims, from its logged callsign and exchange.
  // `myExchange` is what the operator sends, as it would be logged.
  virtual int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                        const QString& stationCallsign, const QString& myExchange) const = 0;
  // The multipliers one logged contact claims, as distinct keys ("dxcc-230",
  // "zone-14", ...), from its logged callsign and logged exchange. A callsign
  // in no country (unknown, at sea or in the air) brings no country.
  virtual QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                                     const QString& stationCallsign) const = 0;
  // Whether the station may work `workedCallsign` at all.
  virtual bool allowsContact(const QString& /*workedCallsign*/, const DxccManager& /*dxccManager*/,
                             const QString& /*stationCallsign*/) const {
    return true;
  }
  // What the simulated callers send.
  virtual ReceivedExchangeGenerator receivedExchange() const = 0;
  // The run's exchanges; by default callers send what receivedExchange() makes.
  // `dxccManager` must outlive the result.
  virtual std::shared_ptr<const ExchangeManager> createExchangeManager(
      const DxccManager& dxccManager) const;
  // The one character class a typed exchange character must match.
  virtual QString allowedExchangeCharacters() const { return QStringLiteral("[0-9]"); }
  // The width to which all-digit exchanges are zero-padded when spoken.
  virtual int exchangeSpeechWidth() const { return 2; }
};

class CqWpxDefinition final : public ContestDefinition {
 public:
  QString id() const override { return QStringLiteral("CQ-WPX"); }
  QString name() const override { return QStringLiteral("CQ WPX"); }
  QString exchangeLabel() const override { return QStringLiteral("59 #"); }
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
};

class CqWwSsbDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("CQ-WW-SSB"); }
  QString name() const override { return QStringLiteral("CQ WW"); }
  QString exchangeLabel() const override { return QStringLiteral("59 Zone"); }
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
  // 0 within the station's country (DXCC or WAE), 2 with another North
  // American country, 1 otherwise within its continent, 3 between continents.
  int pointsFor(const QsoTableData& qso, const DxccManager& dxccManager,
                const QString& stationCallsign, const QString& myExchange) const override;
  // The CQ zone and the country (DXCC entities and the WAE countries).
  QStringList multipliersFor(const QsoTableData& qso, const DxccManager& dxccManager,
                             const QString& stationCallsign) const override;
  ReceivedExchangeGenerator receivedExchange() const override { return receivedCqZone; }
};

class ArrlDxDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("ARRL-DX"); }
  QString name() const override { return QStringLiteral("ARRL DX"); }
  QString exchangeLabel() const override {
    return QStringLiteral("59 State/Province (W/VE) / 59 Power (DX)");
  }
  // State or province for W/VE stations, power for everyone else.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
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

class IaruHfDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("IARU-HF"); }
  QString name() const override { return QStringLiteral("IARU HF"); }
  QString exchangeLabel() const override { return QStringLiteral("59 ITU Zone"); }
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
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

class JidxSsbDefinition final : public NumericContestDefinition {
 public:
  QString id() const override { return QStringLiteral("JIDX-SSB"); }
  QString name() const override { return QStringLiteral("JIDX"); }
  QString exchangeLabel() const override { return QStringLiteral("59 Prefecture / CQ Zone"); }
  // Prefecture for Japanese stations, CQ zone for everyone else.
  MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                const QString& stationCallsign) const override;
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
