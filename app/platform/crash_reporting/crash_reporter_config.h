#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// Where crash reports are filed and the access token that files them. Nobody
// ships the file: without it the crash reporter stays off.
struct CrashReporterConfig {
  // The issue tracker's API.
  QUrl endpoint = QUrl(QStringLiteral("https://api.github.com"));
  // None turns crash reporting off.
  std::optional<QString> token;
};

// "crash_reporter.json" in the application-support folder; absent when that
// folder cannot be looked up.
std::optional<QString> crashReporterConfigPath();

// The configuration in the JSON file at `path`: {"endpoint": ..., "token": ...},
// the endpoint optional. A missing file gives no token. So, with a warning, does
// a file that group or others may read, one that is not such an object with a
// non-empty token, and one whose endpoint is neither an HTTPS address nor a
// plain HTTP address on a loopback host. The token is never logged.
CrashReporterConfig readCrashReporterConfig(const QString& path);

// The configuration in crashReporterConfigPath().
CrashReporterConfig loadCrashReporterConfig();
