#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "logging/log_level.h"
#include "logging/log_value.h"

// "2025-03-07T21:05:09.042Z": milliseconds always, microseconds only when
// they are not zero.
QString utcTimestamp(std::chrono::system_clock::time_point time);

// What a log call hands to the printer; message and fields are already redacted.
struct LogMessage {
  QString tag;
  QString message;
  LogFields fields;
};

struct LogEvent {
  LogLevel level = LogLevel::info;
  LogMessage message;
  std::optional<QString> error;
  std::optional<QString> stackTrace;
  std::chrono::system_clock::time_point time;
};

// Formats one event into the lines of the log: the main line (UTC time, level,
// tag, message, fields), then the error and the stack trace lines, if any.
class AppLogPrinter {
 public:
  QStringList log(const LogEvent& event) const;
};
