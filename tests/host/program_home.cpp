#include "host/program_home.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

ProgramHome::ProgramHome() {
  QDir().mkpath(filePath(QStringLiteral("tmp")));
  QDir().mkpath(filePath(QStringLiteral("runtime")));
  QFile::setPermissions(filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString ProgramHome::readLog() const {
  QFile file(latestLog());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QProcessEnvironment ProgramHome::environment(
    const QList<std::pair<QString, QString>>& extra) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), path());
  environment.insert(QStringLiteral("XDG_DATA_HOME"), filePath(QStringLiteral("data")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), filePath(QStringLiteral("config")));
  environment.insert(QStringLiteral("XDG_CACHE_HOME"), filePath(QStringLiteral("cache")));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), filePath(QStringLiteral("runtime")));
  environment.insert(QStringLiteral("TMPDIR"), filePath(QStringLiteral("tmp")));
  environment.insert(QStringLiteral("VOXTRAIL_DISABLE_AUDIO"), QStringLiteral("1"));
  for (const auto& [name, value] : extra) environment.insert(name, value);
  return environment;
}

std::optional<QDateTime> loggedAt(const QString& log, const QString& message) {
  static const QRegularExpression line(QStringLiteral(R"re(^(\S+) .* msg="([^"]*)")re"),
                                       QRegularExpression::MultilineOption);
  for (const QRegularExpressionMatch& match : line.globalMatch(log)) {
    if (match.captured(2) != message) continue;
    const QDateTime time = QDateTime::fromString(match.captured(1), Qt::ISODateWithMs);
    if (time.isValid()) return time;
  }
  return std::nullopt;
}
