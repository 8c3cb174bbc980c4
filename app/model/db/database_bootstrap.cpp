#include "db/database_bootstrap.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <filesystem>

#include "common/dirs.h"
#include "common/filesystem_path.h"
#include "logging/app_logger.h"
#include "logging/directory_facts.h"

namespace {

const QString tag = QStringLiteral("db");
const QString databaseFileName = QStringLiteral("voxtrail_database.sqlite");
const QString legacyFolder = QStringLiteral("voxtrail/db");

struct Migration {
  std::optional<QString> from;
  std::optional<QString> error;
};

void copyFile(const QString& from, const QString& to) {
  std::filesystem::copy_file(toFilesystemPath(from), toFilesystemPath(to),
                             std::filesystem::copy_options::overwrite_existing);
}

// Copies `legacy` and its journal files to `path` all or nothing: each file
// is copied under a temporary name and renamed into place, the main file
// last, and a failure removes what was copied, so that a later start finds
// no database at `path` and tries again.
void copyDatabase(const QString& legacy, const QString& path) {
  QStringList suffixes;
  for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
    if (QFileInfo::exists(legacy + suffix)) suffixes.append(suffix);
  }
  suffixes.append(QString());
  const QString partial = QStringLiteral(".partial");
  QStringList placed;
  try {
    for (const QString& suffix : suffixes) {
      copyFile(legacy + suffix, path + suffix + partial);
      std::filesystem::rename(toFilesystemPath(path + suffix + partial),
                              toFilesystemPath(path + suffix));
      placed.append(path + suffix);
    }
  } catch (const std::filesystem::filesystem_error&) {
    std::error_code ignored;
    for (const QString& suffix : suffixes) {
      std::filesystem::remove(toFilesystemPath(path + suffix + partial), ignored);
    }
    for (const QString& file : placed) std::filesystem::remove(toFilesystemPath(file), ignored);
    throw;
  }
}

QString messageOf(const std::filesystem::filesystem_error& error) {
  const QString systemMessage = QString::fromStdString(error.code().message());
  return systemMessage.isEmpty() ? QString::fromLocal8Bit(error.what()) : systemMessage;
}

// Copies the database of an older install, with its journal files, when the
// new place has none yet. The legacy files stay where they are.
QCoro::Task<Migration> migrateLegacyDatabase(QString path,
                                             DatabaseBootstrapper::DocumentsProvider documents) {
  if (QFileInfo::exists(path)) co_return Migration{};
  const std::optional<QString> documentsFolder = co_await documents();
  if (!documentsFolder) co_return Migration{};
  const QString legacy = *documentsFolder + u'/' + legacyFolder + u'/' + databaseFileName;
  if (!QFileInfo::exists(legacy)) co_return Migration{};

  try {
    copyDatabase(legacy, path);
  } catch (const std::filesystem::filesystem_error& error) {
    Migration failed{legacy, messageOf(error)};
    co_return failed;
  }
  log().info(QStringLiteral("legacy database migrated"), tag,
             {{QStringLiteral("from"), legacy}, {QStringLiteral("to"), path}});
  co_return Migration{legacy, std::nullopt};
}

// Why a folder failed the write probe, in words for the operator.
QString whyUnusable(const QString& folder) {
  QString existing = folder;
  while (!QFileInfo(existing).exists() && QFileInfo(existing).dir().path() != existing) {
    existing = QFileInfo(existing).dir().path();
  }
  const QStorageInfo storage(existing);
  // Less room than one page of the database.
  if (storage.isValid() && storage.bytesAvailable() < 4096)
    return QStringLiteral("its disk is full");
  if (!QFileInfo(folder).isDir()) return QStringLiteral("it cannot be created");
  return QStringLiteral("it cannot be written");
}

std::optional<QString> warningFor(int rootIndex, const QString& folder, const QStringList& unusable,
                                  const Migration& migration) {
  QStringList lines;
  if (rootIndex > 0) {
    lines.append(QStringLiteral("History is stored in a fallback folder: ") + folder);
    lines.append(unusable);
  }
  if (migration.error) {
    lines.append(QStringLiteral("Could not migrate the existing history: ") + *migration.error);
  }
  if (lines.isEmpty()) return std::nullopt;
  return lines.join(u'\n');
}

QCoro::Task<DatabaseBootstrap> prepare(DatabaseBootstrapper::RootsProvider rootsProvider,
                                       DatabaseBootstrapper::DocumentsProvider documents) {
  const QStringList roots = co_await rootsProvider();
  // Each folder passed over, and why.
  QStringList unusable;
  for (int index = 0; index < roots.size(); ++index) {
    const QString folder = roots[index] + QStringLiteral("/db");
    if (!co_await prepareDirectory(folder)) {
      log().warn(QStringLiteral("database directory unavailable"), tag, std::nullopt,
                 describeDirectory(folder));
      unusable.append(QStringLiteral("%1 is not used: %2.").arg(folder, whyUnusable(folder)));
      continue;
    }

    const QString path = folder + u'/' + databaseFileName;
    const Migration migration = co_await migrateLegacyDatabase(path, documents);
    if (migration.error) {
      log().warn(QStringLiteral("legacy database migration failed"), tag, std::nullopt,
                 {{QStringLiteral("from"), migration.from},
                  {QStringLiteral("to"), path},
                  {QStringLiteral("error"), migration.error}});
    }
    const std::optional<QString> warning = warningFor(index, folder, unusable, migration);
    log().info(QStringLiteral("database directory resolved"), tag,
               {{QStringLiteral("db_dir"), folder},
                {QStringLiteral("fallback_index"), index},
                {QStringLiteral("migrated_from"), migration.from},
                {QStringLiteral("warning"), warning}});
    co_return DatabaseBootstrap{folder, path, index, migration.from, warning};
  }

  LogValue::List rootValues(roots.begin(), roots.end());
  log().error(QStringLiteral("no writable database directory, using an in-memory database"), tag,
              std::nullopt, {{QStringLiteral("roots"), LogValue::list(std::move(rootValues))}});
  DatabaseBootstrap inMemory{
      std::nullopt, std::nullopt, -1, std::nullopt,
      QStringLiteral("History is unavailable: no writable data folder was found.")};
  co_return inMemory;
}

}  // namespace

DatabaseBootstrapper::DatabaseBootstrapper(RootsProvider roots, DocumentsProvider documents)
    : roots_(std::move(roots)), documents_(std::move(documents)) {}

QCoro::Task<DatabaseBootstrap> DatabaseBootstrapper::ensureDatabaseReady() {
  if (!decision_) decision_.emplace(prepare(roots_, documents_));
  return decision_->get();
}

QCoro::Task<DatabaseBootstrap> ensureDatabaseReady() {
  static DatabaseBootstrapper bootstrapper(appDataRoots, documentsPath);
  return bootstrapper.ensureDatabaseReady();
}
