#pragma once

#include <QString>
#include <memory>

#include "contest_type/log_check_penalties.h"
#include "contest_type/log_station_categories.h"
#include "contest_type/station_exchange.h"

class ContestType;
class DxccManager;
class StationExchangeConfig;

// One supported contest: its identity, the texts shown for it, the plan of
// the operator's own exchange and the rules its run follows. Stateless; the
// run's behaviour is the ContestType built from it. Each contest lives in its
// own folder beside this file and is listed in the ContestRegistry.
class ContestDefinition {
 public:
  virtual ~ContestDefinition() = default;

  // The stable key stored in settings, run metadata and reviews.
  virtual QString id() const = 0;
  virtual QString name() const = 0;
  // The contest's name in a Cabrillo log's CONTEST header and in the names of
  // exported logs ("CQ-WPX-SSB").
  virtual QString logName() const = 0;
  // The contest's CONTEST_ID in an ADIF log, where ADIF names it otherwise.
  virtual QString adifContestId() const { return logName(); }
  // What is exchanged, as the contest settings page describes it.
  virtual QString exchangeLabel() const = 0;
  // Rebuilt on every call: it may depend on where the station callsign is.
  virtual MyExchangePlan myExchangePlan(const DxccManager& dxccManager,
                                        const QString& stationCallsign) const = 0;
  // What the contest's log checker takes off for a contact logged wrongly.
  virtual LogCheckPenalties logCheckPenalties() const = 0;
  // The station's categories in the contest's log, from its callsign and its
  // exchange values: by default HIGH power and no location. A contest whose
  // exchange holds the power, or whose sponsor asks where the station is,
  // says so here.
  virtual LogStationCategories logStationCategories(
      const DxccManager& /*dxccManager*/, const QString& /*stationCallsign*/,
      const StationExchangeConfig& /*stationExchangeConfig*/) const {
    return {};
  }
  // The run's contest type. `stationCallsign` is the stored one (empty when
  // none is) and `stationExchangeConfig` the values stored for id(). This
  // definition and `dxccManager` must outlive the result.
  virtual std::shared_ptr<const ContestType> createContestType(
      const DxccManager& dxccManager, const QString& stationCallsign,
      const StationExchangeConfig& stationExchangeConfig) const = 0;
};
