#pragma once

#include <QString>
#include <optional>

#include "settings/app_settings.h"

class ContestDefinition;
class DxccManager;
class StationExchangeConfig;

// Why a run cannot start: the message the operator is shown, and the setting
// he has to fill in, so that its input can take the focus.
struct RunRefusal {
  enum class Input { stationCallsign, duration, stationExchange, soundDevice };

  QString message;
  Input input;
  // The exchange field concerned, for Input::stationExchange.
  QString fieldId;
  // What more there is to say, such as why the sound device cannot be opened.
  QString detail;

  friend bool operator==(const RunRefusal&, const RunRefusal&) = default;
};

// Absent when a run of `contest` may start with these settings; otherwise the
// first problem, checked in this order: no station callsign, no duration, the
// exchange values' first problem for the station (Please set ...).
std::optional<RunRefusal> runSettingsRefusal(const QString& stationCallsign, int durationMinutes,
                                             const ContestDefinition& contest,
                                             const StationExchangeConfig& exchangeConfig,
                                             const DxccManager& dxccManager);

// The same for the run the stored settings describe.
std::optional<RunRefusal> runSettingsRefusal(const AppSettings& settings,
                                             const DxccManager& dxccManager);
