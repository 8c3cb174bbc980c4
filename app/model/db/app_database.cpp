#include "db/app_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <qcoro/qcorofuture.h>
#include <sqlite3.h>

#include <QDir>
#include <QObject>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "async/fire_and_forget.h"
#include "common/channel.h"
#include "common/error_text.h"
#include "common/listener_list.h"
#include "common/overloaded.h"
#include "common/pending_work.h"
#include "common/replace_file.h"
#include "db/database_bootstrap.h"
#include "db/database_connection.h"
#include "db/database_schema.h"
#include "db/database_worker.h"
#include "db/unsaved_writes.h"
#include "logging/app_logger.h"

namespace {

const QString qsoTable = QStringLiteral("qso_table");

const std::string qsoColumns =
    "id, utc_in_seconds, run_id, station_callsign, callsign, callsign_correct, exchange, "
    "exchange_correct";
const std::string runColumns = "run_id, review, station_callsign, station_exchange";
const std::string eventColumns = "id, run_id, elapsed_ms, event_type, payload, created_at_utc";
const std::string prefixColumns = "id, call, dxcc_id, continent, cqz, ituz";

// The path provider's answer, handed from the UI thread to the worker, which
// waits for it before opening the connection.
class PathRequest {
 public:
  std::shared_future<std::optional<QString>> answer() const { return answer_; }
  void settle(std::optional<QString> path) {
    if (settled_) return;
    settled_ = true;
    promise_.set_value(std::move(path));
  }
  void fail(std::exception_ptr error) {
    if (settled_) return;
    settled_ = true;
    promise_.set_exception(std::move(error));
  }

 private:
  std::promise<std::optional<QString>> promise_;
  std::shared_future<std::optional<QString>> answer_ = promise_.get_future().share();
  bool settled_ = false;
};

QCoro::Task<> resolvePath(AppDatabase::PathProvider provider,
                          std::shared_ptr<PathRequest> request) {
  try {
    request->settle(co_await provider());
  } catch (...) {
    request->fail(std::current_exception());
  }
}

QCoro::Task<std::optional<QString>> settledDatabasePath() {
  co_return (co_await ensureDatabaseReady()).databasePath;
}

// What the connection's opener tells the UI thread; written on the worker.
struct ConnectionState {
  std::atomic<bool> inMemory = false;
  DatabaseOpened opened;
};

// Whether the database's failure is one of the file (full, read only,
// locked, unopenable), which a later attempt may get past, rather than one of
// the row itself (a required value left out).
bool isStorageFailure(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const SQLite::Exception& failure) {
    switch (failure.getErrorCode() & 0xff) {
      case SQLITE_CONSTRAINT:
      case SQLITE_MISMATCH:
      case SQLITE_RANGE:
      case SQLITE_MISUSE:
      case SQLITE_TOOBIG:
        return false;
      default:
        return true;
    }
  } catch (...) {
    return true;
  }
}

QString unsavedFileName(const QDateTime& utc) {
  return QStringLiteral("voxtrail-unsaved-") + utc.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
         QStringLiteral(".json");
}

QCoro::Task<> nothingToDo() {
  co_return;
}

template <typename R>
QCoro::Task<R> awaitFuture(QFuture<R> future) {
  const PendingWork pending;
  if constexpr (std::is_void_v<R>) {
    co_await future;
  } else {
    co_return co_await future;
  }
}

void bindNullable(SQLite::Statement& statement, int index, const std::optional<QString>& value) {
  if (value) {
    statement.bind(index, value->toStdString());
  } else {
    statement.bind(index);
  }
}

template <typename Integer>
void bindNullable(SQLite::Statement& statement, int index, const std::optional<Integer>& value) {
  if (value) {
    statement.bind(index, static_cast<std::int64_t>(*value));
  } else {
    statement.bind(index);
  }
}

QString textOf(const SQLite::Column& column) {
  return QString::fromUtf8(static_cast<const char*>(column.getText()), column.getBytes());
}

std::optional<int> nullableIntOf(const SQLite::Column& column) {
  if (column.isNull()) return std::nullopt;
  return column.getInt();
}

QsoTableData readQso(const SQLite::Statement& row) {
  return QsoTableData{row.getColumn(0).getInt64(), row.getColumn(1).getInt64(),
                      textOf(row.getColumn(2)),    textOf(row.getColumn(3)),
                      textOf(row.getColumn(4)),    textOf(row.getColumn(5)),
                      textOf(row.getColumn(6)),    textOf(row.getColumn(7))};
}

EventLogTableData readEvent(const SQLite::Statement& row) {
  return EventLogTableData{row.getColumn(0).getInt64(), textOf(row.getColumn(1)),
                           row.getColumn(2).getInt64(), textOf(row.getColumn(3)),
                           textOf(row.getColumn(4)),    row.getColumn(5).getInt64()};
}

PrefixTableData readPrefix(const SQLite::Statement& row) {
  return PrefixTableData{row.getColumn(0).getInt64(),     textOf(row.getColumn(1)),
                         row.getColumn(2).getInt(),       textOf(row.getColumn(3)),
                         nullableIntOf(row.getColumn(4)), nullableIntOf(row.getColumn(5))};
}

// The first row of a run_table query, or absent.
std::optional<RunTableData> readOne(SQLite::Statement& select) {
  if (!select.executeStep()) return std::nullopt;
  return RunTableData{textOf(select.getColumn(0)), textOf(select.getColumn(1)),
                      textOf(select.getColumn(2)), textOf(select.getColumn(3))};
}

template <typename Read>
auto readAll(SQLite::Statement& statement, Read read) {
  QList<decltype(read(statement))> rows;
  while (statement.executeStep()) rows.append(read(statement));
  return rows;
}

QList<QsoTableData> selectQsos(SQLite::Database& database, const QString& runId,
                               const std::string& order) {
  SQLite::Statement select(
      database, "SELECT " + qsoColumns + " FROM qso_table WHERE run_id = ? ORDER BY " + order);
  select.bind(1, runId.toStdString());
  return readAll(select, readQso);
}

struct LiveQuery {
  QString runId;
  AppDatabase::QsoRowsListener listener;
  bool active = true;
};

QCoro::Task<> deliverRows(QCoro::Task<QList<QsoTableData>> rows, std::shared_ptr<LiveQuery> query) {
  std::optional<QList<QsoTableData>> result;
  try {
    result = co_await std::move(rows);
  } catch (...) {
    if (query->active) {
      log().warn(QStringLiteral("qso live query failed"), QStringLiteral("db"),
                 errorText(std::current_exception()));
    }
    co_return;
  }
  // The rows may be at hand before the query's creator has even returned (the
  // worker can be that quick), so they always travel through the event loop.
  postToEventLoop([query, rows = std::move(*result)] {
    if (query->active) query->listener(rows);
  });
}

// Binds the columns of one row to the statement's parameters `first`,
// `first` + 1, ...
template <typename... Columns>
void bindRow(SQLite::Statement& statement, int first, const Columns&... columns) {
  int index = first - 1;
  (bindNullable(statement, ++index, columns), ...);
}

// Rows inserted by one statement: far fewer statements to run, and still
// within SQLite's oldest limit of 999 parameters for tables of up to nine
// columns.
constexpr qsizetype kRowsPerInsert = 100;

// "INSERT INTO `table` (`columns`) VALUES (?, …), …" for `rows` rows of
// `columnCount` parameters each.
std::string insertSql(const char* table, const char* columns, int columnCount, qsizetype rows) {
  std::string row = "(?";
  for (int i = 1; i < columnCount; ++i) row += ", ?";
  row += ")";
  std::string sql = std::string("INSERT INTO ") + table + " (" + columns + ") VALUES " + row;
  for (qsizetype i = 1; i < rows; ++i) sql += ", " + row;
  return sql;
}

// Inserts `rows` in their order, `bindColumns(statement, first, row)` binding
// a row's `columnCount` columns from parameter `first` on; the caller holds
// the transaction.
template <typename Row, typename BindColumns>
void insertEach(SQLite::Database& database, const char* table, const char* columns, int columnCount,
                const QList<Row>& rows, BindColumns bindColumns) {
  std::optional<SQLite::Statement> full;
  for (qsizetype first = 0; first < rows.size(); first += kRowsPerInsert) {
    const qsizetype count = std::min(kRowsPerInsert, rows.size() - first);
    std::optional<SQLite::Statement> rest;
    if (count == kRowsPerInsert && !full) {
      full.emplace(database, insertSql(table, columns, columnCount, count));
    } else if (count < kRowsPerInsert) {
      rest.emplace(database, insertSql(table, columns, columnCount, count));
    }
    SQLite::Statement& insert = rest ? *rest : *full;
    for (qsizetype i = 0; i < count; ++i) {
      bindColumns(insert, static_cast<int>(i) * columnCount + 1, rows[first + i]);
    }
    insert.exec();
    insert.reset();
  }
}

void insertQsoRow(SQLite::Database& database, const QsoTableCompanion& row) {
  SQLite::Statement insert(database,
                           "INSERT INTO qso_table (utc_in_seconds, run_id, station_callsign, "
                           "callsign, callsign_correct, exchange, exchange_correct) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
  bindRow(insert, 1, row.utcInSeconds, row.runId, row.stationCallsign, row.callsign,
          row.callsignCorrect, row.exchange, row.exchangeCorrect);
  insert.exec();
}

void insertEventRows(SQLite::Database& database, const QList<EventLogTableCompanion>& events) {
  insertEach(database, "event_log_table", "run_id, elapsed_ms, event_type, payload, created_at_utc",
             5, events,
             [](SQLite::Statement& insert, int first, const EventLogTableCompanion& event) {
               bindRow(insert, first, event.runId, event.elapsedMs, event.eventType, event.payload,
                       event.createdAtUtc);
             });
}

// One record per run: a record stored again replaces the earlier one and
// becomes the newest.
void saveRunRow(SQLite::Database& database, const RunTableData& run) {
  SQLite::Statement remove(database, "DELETE FROM run_table WHERE run_id = ?");
  remove.bind(1, run.runId.toStdString());
  remove.exec();
  SQLite::Statement insert(database,
                           "INSERT INTO run_table (run_id, review, station_callsign, "
                           "station_exchange) VALUES (?, ?, ?, ?)");
  bindRow(insert, 1, run.runId, run.review, run.stationCallsign, run.stationExchange);
  insert.exec();
}

// The writes kept in memory, in their order, all or none.
void storeWrites(SQLite::Database& database, const QList<UnsavedWrite>& writes) {
  SQLite::Transaction transaction(database);
  for (const UnsavedWrite& write : writes) {
    std::visit(
        Overloaded{
            [&](const QsoTableCompanion& row) { insertQsoRow(database, row); },
            [&](const QList<EventLogTableCompanion>& events) { insertEventRows(database, events); },
            [&](const RunTableData& run) { saveRunRow(database, run); },
        },
        write);
  }
  transaction.commit();
}

// The stored rows, then those kept in memory.
QList<QsoTableData> withKept(QList<QsoTableData> stored, const QList<QsoTableData>& kept) {
  stored.append(kept);
  return stored;
}

}  // namespace

struct AppDatabase::Impl {
  Impl(PathProvider provider, std::chrono::milliseconds busyTimeout, Scheduler& scheduler)
      : pathProvider(std::move(provider)),
        scheduler(scheduler),
        worker(opener(busyTimeout), [this](const QSet<QString>& tables) {
          QMetaObject::invokeMethod(
              &noticeContext,
              [this, tables] {
                ListenerList<QSet<QString>>::deliver(tableChanges.snapshot(), tables);
              },
              Qt::QueuedConnection);
        }) {}

  ~Impl() {
    // The worker may be waiting for the location; it must not wait forever.
    pathRequest->fail(std::make_exception_ptr(
        std::runtime_error("the database was closed before its location was known")));
  }

  DatabaseWorker::Open opener(std::chrono::milliseconds busyTimeout) {
    return [this, path = pathRequest->answer(), state = connectionState, busyTimeout] {
      const std::optional<QString> file = path.get();
      if (!file || state->inMemory) return openMemoryDatabase();
      OpenedDatabase opened = openDatabaseFile(*file, busyTimeout);
      state->opened.readOnly = opened.readOnly;
      state->opened.recreatedTables = opened.recreatedTables;
      if (opened.readOnly || !opened.recreatedTables.isEmpty()) {
        QMetaObject::invokeMethod(
            &noticeContext,
            [file = *file, readOnly = opened.readOnly, recreated = opened.recreatedTables] {
              if (readOnly) {
                log().warn(QStringLiteral("database of a newer version opened read-only"),
                           QStringLiteral("db"), readOnly, {{QStringLiteral("path"), file}});
              }
              if (!recreated.isEmpty()) {
                log().warn(QStringLiteral("missing database tables created again"),
                           QStringLiteral("db"), std::nullopt,
                           {{QStringLiteral("path"), file},
                            {QStringLiteral("tables"), recreated.join(u',')}});
              }
            },
            Qt::QueuedConnection);
      }
      if (opened.keptAside) {
        state->opened.keptAside = opened.keptAside;
        QMetaObject::invokeMethod(
            &noticeContext,
            [file = *file, keptAs = *opened.keptAside, damage = opened.damage] {
              log().warn(QStringLiteral("damaged database kept aside"), QStringLiteral("db"),
                         std::nullopt,
                         {{QStringLiteral("path"), file},
                          {QStringLiteral("kept_as"), keptAs},
                          {QStringLiteral("damage"), damage}});
            },
            Qt::QueuedConnection);
      }
      return std::move(opened.database);
    };
  }

  template <typename R>
  QCoro::Task<R> run(std::function<R(SQLite::Database&)> work) {
    if (!pathRequested) {
      pathRequested = true;
      fireAndForget(resolvePath(pathProvider, pathRequest));
    }
    return awaitFuture(worker.submit<R>(std::move(work)));
  }

  UnsavedStatus status() const {
    return {failure, unsaved.qsoCount(), unsaved.eventCount(), unsaved.runCount()};
  }

  // After every change of what is kept, or of why.
  void statusChanged(const std::optional<QString>& newFailure) {
    const UnsavedStatus before = status();
    failure = unsaved.isEmpty() ? std::nullopt : newFailure;
    if (unsaved.isEmpty()) {
      retry.cancel();
    } else if (!retry.isActive()) {
      retry = scheduler.periodic(AppDatabase::kRetryInterval,
                                 [this] { fireAndForget(storeUnsaved(alive, this)); });
    }
    const UnsavedStatus after = status();
    if (after == before) return;
    if (before.isEmpty() && failure) {
      log().error(QStringLiteral("database write refused, keeping it in memory"),
                  QStringLiteral("db"), failure);
    } else if (after.isEmpty()) {
      log().info(QStringLiteral("writes kept in memory are stored"), QStringLiteral("db"));
    }
    ListenerList<UnsavedStatus>::deliver(unsavedListeners.snapshot(), after);
  }

  // Keeps a write the file refused with `error`; rethrows a failure of the
  // row itself, which no retry can mend.
  void keep(const std::exception_ptr& error, const std::function<void()>& keepWrite) {
    if (!isStorageFailure(error)) std::rethrow_exception(error);
    keepWrite();
    statusChanged(errorText(error));
  }

  // A write the file may refuse: kept in memory then, and behind the writes
  // kept before it in any case.
  QCoro::Task<> write(std::function<void(SQLite::Database&)> work,
                      std::function<void(UnsavedWrites&)> keepWrite) {
    const std::weak_ptr<bool> living = alive;
    if (!unsaved.isEmpty()) {
      keepWrite(unsaved);
      statusChanged(failure);
      co_await storeUnsaved(living, this);
      co_return;
    }
    std::exception_ptr error;
    try {
      QCoro::Task<> stored = run<void>(std::move(work));
      co_await std::move(stored);
    } catch (...) {
      error = std::current_exception();
    }
    if (!error) co_return;
    if (living.expired()) std::rethrow_exception(error);
    keep(error, [&] { keepWrite(unsaved); });
  }

  // The live queries of `table` read again, as after a committed change.
  void notifyLocalChange(const QString& table) {
    QMetaObject::invokeMethod(
        &noticeContext,
        [this, table] {
          ListenerList<QSet<QString>>::deliver(tableChanges.snapshot(), QSet<QString>{table});
        },
        Qt::QueuedConnection);
  }

  // Tries to store what is kept, in one transaction. Only `impl` while
  // `alive` holds; the database may be gone when the worker answers.
  static QCoro::Task<> storeUnsaved(std::weak_ptr<bool> alive, Impl* impl) {
    if (impl->storing || impl->unsaved.isEmpty()) co_return;
    impl->storing = true;
    const QList<UnsavedWrite> writes = impl->unsaved.writes();
    std::optional<QString> failure;
    try {
      QCoro::Task<> store =
          impl->run<void>([writes](SQLite::Database& database) { storeWrites(database, writes); });
      co_await std::move(store);
    } catch (...) {
      failure = errorText(std::current_exception());
    }
    if (alive.expired()) co_return;
    impl->storing = false;
    if (!failure) impl->unsaved.stored(writes.size());
    impl->statusChanged(failure ? failure : impl->failure);
  }

  PathProvider pathProvider;
  Scheduler& scheduler;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  UnsavedWrites unsaved;
  std::optional<QString> failure;
  bool storing = false;
  ListenerList<UnsavedStatus> unsavedListeners;
  ScheduledTimer retry;
  std::shared_ptr<PathRequest> pathRequest = std::make_shared<PathRequest>();
  bool pathRequested = false;
  std::shared_ptr<ConnectionState> connectionState = std::make_shared<ConnectionState>();
  // Receives the worker's change notices on this (the UI) thread.
  QObject noticeContext;
  ListenerList<QSet<QString>> tableChanges;
  // Last, so that it finishes its work while everything above still exists.
  DatabaseWorker worker;
};

AppDatabase::AppDatabase() : AppDatabase(settledDatabasePath) {}

AppDatabase::AppDatabase(PathProvider pathProvider, std::chrono::milliseconds busyTimeout,
                         Scheduler& scheduler)
    : impl_(std::make_unique<Impl>(std::move(pathProvider), busyTimeout, scheduler)) {}

AppDatabase::~AppDatabase() = default;

QCoro::Task<DatabaseOpened> AppDatabase::open() {
  return impl_->run<DatabaseOpened>([state = impl_->connectionState](SQLite::Database&) {
    DatabaseOpened opened = state->opened;
    state->opened.keptAside.reset();
    state->opened.recreatedTables.clear();
    return opened;
  });
}

void AppDatabase::useMemoryDatabase() {
  impl_->connectionState->inMemory = true;
}

QCoro::Task<QsoTableData> AppDatabase::insertQso(QsoTableCompanion row) {
  Impl& impl = *impl_;
  const std::weak_ptr<bool> alive = impl.alive;
  if (!impl.unsaved.isEmpty()) {
    // Behind the writes kept before it, in its order.
    const QsoTableData kept = impl.unsaved.keepQso(row);
    impl.statusChanged(impl.failure);
    impl.notifyLocalChange(qsoTable);
    co_await Impl::storeUnsaved(alive, &impl);
    co_return kept;
  }
  std::optional<QsoTableData> stored;
  std::exception_ptr error;
  try {
    QCoro::Task<QsoTableData> insert = impl.run<QsoTableData>([row](SQLite::Database& database) {
      insertQsoRow(database, row);
      SQLite::Statement select(database, "SELECT " + qsoColumns + " FROM qso_table WHERE id = ?");
      select.bind(1, database.getLastInsertRowid());
      select.executeStep();
      return readQso(select);
    });
    stored = co_await std::move(insert);
  } catch (...) {
    error = std::current_exception();
  }
  if (stored) co_return *stored;
  if (alive.expired()) std::rethrow_exception(error);
  QsoTableData kept;
  impl.keep(error, [&] { kept = impl.unsaved.keepQso(row); });
  impl.notifyLocalChange(qsoTable);
  co_return kept;
}

QCoro::Task<QList<QsoTableData>> AppDatabase::selectRunQsos(QString runId) {
  const QList<QsoTableData> kept = impl_->unsaved.qsos(runId);
  QCoro::Task<QList<QsoTableData>> select = impl_->run<QList<QsoTableData>>(
      [runId](SQLite::Database& database) { return selectQsos(database, runId, "id"); });
  QList<QsoTableData> rows = co_await std::move(select);
  co_return withKept(std::move(rows), kept);
}

QCoro::Task<QList<QsoTableData>> AppDatabase::selectRunQsosByTime(QString runId) {
  const QList<QsoTableData> kept = impl_->unsaved.qsos(runId);
  QCoro::Task<QList<QsoTableData>> select =
      impl_->run<QList<QsoTableData>>([runId](SQLite::Database& database) {
        return selectQsos(database, runId, "utc_in_seconds, id");
      });
  QList<QsoTableData> stored = co_await std::move(select);
  QList<QsoTableData> rows = withKept(std::move(stored), kept);
  std::stable_sort(rows.begin(), rows.end(), [](const QsoTableData& a, const QsoTableData& b) {
    return a.utcInSeconds < b.utcInSeconds;
  });
  co_return rows;
}

QCoro::Task<QList<QsoTableData>> AppDatabase::selectAllQsos() {
  const QList<QsoTableData> kept = impl_->unsaved.allQsos();
  QCoro::Task<QList<QsoTableData>> select =
      impl_->run<QList<QsoTableData>>([](SQLite::Database& database) {
        SQLite::Statement statement(database,
                                    "SELECT " + qsoColumns + " FROM qso_table ORDER BY id");
        return readAll(statement, readQso);
      });
  QList<QsoTableData> rows = co_await std::move(select);
  co_return withKept(std::move(rows), kept);
}

Subscription AppDatabase::watchRunQsos(QString runId, QsoRowsListener listener) {
  auto query = std::make_shared<LiveQuery>(LiveQuery{std::move(runId), std::move(listener)});
  auto refresh = [this, query] { fireAndForget(deliverRows(selectRunQsos(query->runId), query)); };
  auto changes = std::make_shared<Subscription>(
      impl_->tableChanges.add([refresh](const QSet<QString>& tables) {
        if (tables.contains(qsoTable)) refresh();
      }));
  refresh();
  return Subscription([query, changes] {
    query->active = false;
    changes->cancel();
  });
}

QCoro::Task<> AppDatabase::insertEvents(QList<EventLogTableCompanion> events) {
  QCoro::Task<> write = impl_->write(
      [events](SQLite::Database& database) {
        SQLite::Transaction transaction(database);
        insertEventRows(database, events);
        transaction.commit();
      },
      [events](UnsavedWrites& unsaved) { unsaved.keepEvents(events); });
  co_await std::move(write);
}

namespace {

// A coroutine of its own, not a coroutine lambda: a lambda's captures live in
// the lambda, which may be gone before the coroutine has read them.
QCoro::Task<std::optional<QString>> knownPath(QString path) {
  co_return path;
}

}  // namespace

AppDatabase::PathProvider AppDatabase::fileAt(QString path) {
  return [path] { return knownPath(path); };
}

QCoro::Task<> AppDatabase::saveRun(RunTableData run) {
  QCoro::Task<> write = impl_->write(
      [run](SQLite::Database& database) {
        SQLite::Transaction transaction(database);
        saveRunRow(database, run);
        transaction.commit();
      },
      [run](UnsavedWrites& unsaved) { unsaved.keepRun(run); });
  co_await std::move(write);
}

// A record kept in memory is newer than any stored one.
QCoro::Task<std::optional<RunTableData>> AppDatabase::selectRun(QString runId) {
  if (std::optional<RunTableData> kept = impl_->unsaved.latestRun(runId)) co_return kept;
  QCoro::Task<std::optional<RunTableData>> select =
      impl_->run<std::optional<RunTableData>>([runId](SQLite::Database& database) {
        SQLite::Statement statement(database,
                                    "SELECT " + runColumns + " FROM run_table WHERE run_id = ?");
        statement.bind(1, runId.toStdString());
        return readOne(statement);
      });
  co_return co_await std::move(select);
}

QCoro::Task<std::optional<RunTableData>> AppDatabase::selectLatestRun() {
  if (std::optional<RunTableData> kept = impl_->unsaved.latestRun()) co_return kept;
  QCoro::Task<std::optional<RunTableData>> select =
      impl_->run<std::optional<RunTableData>>([](SQLite::Database& database) {
        SQLite::Statement statement(
            database, "SELECT " + runColumns + " FROM run_table ORDER BY id DESC LIMIT 1");
        return readOne(statement);
      });
  co_return co_await std::move(select);
}

QCoro::Task<QList<EventLogTableData>> AppDatabase::selectRunEvents(QString runId) {
  const QList<EventLogTableData> kept = impl_->unsaved.events(runId);
  QCoro::Task<QList<EventLogTableData>> select =
      impl_->run<QList<EventLogTableData>>([runId](SQLite::Database& database) {
        SQLite::Statement statement(
            database,
            "SELECT " + eventColumns + " FROM event_log_table WHERE run_id = ? ORDER BY id");
        statement.bind(1, runId.toStdString());
        return readAll(statement, readEvent);
      });
  QList<EventLogTableData> rows = co_await std::move(select);
  rows.append(kept);
  co_return rows;
}

QCoro::Task<> AppDatabase::replacePrefixes(QList<PrefixTableCompanion> rows) {
  if (rows.isEmpty()) return nothingToDo();
  return impl_->run<void>([rows = std::move(rows)](SQLite::Database& database) {
    SQLite::Transaction transaction(database);
    database.exec("DELETE FROM prefix_table");
    insertEach(database, "prefix_table", "call, dxcc_id, continent, cqz, ituz", 5, rows,
               [](SQLite::Statement& insert, int first, const PrefixTableCompanion& row) {
                 bindRow(insert, first, row.call, row.dxccId, row.continent, row.cqz, row.ituz);
               });
    transaction.commit();
  });
}

QCoro::Task<QList<PrefixTableData>> AppDatabase::selectPrefixes() {
  return impl_->run<QList<PrefixTableData>>([](SQLite::Database& database) {
    // In the order stored: the first key of an entity is its main prefix.
    SQLite::Statement select(database,
                             "SELECT " + prefixColumns + " FROM prefix_table ORDER BY id");
    return readAll(select, readPrefix);
  });
}

UnsavedStatus AppDatabase::unsavedStatus() const {
  return impl_->status();
}

Subscription AppDatabase::watchUnsaved(UnsavedListener listener) {
  return impl_->unsavedListeners.add(std::move(listener));
}

QCoro::Task<QString> AppDatabase::exportUnsaved(QString folder) {
  const QString path =
      QDir(folder).filePath(unsavedFileName(impl_->scheduler.currentDateTimeUtc()));
  const QByteArray document = impl_->unsaved.toJson();
  const PendingWork pending;
  QFuture<std::optional<QString>> writing = QtConcurrent::run(replaceFile, path, document);
  const std::optional<QString> error = co_await writing;
  if (error)
    throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, *error).toStdString());
  log().warn(QStringLiteral("writes kept in memory exported"), QStringLiteral("db"), std::nullopt,
             {{QStringLiteral("path"), path}});
  co_return path;
}
