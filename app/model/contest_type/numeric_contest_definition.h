#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "contest_type/contest_definition.h"
#include "contest_type/numeric_exchange_manager.h"
#include "contest_type/received_exchange.h"

struct QsoTableData;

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
  // Whether the station is among those heard calling; by default every
  // station allowsContact() admits.
  virtual bool isCaller(const QString& callsign, const DxccManager& dxccManager,
                        const QString& stationCallsign) const {
    return allowsContact(callsign, dxccManager, stationCallsign);
  }
  // What the simulated callers send.
  virtual ReceivedExchangeGenerator receivedExchange() const = 0;
  // The run's exchanges; by default callers send what receivedExchange() makes.
  // `dxccManager` must outlive the result.
  virtual std::shared_ptr<const ExchangeManager> createExchangeManager(
      const DxccManager& dxccManager) const;
  // The form in which a typed exchange is logged; by default without leading
  // zeros, letters as typed.
  virtual ExchangeProcessor exchangeProcessor() const;
  // The one character class a typed exchange character must match.
  virtual QString allowedExchangeCharacters() const { return QStringLiteral("[0-9]"); }
  // The width to which all-digit exchanges are zero-padded when spoken.
  virtual int exchangeSpeechWidth() const { return 2; }
  // Whether a signal report comes before the exchange.
  virtual bool sendsReport() const { return true; }
  // The spoken form of `exchange` sent by `senderCallsign`, where the contest
  // speaks it in its own order; absent to speak it as the width above says.
  virtual std::optional<QString> spokenExchange(const QString& /*exchange*/,
                                                const QString& /*senderCallsign*/) const {
    return std::nullopt;
  }

  // Callers send what createExchangeManager() makes, contacts score pointsFor()
  // times the distinct multipliersFor().
  std::shared_ptr<const ContestType> createContestType(
      const DxccManager& dxccManager, const QString& stationCallsign,
      const StationExchangeConfig& stationExchangeConfig) const final;
};
