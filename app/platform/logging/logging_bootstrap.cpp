#include "logging/logging_bootstrap.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

#include "common/dirs.h"
#include "logging/app_logger.h"
#include "logging/boot_trace.h"
#include "logging/directory_facts.h"
#include "logging/log_file_writer.h"
#include "logging/log_paths.h"
#include "logging/log_session.h"

namespace {

const QString kEnvTag = QStringLiteral("env");
// The program's data folder, which holds the logic module (app.so, app.dll).
const QString kModuleFolder = QStringLiteral("data");

QString headerBlock(const QStringList& lines) {
  QStringList prefixed;
  for (const QString& line : lines) prefixed.append(QStringLiteral("# ") + line);
  return prefixed.join(u'\n');
}

QCoro::Task<> logLocation(LogLocation location) {
  log().info(QStringLiteral("log directory resolved"), QStringLiteral("boot"),
             {{QStringLiteral("log_dir"), redactPath(location.path)},
              {QStringLiteral("fallback_index"), location.fallbackIndex},
              {QStringLiteral("mode"), QStringLiteral("release")}});
  co_return;
}

QCoro::Task<> logPlatform() {
  const PlatformFacts facts = PlatformFacts::current();
  log().info(QStringLiteral("platform snapshot"), QStringLiteral("boot"),
             {{QStringLiteral("os"), facts.operatingSystem},
              {QStringLiteral("os_version"), facts.operatingSystemVersion},
              {kRuntimeVersionKey, facts.runtimeVersion},
              {QStringLiteral("locale"), facts.locale},
              {QStringLiteral("processors"), facts.processors}});
  co_return;
}

}  // namespace

QCoro::Task<> bootstrapLogging(Scheduler& scheduler) {
  const LogLocation location = co_await resolveLogDirectory();
  const QStringList header = co_await buildSessionHeader(location);
  installLogger(AppLogger::fileBacked(
      std::make_unique<LogFileWriter>(location.path, headerBlock(header), scheduler)));

  // A named action: g++ 12 destroys a temporary argument of a co_awaited call twice.
  const auto logReady = [location] { return logLocation(location); };
  co_await boot().step(QStringLiteral("log_ready"), logReady);
  co_await boot().step(QStringLiteral("platform"), logPlatform);
  co_await boot().step(QStringLiteral("runtime_env_probe"), probeRuntimeEnvironment);
  co_await boot().step(QStringLiteral("storage_probe"), probeStorageRoots);
}

void flushLogs() {
  log().flush();
}

QStringList runtimeLibraries(const QString& programFolder) {
  QStringList libraries;
  for (const QString& subfolder : {QString(), kModuleFolder}) {
    const QDir folder(QDir(programFolder).filePath(subfolder));
    const QString prefix = subfolder.isEmpty() ? QString() : subfolder + u'/';
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
      const QString lower = name.toLower();
      if (lower.endsWith(u".dll") || lower.endsWith(u".so") || lower.endsWith(u".dylib")) {
        libraries.append(prefix + lower);
      }
    }
  }
  std::sort(libraries.begin(), libraries.end());
  return libraries;
}

QCoro::Task<> probeRuntimeEnvironment() {
  const QDir folder(QCoreApplication::applicationDirPath());
  if (!folder.exists()) co_return;
  const QStringList libraries = runtimeLibraries(folder.path());
  log().info(QStringLiteral("runtime environment probe"), kEnvTag,
             {{QStringLiteral("exe_dir"), redactPath(folder.path())},
              {QStringLiteral("library_count"), static_cast<qint64>(libraries.size())},
              {QStringLiteral("libraries"), libraries.join(u',')}});
}

QCoro::Task<> probeStorageRoots() {
  LogValue::List roots;
  if (const std::optional<QString> documents = co_await documentsPath()) {
    roots.push_back(LogValue::map(describeDirectory(*documents)));
  }
  const QStringList dataRoots = co_await appDataRoots();
  for (const QString& root : dataRoots) {
    roots.push_back(LogValue::map(describeDirectory(root)));
  }
  log().info(QStringLiteral("storage probe"), kEnvTag,
             {{QStringLiteral("roots"), LogValue::list(std::move(roots))}});
}
