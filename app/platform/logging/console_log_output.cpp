/*
 * Writes lines as UTF-8 to the standard streams and flushes after each event or report, so nothing
 * waits in the stream buffer.
 */
#include "logging/console_log_output.h"

#include <QByteArray>
#include <cstdio>

namespace {

void printLine(std::FILE* stream, const QString& line) {
  // The line break is added first so one fwrite carries both.
  const QByteArray bytes = line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

}  // namespace

void ConsoleLogOutput::write(LogLevel, const QStringList& lines) {
  for (const QString& line : lines) {
    printLine(stdout, line);
  }
  std::fflush(stdout);
}

void ConsoleLogOutput::flush() {
  std::fflush(stdout);
}

void printToStandardError(const QString& line) {
  printLine(stderr, line);
  std::fflush(stderr);
}
