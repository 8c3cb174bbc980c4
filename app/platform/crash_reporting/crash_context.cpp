/*
 * Collects facts about the machine by asking the operating system at run time, and facts about the
 * program from build-time macros. The two system probes are written once per platform and give an
 * empty optional where the system reports failure; crashDeviceParameters then omits that key.
 * Version, environment and platform name are fixed when the program is built.
 */
#include "crash_reporting/crash_context.h"

#include <QSysInfo>
#include <optional>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr qint64 bytesPerMegabyte = 1024 * 1024;

#ifdef _WIN32

std::optional<qint64> processorCount() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return static_cast<qint64>(info.dwNumberOfProcessors);
}

std::optional<qint64> physicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  // GlobalMemoryStatusEx fails unless the structure's size is set beforehand.
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return std::nullopt;
  return static_cast<qint64>(status.ullTotalPhys);
}

#else

std::optional<qint64> processorCount() {
  // Counts the processors online now, which can be fewer than those installed.
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  if (count <= 0) return std::nullopt;
  return static_cast<qint64>(count);
}

std::optional<qint64> physicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return std::nullopt;
  // Widened before multiplying, so the product does not overflow where long has 32 bits.
  return static_cast<qint64>(pages) * pageSize;
}

#endif

}  // namespace

QMap<QString, QString> crashDeviceParameters() {
  QMap<QString, QString> parameters;
  const QString hostName = QSysInfo::machineHostName();
  if (!hostName.isEmpty()) parameters.insert(QStringLiteral("computerName"), hostName);
  if (const std::optional<qint64> cores = processorCount()) {
    parameters.insert(QStringLiteral("numberOfCores"), QString::number(*cores));
  }
  if (const std::optional<qint64> memory = physicalMemoryBytes()) {
    // Whole megabytes, rounded down: 8589934592 bytes give "8192".
    parameters.insert(QStringLiteral("systemMemoryInMegabytes"),
                      QString::number(*memory / bytesPerMegabyte));
  }
  return parameters;
}

// NDEBUG alone decides the environment, so an optimised build without it counts as development.
QMap<QString, QString> crashApplicationParameters() {
#ifdef NDEBUG
  const QString environment = QStringLiteral("release");
#else
  const QString environment = QStringLiteral("development");
#endif
  return {
      {QStringLiteral("environment"), environment},
      {QStringLiteral("version"), QStringLiteral(VOXTRAIL_VERSION)},
      {QStringLiteral("appName"), QStringLiteral("Voxtrail")},
      {QStringLiteral("buildNumber"), QString::number(VOXTRAIL_BUILD_NUMBER)},
      {QStringLiteral("packageName"), QStringLiteral("com.pilewright.voxtrail")},
  };
}

QString crashApplicationVersion() {
  // The version macro must expand to a string literal, because it is joined to "+" at compile
  // time; the build number is a plain number.
  return QStringLiteral(VOXTRAIL_VERSION "+") + QString::number(VOXTRAIL_BUILD_NUMBER);
}

QString crashPlatformName() {
#ifdef _WIN32
  // The choice is Windows or not: a build for any other target reports "linux".
  return QStringLiteral("windows");
#else
  return QStringLiteral("linux");
#endif
}
