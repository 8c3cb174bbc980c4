#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "logging/log_level.h"
#include "logging/log_value.h"

// Where formatted log lines go (the log file writer implements it).
class LogOutput {
 public:
  virtual ~LogOutput() = default;
  // One event: its level and its formatted physical lines.
  virtual void write(LogLevel level, const QStringList& lines) = 0;
  // Writes out what is buffered and closes the output; never throws.
  virtual void flush() = 0;
};

using LogClock = std::function<std::chrono::system_clock::time_point()>;

// The application logger: levelled, tagged lines with named fields, paths
// redacted, and on a file-backed logger a dump of the recent context after
// every error.
class AppLogger {
 public:
  ~AppLogger();

  // Threshold info; lines go to standard output.
  static std::unique_ptr<AppLogger> consoleOnly();
  // Threshold info; lines go to `file` and to a ring buffer of the last 200 events.
  static std::unique_ptr<AppLogger> fileBacked(std::unique_ptr<LogOutput> file);

  void debug(const QString& message, const QString& tag);
  void info(const QString& message, const QString& tag, const LogFields& fields = {});
  void warn(const QString& message, const QString& tag,
            const std::optional<QString>& error = std::nullopt, const LogFields& fields = {},
            const std::optional<QString>& stackTrace = std::nullopt);
  void error(const QString& message, const QString& tag,
             const std::optional<QString>& error = std::nullopt, const LogFields& fields = {},
             const std::optional<QString>& stackTrace = std::nullopt);
  void fatal(const QString& message, const QString& tag,
             const std::optional<QString>& error = std::nullopt, const LogFields& fields = {},
             const std::optional<QString>& stackTrace = std::nullopt);

  // Threshold trace when true, info when false.
  void setVerbose(bool verbose);
  // Writes out and closes the file output; never throws.
  void flush();

  // The clock that stamps events; the system clock unless replaced (tests).
  void setClock(LogClock clock);

 private:
  struct Impl;
  explicit AppLogger(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The global logger: console-only until `installLogger` replaces it.
AppLogger& log();
void installLogger(std::unique_ptr<AppLogger> logger);

// The message handler `main` installs with qInstallMessageHandler: console
// prints (qDebug, qInfo, qWarning, qCritical) inside the application become
// debug lines of the global logger under the tag "stdout".
QtMessageHandler appQtMessageHandler();
