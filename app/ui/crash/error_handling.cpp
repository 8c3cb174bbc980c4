#include "crash/error_handling.h"

#include <cxxabi.h>

#include <QEvent>
#include <QMetaEnum>
#include <QObject>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "async/fire_and_forget.h"
#include "common/error_text.h"
#include "crash/crash_report_mode.h"
#include "crash/crash_reporting.h"
#include "crash_reporting/crash_capture.h"
#include "crash_reporting/crash_context.h"
#include "crash_reporting/crash_record.h"
#include "logging/app_logger.h"
#include "logging/log_session.h"
#include "logging/logging_bootstrap.h"
#include "widgets/save_file_dialog.h"

namespace {

const QString kTag = QStringLiteral("crash");

// The process's crash capture and what it shows its reports with.
struct ErrorHandling {
  std::unique_ptr<QtSaveFileDialog> saveDialog;
  std::unique_ptr<CrashReportMode> mode;
  std::unique_ptr<CrashCapture> capture;
};

std::unique_ptr<ErrorHandling>& errorHandling() {
  // Never destroyed: errors may still come while the program ends.
  static auto* instance = new std::unique_ptr<ErrorHandling>();
  return *instance;
}

QString demangled(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  const QString text = QString::fromUtf8(status == 0 && readable ? readable : name);
  std::free(readable);
  return text;
}

// The name of the type of the exception being handled or held.
QString typeNameOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? demangled(type->name()) : QStringLiteral("unknown");
  }
}

// This machine and this program, as every report carries them.
CrashReport withContext(CrashReport report) {
  QMap<QString, QString> application = crashApplicationParameters();
  // A record of an earlier process keeps the version that crashed.
  application.insert(report.applicationParameters);
  report.applicationParameters = application;
  report.deviceParameters = crashDeviceParameters();
  report.platform = crashPlatformName();
  return report;
}

void capture(const CrashReport& report) {
  if (const auto& handling = errorHandling()) handling->capture->capture(report);
}

// Logs an error that ends the process, leaves its record for the next
// start and writes the log out before the process aborts.
[[noreturn]] void onTerminate() {
  QString type = QStringLiteral("std::terminate");
  QString text = QStringLiteral("terminate called without an active exception");
  if (const std::exception_ptr error = std::current_exception()) {
    type = typeNameOf(error);
    text = errorText(error);
  }
  recordFatalError(type, text);
  log().fatal(QStringLiteral("Unhandled error"), kTag, text,
              {{QStringLiteral("error_type"), type}});
  flushLogs();
  std::abort();
}

void onUncaughtAsyncError(const std::exception_ptr& error) {
  log().fatal(QStringLiteral("Uncaught asynchronous error"), kTag, errorText(error));
  try {
    captureError(error);
  } catch (...) {
    // The hand-over is the last resort; its own failure has nowhere to go.
  }
}

}  // namespace

QCoro::Task<> initErrorHandling(QWidget* window) {
#ifdef NDEBUG
  constexpr bool kShippedBuild = true;
#else
  constexpr bool kShippedBuild = false;
#endif
  const CrashCaptureConfig config =
      kShippedBuild ? CrashCaptureConfig::release() : CrashCaptureConfig::development();
  auto handling = std::make_unique<ErrorHandling>();
  handling->saveDialog = std::make_unique<QtSaveFileDialog>(window);
  CrashReporting reporting = crashReporting(window, kShippedBuild);
  handling->mode =
      std::make_unique<CrashReportMode>(window, reporting.canSendReport, *handling->saveDialog);
  handling->capture = std::make_unique<CrashCapture>(
      config,
      [mode = handling->mode.get()](const CrashReport& report, std::function<void()> confirm) {
        mode->report(report, std::move(confirm));
      },
      std::move(reporting.handlers));
  errorHandling() = std::move(handling);

  setUncaughtAsyncErrorHandler(onUncaughtAsyncError);
  std::set_terminate(onTerminate);
  if (const std::optional<LogLocation> location = logSession().currentLocation) {
    installCrashRecorder(location->path, crashApplicationParameters().value("version"));
  }
  log().info(QStringLiteral("error handling ready"), kTag);
  co_return;
}

void captureError(const std::exception_ptr& error, const std::optional<QString>& toolkitDetails) {
  CrashReport report;
  report.errorType = typeNameOf(error);
  report.errorText = errorText(error);
  report.caughtAt = QDateTime::currentDateTimeUtc();
  report.toolkitDetails = toolkitDetails;
  capture(withContext(std::move(report)));
}

void captureEscapedEventError(QObject* receiver, QEvent* event) {
  const char* eventName = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
  const QString details =
      QStringLiteral("An exception escaped the handling of a %1 event by %2 \"%3\".")
          .arg(eventName ? QString::fromLatin1(eventName) : QString::number(event->type()),
               QString::fromLatin1(receiver->metaObject()->className()), receiver->objectName());
  captureError(std::current_exception(), details);
}

void showUnseenCrashRecord() {
  const std::optional<LogLocation> location = logSession().currentLocation;
  if (!location) return;
  if (std::optional<CrashReport> report = takeUnseenCrashRecord(location->path)) {
    capture(withContext(std::move(*report)));
  }
}
