#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "common/state_holder.h"
#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestManager;
class DxccManager;

// Why RUN/STOP did nothing: the message shown, and the setting the operator
// has to fill in, so that its input can take the focus.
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

// Whether a run is in progress, as the run controller announces it, and the
// press of RUN/STOP.
class RunButtonCubit : public StateHolder<bool> {
 public:
  // Opens the sound device if it is closed; why it cannot be opened.
  using OpenSoundDevice = std::function<std::optional<QString>()>;

  RunButtonCubit(AppSettings settings, ContestManager& manager, DxccManager& dxccManager,
                 OpenSoundDevice openSoundDevice);

  // Starts a run, or stops the one in progress, when the settings allow a
  // run and, to start, a sound device is open or opens now; otherwise
  // returns why not and changes nothing.
  std::optional<RunRefusal> toggleContestRunning();

  // Absent when the stored settings allow a run; otherwise the first problem.
  std::optional<RunRefusal> checkSettingComplete() const;

 private:
  AppSettings settings_;
  ContestManager& manager_;
  DxccManager& dxccManager_;
  OpenSoundDevice openSoundDevice_;
  Subscription running_;
};
