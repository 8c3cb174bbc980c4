#include "logging/log_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSysInfo>
#include <QThread>
#include <QTimeZone>

#include "logging/log_paths.h"

namespace {

QString operatingSystemName() {
#if defined(Q_OS_WIN)
  return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("macos");
#else
  return QSysInfo::kernelType();
#endif
}

QString processorName() {
  const QString cpu = QSysInfo::currentCpuArchitecture();
  if (cpu == u"x86_64") return QStringLiteral("x64");
  if (cpu == u"i386") return QStringLiteral("ia32");
  return cpu;
}

}  // namespace

LogSession& logSession() {
  static LogSession session;
  return session;
}

PlatformFacts PlatformFacts::current() {
  PlatformFacts facts;
  facts.operatingSystem = operatingSystemName();
  facts.operatingSystemVersion = QSysInfo::prettyProductName();
  facts.runtimeVersion = QString::fromLatin1(qVersion()).section(u' ', 0, 0);
  facts.abi = facts.operatingSystem + u'_' + processorName();
  facts.processors = QThread::idealThreadCount();
  facts.locale = QLocale::system().name();
  facts.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
  return facts;
}

QCoro::Task<QStringList> buildSessionHeader(LogLocation location) {
  const PlatformFacts facts = PlatformFacts::current();
  const QStringList lines = {
      QStringLiteral("app=voxtrail version=%1+%2")
          .arg(QStringLiteral(VOXTRAIL_VERSION))
          .arg(VOXTRAIL_BUILD_NUMBER),
      kRuntimeVersionKey + u'=' + facts.runtimeVersion,
      QStringLiteral("os=%1 %2").arg(facts.operatingSystem, facts.operatingSystemVersion),
      QStringLiteral("arch=") + facts.abi,
      QStringLiteral("processors=%1").arg(facts.processors),
      QStringLiteral("locale=") + facts.locale,
      QStringLiteral("tz=") + facts.timeZone,
      QStringLiteral("exe=") + redactPath(QCoreApplication::applicationFilePath()),
      QStringLiteral("cwd=") + redactPath(QDir::currentPath()),
      QStringLiteral("log_dir=%1 fallback_index=%2")
          .arg(redactPath(location.path))
          .arg(location.fallbackIndex),
  };
  LogSession& session = logSession();
  session.headerLines = lines;
  session.currentLocation = location;
  co_return lines;
}
