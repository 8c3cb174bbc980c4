#pragma once

#include <QString>
#include <optional>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestManager;
class DxccManager;

// Why RUN/STOP did nothing: the message shown, and the setting the operator
// has to fill in, so that its input can take the focus.
struct RunRefusal {
  enum class Input { stationCallsign, duration, stationExchange };

  QString message;
  Input input;
  // The exchange field concerned, for Input::stationExchange.
  QString fieldId;

  friend bool operator==(const RunRefusal&, const RunRefusal&) = default;
};

// Whether a run is in progress, as the run controller announces it, and the
// press of RUN/STOP.
class RunButtonCubit : public StateHolder<bool> {
 public:
  RunButtonCubit(AppSettings settings, ContestManager& manager, DxccManager& dxccManager);

  // Starts a run, or stops the one in progress, when the settings allow a
  // run; otherwise returns why not and changes nothing.
  std::optional<RunRefusal> toggleContestRunning();

  // Absent when the stored settings allow a run; otherwise the first problem.
  std::optional<RunRefusal> checkSettingComplete() const;

 private:
  AppSettings settings_;
  ContestManager& manager_;
  DxccManager& dxccManager_;
  Subscription running_;
};
