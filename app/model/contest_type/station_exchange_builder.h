#pragma once

#include <QString>

#include "contest_type/station_exchange.h"
#include "contest_type/station_exchange_config.h"

// Builds the operator's own exchange for a run from his stored values (or the
// defaults of his station callsign), and the spoken form of exchanges.
class StationExchangeBuilder {
 public:
  // `speechWidth`: the width to which all-digit exchanges are zero-padded when
  // spoken; 0 speaks numbers as they are.
  StationExchangeBuilder(MyExchangePlan plan, StationExchangeConfig config, QString stationCallsign,
                         const DxccManager& dxccManager, int speechWidth);

  // The exchange sent in the contact with this serial number (the contacts
  // already logged in the run plus one). The run only starts once the values
  // passed validateStationExchange, so none are checked here.
  QString buildMyExchange(int serialNumber) const;

  // An exchange as it is spoken: all-digit exchanges zero-padded to the speech
  // width, anything else trimmed and unchanged.
  QString formatExchangeForAudio(const QString& exchange) const;

 private:
  MyExchangePlan plan_;
  StationExchangeConfig config_;
  QString stationCallsign_;
  const DxccManager& dxccManager_;
  int speechWidth_;
};
