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
// told about it (lines separated by "\n"), if anything.
struct AppReady {
  std::shared_ptr<SettingsStore> prefs;
  std::optional<QString> startupWarning;
  friend bool operator==(const AppReady&, const AppReady&) = default;
};

// Start-up failed with this error text.
struct AppFailed {
  QString message;
  friend bool operator==(const AppFailed&, const AppFailed&) = default;
};

using AppState = std::variant<AppLoading, AppReady, AppFailed>;
