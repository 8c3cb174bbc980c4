#include "crash_reporting/crash_log.h"

#include "crash_reporting/crash_payload.h"
#include "logging/app_logger.h"

namespace {

LogValue mapOf(const QMap<QString, QString>& parameters) {
  LogValue::Map entries;
  for (auto entry = parameters.cbegin(); entry != parameters.cend(); ++entry) {
    entries.emplace_back(entry.key(), entry.value());
  }
  return LogValue::map(std::move(entries));
}

}  // namespace

void logCrashReport(const CrashReport& report) {
  log().error(QStringLiteral("Unhandled error"), QStringLiteral("crash"), report.errorText,
              {{QStringLiteral("error_type"), report.errorType},
               {QStringLiteral("platform"), QStringLiteral("PlatformType.") + report.platform},
               {QStringLiteral("device"), mapOf(safeDeviceParameters(report.deviceParameters))},
               {QStringLiteral("application"), mapOf(report.applicationParameters)}},
              report.stackTrace);
}
