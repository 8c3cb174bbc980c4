#pragma once

#include <QString>

#include "logging/app_logger.h"

// Writes each line of an event to standard output.
class ConsoleLogOutput final : public LogOutput {
 public:
  void write(LogLevel level, const QStringList& lines) override;
  void flush() override;
};

// Writes one line to standard error, bypassing the logger and Qt's message
// handler: for reports about logging itself, which must not loop back into it.
void printToStandardError(const QString& line);
