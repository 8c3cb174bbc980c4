#pragma once

#include <QStringList>
#include <memory>

#include "logging/app_logger.h"

// Replaces the global logger by one that keeps the main line of every event,
// and puts the console logger back afterwards.
class CapturedLog {
 public:
  CapturedLog() { installLogger(AppLogger::fileBacked(std::make_unique<Output>(lines_))); }
  ~CapturedLog() { installLogger(AppLogger::consoleOnly()); }

  CapturedLog(const CapturedLog&) = delete;
  CapturedLog& operator=(const CapturedLog&) = delete;

  // The main lines whose message is `message`.
  QStringList linesWithMessage(const QString& message) const {
    const QString marker = QStringLiteral("msg=\"") + message + u'"';
    QStringList matching;
    for (const QString& line : *lines_) {
      if (line.contains(marker)) matching.append(line);
    }
    return matching;
  }

 private:
  class Output : public LogOutput {
   public:
    explicit Output(std::shared_ptr<QStringList> lines) : lines_(std::move(lines)) {}
    void write(LogLevel, const QStringList& lines) override { lines_->append(lines.value(0)); }
    void flush() override {}

   private:
    std::shared_ptr<QStringList> lines_;
  };

  std::shared_ptr<QStringList> lines_ = std::make_shared<QStringList>();
};
