/*
 * Filters events by level, redacts their paths, formats them and passes the lines to an output,
 * keeping recent events in memory when the logger is file-backed. An error or fatal event is
 * logged first and then followed by a dump of that memory. Failures on the way are reported on
 * standard error instead of reaching the caller. A single global logger serves the program, and
 * the Qt message handler feeds console prints into it, with a flag that stops a print made during
 * logging from looping back.
 */
#include "logging/app_logger.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <deque>
#include <exception>
#include <type_traits>
#include <variant>

#include "logging/app_log_printer.h"
#include "logging/console_log_output.h"
#include "logging/log_paths.h"

namespace {

// Counted in events, not lines, so an event with a long stack trace still takes one place.
constexpr std::size_t memoryCapacity = 200;

// Rebuilds lists and maps element by element so that strings at every depth are redacted. Map keys
// are copied unchanged, and values that are not text or containers are returned as they are.
LogValue redactValue(const LogValue& value) {
  return std::visit(
      [&value](const auto& content) -> LogValue {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, QString>) {
          return redactPath(content);
        } else if constexpr (std::is_same_v<T, LogValue::List>) {
          LogValue::List redacted;
          redacted.reserve(content.size());
          for (const LogValue& element : content) {
            redacted.push_back(redactValue(element));
          }
          return LogValue::list(std::move(redacted));
        } else if constexpr (std::is_same_v<T, LogValue::Map>) {
          LogValue::Map redacted;
          redacted.reserve(content.size());
          for (const auto& [key, entry] : content) {
            redacted.emplace_back(key, redactValue(entry));
          }
          return LogValue::map(std::move(redacted));
        } else {
          return value;
        }
      },
      value.storage());
}

LogFields redactFields(const LogFields& fields) {
  LogFields redacted;
  redacted.reserve(fields.size());
  for (const auto& [key, value] : fields) {
    redacted.emplace_back(key, redactValue(value));
  }
  return redacted;
}

// Error texts and stack traces may name several files: every home path goes.
std::optional<QString> redactDocument(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return redactText(*text);
}

// Building the text or printing it may throw too. An exception leaving this noexcept function
// would end the program, so it is dropped here.
void reportFailure(const char* what, const QString& reason) noexcept {
  try {
    printToStandardError(QLatin1String(what) + QStringLiteral(": ") + reason);
  } catch (...) {
  }
}

// Logging must never fail its caller: whatever goes wrong is reported on the
// console and the event is lost.
template <typename Action>
void runReportingFailure(const char* what, Action action) noexcept {
  try {
    action();
  } catch (const std::exception& failure) {
    reportFailure(what, QString::fromLocal8Bit(failure.what()));
  } catch (...) {
    reportFailure(what, QStringLiteral("unknown error"));
  }
}

}  // namespace

struct AppLogger::Impl {
  std::unique_ptr<LogOutput> output;
  // The recent formatted events of a file-backed logger, oldest first.
  std::optional<std::deque<QStringList>> memory;
  LogLevel threshold = LogLevel::info;
  LogClock clock = [] { return std::chrono::system_clock::now(); };
  AppLogPrinter printer;

  // Levels below the threshold return before any redaction or formatting is done. Redaction comes
  // before formatting, so the output and the memory both receive redacted text.
  void log(LogLevel level, const QString& message, const QString& tag,
           const std::optional<QString>& error, const LogFields& fields,
           const std::optional<QString>& stackTrace) noexcept {
    if (level < threshold) {
      return;
    }
    runReportingFailure("log event lost", [&] {
      const LogEvent event{level, LogMessage{tag, redactPath(message), redactFields(fields)},
                           redactDocument(error), redactDocument(stackTrace), clock()};
      const QStringList lines = printer.log(event);
      // Guarded on its own so that an event the output rejects still enters the memory and can
      // appear in a later context dump.
      runReportingFailure("log output failed", [&] { output->write(level, lines); });
      if (memory) {
        memory->push_back(lines);
        // One event is added per call, so removing one is enough: the 201st event pushes out the
        // first.
        if (memory->size() > memoryCapacity) {
          memory->pop_front();
        }
      }
    });
  }

  // Repeats the buffered events after an error, written at once and unfiltered.
  void dumpContext() noexcept {
    // A console-only logger has no memory and therefore never dumps. On a file-backed one, the
    // error that caused the dump has normally been stored just before and is its last entry.
    if (!memory || memory->empty()) {
      return;
    }
    runReportingFailure("log context dump failed", [&] {
      QStringList lines{QStringLiteral("--- CONTEXT DUMP (%1 entries) ---").arg(memory->size())};
      for (const QStringList& event : *memory) {
        lines.append(event);
      }
      lines.append(QStringLiteral("--- END CONTEXT DUMP ---"));
      // The fatal level makes LogFileWriter write its buffer at once instead of waiting for its
      // timer.
      output->write(LogLevel::fatal, lines);
    });
    // Cleared even when the dump failed. After two errors in a row, the second dump holds just
    // what was logged since the first.
    memory->clear();
  }
};

AppLogger::AppLogger(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
AppLogger::~AppLogger() = default;

std::unique_ptr<AppLogger> AppLogger::consoleOnly() {
  auto impl = std::make_unique<Impl>();
  impl->output = std::make_unique<ConsoleLogOutput>();
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<AppLogger>(new AppLogger(std::move(impl)));
}

std::unique_ptr<AppLogger> AppLogger::fileBacked(std::unique_ptr<LogOutput> file) {
  auto impl = std::make_unique<Impl>();
  impl->output = std::move(file);
  // Creating the empty deque is what switches the context memory on; log and dumpContext both test
  // for its presence.
  impl->memory.emplace();
  return std::unique_ptr<AppLogger>(new AppLogger(std::move(impl)));
}

void AppLogger::debug(const QString& message, const QString& tag) {
  impl_->log(LogLevel::debug, message, tag, std::nullopt, {}, std::nullopt);
}

void AppLogger::info(const QString& message, const QString& tag, const LogFields& fields) {
  impl_->log(LogLevel::info, message, tag, std::nullopt, fields, std::nullopt);
}

void AppLogger::warn(const QString& message, const QString& tag,
                     const std::optional<QString>& error, const LogFields& fields,
                     const std::optional<QString>& stackTrace) {
  impl_->log(LogLevel::warning, message, tag, error, fields, stackTrace);
}

void AppLogger::error(const QString& message, const QString& tag,
                      const std::optional<QString>& error, const LogFields& fields,
                      const std::optional<QString>& stackTrace) {
  impl_->log(LogLevel::error, message, tag, error, fields, stackTrace);
  impl_->dumpContext();
}

void AppLogger::fatal(const QString& message, const QString& tag,
                      const std::optional<QString>& error, const LogFields& fields,
                      const std::optional<QString>& stackTrace) {
  impl_->log(LogLevel::fatal, message, tag, error, fields, stackTrace);
  impl_->dumpContext();
}

void AppLogger::setVerbose(bool verbose) {
  // Set before the message below, which has level info and so passes under either threshold.
  impl_->threshold = verbose ? LogLevel::trace : LogLevel::info;
  info(QStringLiteral("log level updated"), QStringLiteral("boot"),
       {{QStringLiteral("verbose"), verbose},
        {QStringLiteral("level"), verbose ? QStringLiteral("trace") : QStringLiteral("info")}});
}

void AppLogger::flush() {
  try {
    impl_->output->flush();
  } catch (...) {
  }
}

// An empty clock would throw when an event is stamped, and that event would be reported as lost.
void AppLogger::setClock(LogClock clock) {
  impl_->clock = std::move(clock);
}

namespace {

// A local static is built on first use, so code that logs during static initialisation still finds
// it ready.
std::unique_ptr<AppLogger>& globalLogger() {
  static std::unique_ptr<AppLogger> logger;
  return logger;
}

}  // namespace

// The returned reference is valid until installLogger replaces the logger, so fetch it anew for
// each use rather than storing it.
AppLogger& log() {
  auto& logger = globalLogger();
  if (!logger) {
    logger = AppLogger::consoleOnly();
  }
  return *logger;
}

// Destroys the previous logger together with its output and its context memory; references to it
// obtained from log() dangle afterwards.
void installLogger(std::unique_ptr<AppLogger> logger) {
  globalLogger() = std::move(logger);
}

namespace {

// Set while a redirected print is being logged: a print made meanwhile (by an
// output, say) goes to the real console instead of looping back.
bool printBeingLogged = false;

// Before the application object exists there is no thread to compare with, and the calling thread
// is accepted.
bool onApplicationThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application == nullptr || QThread::currentThread() == application->thread();
}

void redirectConsolePrint(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  // The logger belongs to the UI thread, and a fatal message aborts right after
  // this returns: both go straight to the console.
  if (printBeingLogged || type == QtFatalMsg || !onApplicationThread()) {
    printToStandardError(qFormatLogMessage(type, context, text));
    return;
  }
  printBeingLogged = true;
  // The guard clears the flag on every way out, an exception included; a flag left set would send
  // all later prints to the console.
  const auto reset = qScopeGuard([] { printBeingLogged = false; });
  // Whatever the print's own severity, it is logged as debug, so it is dropped at the default info
  // threshold and appears after setVerbose(true).
  log().debug(text, QStringLiteral("stdout"));
}

}  // namespace

// The handler looks up log() at each print, so a logger installed later takes over without
// installing the handler again.
QtMessageHandler appQtMessageHandler() {
  return redirectConsolePrint;
}
