#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/shared_result.h"

// Where the database lives, decided once per process.
struct DatabaseBootstrap {
  std::optional<QString> directory;
  // directory + "/voxtrail_database.sqlite"; absent means an in-memory database.
  std::optional<QString> databasePath;
  // Position of the chosen root among the candidates; -1 when none was usable.
  int fallbackIndex = -1;
  // The legacy file a migration read from, also when the copy failed.
  std::optional<QString> migratedFrom;
  // For the operator, lines separated by "\n"; absent when there is nothing to say.
  std::optional<QString> warning;

  friend bool operator==(const DatabaseBootstrap&, const DatabaseBootstrap&) = default;
};

// Chooses the database folder: the "db" folder of the first candidate root that
// is writable, with a one-time copy of the database from its legacy place in
// the documents folder. The first call makes the decision; every later call
// shares it, pending or finished.
class DatabaseBootstrapper {
 public:
  using RootsProvider = std::function<QCoro::Task<QStringList>()>;
  using DocumentsProvider = std::function<QCoro::Task<std::optional<QString>>()>;

  DatabaseBootstrapper(RootsProvider roots, DocumentsProvider documents);

  QCoro::Task<DatabaseBootstrap> ensureDatabaseReady();

 private:
  RootsProvider roots_;
  DocumentsProvider documents_;
  std::optional<SharedResult<DatabaseBootstrap>> decision_;
};

// The process's one decision, over the platform's folders.
QCoro::Task<DatabaseBootstrap> ensureDatabaseReady();
