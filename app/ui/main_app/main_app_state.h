#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <variant>

class SettingsStore;

// Start-up has not finished.
struct AppLoading {
  friend bool operator==(const AppLoading&, const AppLoading&) = default;
};

// Start-up finished: the opened settings, and what the operator should be
// told about the history database and the callsign lookups (lines separated
// by "\n"), about the settings file and about the sound device (why it could
// not be opened), if anything.
struct AppReady {
  std::shared_ptr<SettingsStore> prefs;
  std::optional<QString> startupWarning;
  std::optional<QString> settingsWarning;
  std::optional<QString> soundDeviceFailure;
  friend bool operator==(const AppReady&, const AppReady&) = default;
};

// Start-up failed with this error text.
struct AppFailed {
  QString message;
  friend bool operator==(const AppFailed&, const AppFailed&) = default;
};

using AppState = std::variant<AppLoading, AppReady, AppFailed>;
