#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "common/scheduler.h"
#include "common/subscription.h"
#include "db/table/event_log_table.h"
#include "db/table/prefix_table.h"
#include "db/table/qso_table.h"
#include "db/table/run_table.h"

// What opening the database found that the operator should know.
struct DatabaseOpened {
  // Where a damaged file was kept; a new database took its place.
  std::optional<QString> keptAside;
  // Why the file is only read: it was made by a newer program, whose data
  // this one must not change. Every write is then kept in memory.
  std::optional<QString> readOnly;
  // The tables that were missing from the file and were created again, empty.
  QStringList recreatedTables;
};

// The writes that did not reach the file.
struct UnsavedStatus {
  // Why the newest attempt failed; absent when every write is stored.
  std::optional<QString> failure;
  qsizetype qsos = 0;
  qsizetype events = 0;
  qsizetype runs = 0;

  bool isEmpty() const { return qsos == 0 && events == 0 && runs == 0; }
  friend bool operator==(const UnsavedStatus&, const UnsavedStatus&) = default;
};

// The application database: the contact log, the finished runs, the run event
// logs and the DXCC prefix cache. One connection on a background thread runs the operations one
// at a time, in the order they were issued; each operation is awaited on the
// calling (UI) thread and reports its errors there as exceptions. When the
// database cannot be opened, the operation fails with that error and the next
// one tries to open it again; the object stays usable.
//
// A contact, a run's events or a run's record that the file refuses (a full
// disk, a file only read, a lock held too long, a file that cannot be opened)
// is not lost: it is kept in memory, reads back with the stored rows as if it
// were stored, and is written with the next write or the next retry, every
// kRetryInterval, in the order it was made. `watchUnsaved` tells when writes
// start and stop being kept, and `exportUnsaved` writes them to a file.
class AppDatabase {
 public:
  static constexpr std::chrono::milliseconds kDefaultBusyTimeout{3000};
  static constexpr Milliseconds kRetryInterval{10'000};
  using UnsavedListener = std::function<void(const UnsavedStatus&)>;

  // The database file, or absent for an in-memory database. Asked once, on first use.
  using PathProvider = std::function<QCoro::Task<std::optional<QString>>()>;
  using QsoRowsListener = std::function<void(const QList<QsoTableData>&)>;

  // The provider of a database file that is known beforehand.
  static PathProvider fileAt(QString path);

  // Over the file that the database location settles on.
  AppDatabase();
  // `busyTimeout`: how long a statement waits for a lock that another
  // connection holds before it fails with "database is locked".
  // `scheduler` times the retries of writes the file refused.
  explicit AppDatabase(PathProvider pathProvider,
                       std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout,
                       Scheduler& scheduler = Scheduler::real());
  // Finishes the operations already issued, then closes the connection.
  ~AppDatabase();

  AppDatabase(const AppDatabase&) = delete;
  AppDatabase& operator=(const AppDatabase&) = delete;

  // Opens the database now, checking the file's integrity. A damaged file is
  // kept aside under a new name and a new database takes its place; a file
  // of a newer schema is opened for reading only; missing tables are created
  // again. Throws the database's error when it cannot be opened (a read-only
  // file, a lock held past the busy timeout).
  QCoro::Task<DatabaseOpened> open();
  // Gives up the file for the rest of the process: from the next operation
  // on, the database is an empty one in memory. For after `open` failed.
  void useMemoryDatabase();

  // Inserts one contact and returns the row as stored, or as kept in memory
  // when the file refuses it (its id is then below zero).
  QCoro::Task<QsoTableData> insertQso(QsoTableCompanion row);
  // The contacts of one run, in logging order.
  QCoro::Task<QList<QsoTableData>> selectRunQsos(QString runId);
  // The contacts of one run by utc_in_seconds, earliest first.
  QCoro::Task<QList<QsoTableData>> selectRunQsosByTime(QString runId);
  // The contacts of every run, in logging order.
  QCoro::Task<QList<QsoTableData>> selectAllQsos();
  // Delivers the contacts of one run, in logging order, from the event loop:
  // once now and again after every committed change to qso_table, until the
  // subscription is cancelled.
  Subscription watchRunQsos(QString runId, QsoRowsListener listener);

  // Stores a finished run's record, replacing the one it had.
  QCoro::Task<> saveRun(RunTableData run);
  // The record of one run, or absent.
  QCoro::Task<std::optional<RunTableData>> selectRun(QString runId);
  // The record stored last, or absent when none is.
  QCoro::Task<std::optional<RunTableData>> selectLatestRun();

  // Inserts the events of a run, all or none.
  QCoro::Task<> insertEvents(QList<EventLogTableCompanion> events);
  // The events of one run in id order.
  QCoro::Task<QList<EventLogTableData>> selectRunEvents(QString runId);

  // Replaces the whole prefix cache by `rows`, all or nothing; an empty list
  // leaves the cache alone.
  QCoro::Task<> replacePrefixes(QList<PrefixTableCompanion> rows);
  QCoro::Task<QList<PrefixTableData>> selectPrefixes();

  UnsavedStatus unsavedStatus() const;
  // Called on the event loop whenever the status changes.
  Subscription watchUnsaved(UnsavedListener listener);
  // Writes the writes kept in memory, as JSON, to a new file in `folder`
  // ("voxtrail-unsaved-" + UTC time + ".json") and gives its path; they stay
  // kept until the database takes them. Throws when the file cannot be written.
  QCoro::Task<QString> exportUnsaved(QString folder);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
