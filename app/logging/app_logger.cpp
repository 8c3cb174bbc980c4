#include "logging/app_logger.h"

#include <cstdio>

// Provisional minimal logger so the rest of the tree links; replaced by the
// full formatter, redaction and context dump.
struct AppLogger::Impl {
  bool verbose = false;
  LogClock clock = [] { return std::chrono::system_clock::now(); };
};

AppLogger::AppLogger(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AppLogger::~AppLogger() = default;

std::unique_ptr<AppLogger> AppLogger::consoleOnly() {
  return std::unique_ptr<AppLogger>(new AppLogger(std::make_unique<Impl>()));
}

std::unique_ptr<AppLogger> AppLogger::fileBacked(std::unique_ptr<LogOutput>) { return consoleOnly(); }

namespace {
void print(const char* level, const QString& tag, const QString& message) {
  std::printf("%s %s %s\n", level, tag.toUtf8().constData(), message.toUtf8().constData());
}
}  // namespace

void AppLogger::debug(const QString& message, const QString& tag) {
  if (impl_->verbose) print("DEBUG", tag, message);
}
void AppLogger::info(const QString& message, const QString& tag, const LogFields&) {
  print("INFO", tag, message);
}
void AppLogger::warn(const QString& message, const QString& tag, const std::optional<QString>&,
                     const LogFields&, const std::optional<QString>&) {
  print("WARN", tag, message);
}
void AppLogger::error(const QString& message, const QString& tag, const std::optional<QString>&,
                      const LogFields&, const std::optional<QString>&) {
  print("ERROR", tag, message);
}
void AppLogger::fatal(const QString& message, const std::optional<QString>&,
                      const std::optional<QString>&, const QString& tag) {
  print("FATAL", tag, message);
}
void AppLogger::setVerbose(bool verbose) { impl_->verbose = verbose; }
void AppLogger::flush() {}
void AppLogger::setClock(LogClock clock) { impl_->clock = std::move(clock); }

namespace {
std::unique_ptr<AppLogger>& globalLogger() {
  static std::unique_ptr<AppLogger> logger;
  return logger;
}
}  // namespace

AppLogger& log() {
  auto& logger = globalLogger();
  if (!logger) logger = AppLogger::consoleOnly();
  return *logger;
}

void installLogger(std::unique_ptr<AppLogger> logger) { globalLogger() = std::move(logger); }
