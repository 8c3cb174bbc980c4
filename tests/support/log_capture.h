#pragma once

#include <QStringList>
#include <memory>

#include "logging/app_logger.h"

// Routes the global logger into memory for the lifetime of the object, then
// puts a console logger back.
class LogCapture {
 public:
  LogCapture() {
    auto output = std::make_unique<Output>();
    output_ = output.get();
    installLogger(AppLogger::fileBacked(std::move(output)));
  }
  ~LogCapture() { installLogger(AppLogger::consoleOnly()); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Every physical line written so far, context dumps included.
  const QStringList& lines() const { return output_->lines; }

  // The lines that contain `text`.
  QStringList linesContaining(const QString& text) const {
    return output_->lines.filter(text, Qt::CaseSensitive);
  }

 private:
  struct Output final : LogOutput {
    void write(LogLevel, const QStringList& eventLines) override { lines.append(eventLines); }
    void flush() override {}
    QStringList lines;
  };
  Output* output_;
};
