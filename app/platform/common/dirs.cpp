#include "common/dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString organisationName = QStringLiteral("com.pilewright");
const QString applicationName = QStringLiteral("voxtrail");

// QStandardPaths derives an application's own folders from the names the
// running process carries; the data folder belongs to this program whatever
// the process (the program, a test, a tool) is called.
QString applicationSupportLocation() {
  const QString previousOrganisation = QCoreApplication::organizationName();
  const QString previousApplication = QCoreApplication::applicationName();
  QCoreApplication::setOrganizationName(organisationName);
  QCoreApplication::setApplicationName(applicationName);
  const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QCoreApplication::setOrganizationName(previousOrganisation);
  QCoreApplication::setApplicationName(previousApplication);
  return location;
}

bool writeAndDeleteProbe(const QString& folder) {
  QFile probe(folder + QStringLiteral("/.write_probe"));
  if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const bool written = probe.write("ok") == 2 && probe.flush();
  probe.close();
  const bool removed = probe.remove();
  return written && removed;
}

}  // namespace

std::optional<QString> applicationSupportPath() {
  const QString support = applicationSupportLocation();
  if (support.isEmpty()) return std::nullopt;
  return support;
}

std::optional<QString> temporaryPath() {
  const QString temporary = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  if (temporary.isEmpty()) return std::nullopt;
  return temporary;
}

QCoro::Task<QStringList> appDataRoots() {
  QStringList roots;
  if (const std::optional<QString> support = applicationSupportPath()) {
    QDir().mkpath(*support);
    roots.append(*support);
  }
  if (const std::optional<QString> temporary = temporaryPath()) roots.append(*temporary);
  roots.append(QCoreApplication::applicationDirPath());
  co_return roots;
}

QCoro::Task<std::optional<QString>> documentsPath() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) co_return std::nullopt;
  co_return documents;
}

QCoro::Task<std::optional<WritableDirectory>> prepareDirectory(QString path) {
  if (!QFileInfo(path).isDir() && !QDir().mkpath(path)) co_return std::nullopt;
  if (!writeAndDeleteProbe(path)) co_return std::nullopt;
  co_return WritableDirectory{path};
}
