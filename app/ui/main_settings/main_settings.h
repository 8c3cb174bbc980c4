#pragma once

#include <QScrollArea>
#include <functional>
#include <memory>

#include "common/subscription.h"
#include "settings/app_settings.h"

class ContestManager;
class ContestSettingCubit;
class ContestSettings;
class DiagnosticsSetting;
class DxccManager;
class MainSettingsCubit;
class OptionsSetting;
class SaveFileDialog;
class Scheduler;
class SoundOutput;
class StationSettings;

struct MainSettingsServices {
  AppSettings settings;
  ContestManager& manager;
  DxccManager& dxccManager;
  Scheduler& scheduler;
  SoundOutput* soundOutput;           // the output device to choose; none offers no choice
  SaveFileDialog& saveDialog;         // where "Export logs" asks for the archive's path
  std::function<void()> openHistory;  // "Review past sessions"
  std::function<void()> openCopyingStatistics;
  // After the key bindings dialog stored new bindings.
  std::function<void()> keyBindingsSaved;
};

// The next run's settings: the Contest, Station, Options and Diagnostics
// cards in a scrollable column. While a run is in progress the column takes
// no keyboard focus and only "Review past sessions" and the diagnostics stay
// usable, with the mouse.
class MainSettings : public QScrollArea {
 public:
  explicit MainSettings(MainSettingsServices services, QWidget* parent = nullptr);
  ~MainSettings() override;

  // Puts the keyboard focus on the input that holds a value RUN needs.
  void focusStationCallsign();
  void focusDuration();
  void focusStationExchange(const QString& fieldId);
  // Shows the contest, mode and difficulty stored now (written elsewhere,
  // e.g. when a replay is chosen).
  void followStoredSettings();

  MainSettingsCubit& cubit() const { return *cubit_; }
  ContestSettingCubit& contestCubit() const { return *contestCubit_; }
  StationSettings& station() const { return *station_; }
  OptionsSetting& options() const { return *options_; }

 private:
  void applyLock(bool locked);
  // While locked, takes every control of the column out of the focus chain.
  void applyFocusLock();
  // Tab follows the controls as they are laid out, also after the station
  // card made its exchange inputs afresh.
  void orderTabsAsLaidOut();
  void followRemadeInputs();
  void focusInput(QWidget* input);

  std::unique_ptr<MainSettingsCubit> cubit_;
  std::unique_ptr<ContestSettingCubit> contestCubit_;
  ContestSettings* contest_;
  StationSettings* station_;
  OptionsSetting* options_;
  DiagnosticsSetting* diagnostics_;
  Subscription locked_;
};
