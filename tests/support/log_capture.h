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
  // The first line of every event (a context dump counts as one event).
  const QStringList& mainLines() const { return output_->mainLines; }

  // The main lines that contain `text`.
  QStringList linesContaining(const QString& text) const {
    return output_->mainLines.filter(text, Qt::CaseSensitive);
  }
  // The main lines whose message is exactly `message`.
  QStringList linesWithMessage(const QString& message) const {
    return linesContaining(QStringLiteral("msg=\"") + message + u'"');
  }

 private:
  struct Output final : LogOutput {
    void write(LogLevel, const QStringList& eventLines) override {
      lines.append(eventLines);
      mainLines.append(eventLines.value(0));
    }
    void flush() override {}
    QStringList lines;
    QStringList mainLines;
  };
  Output* output_;
};
