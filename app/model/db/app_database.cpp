#include "db/app_database.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <qcoro/qcorofuture.h>

#include <QObject>
#include <QSet>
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
#include "common/pending_work.h"
#include "db/database_bootstrap.h"
#include "db/database_connection.h"
#include "db/database_schema.h"
#include "db/database_worker.h"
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
  std::optional<QString> keptAside;
};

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

}  // namespace

struct AppDatabase::Impl {
  Impl(PathProvider provider, std::chrono::milliseconds busyTimeout)
      : pathProvider(std::move(provider)),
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
      if (opened.keptAside) {
        state->keptAside = opened.keptAside;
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

  PathProvider pathProvider;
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

AppDatabase::AppDatabase(PathProvider pathProvider, std::chrono::milliseconds busyTimeout)
    : impl_(std::make_unique<Impl>(std::move(pathProvider), busyTimeout)) {}

AppDatabase::~AppDatabase() = default;

QCoro::Task<std::optional<QString>> AppDatabase::open() {
  return impl_->run<std::optional<QString>>([state = impl_->connectionState](SQLite::Database&) {
    return std::exchange(state->keptAside, {});
  });
}

void AppDatabase::useMemoryDatabase() {
  impl_->connectionState->inMemory = true;
}

QCoro::Task<QsoTableData> AppDatabase::insertQso(QsoTableCompanion row) {
  return impl_->run<QsoTableData>([row = std::move(row)](SQLite::Database& database) {
    SQLite::Statement insert(database,
                             "INSERT INTO qso_table (utc_in_seconds, run_id, station_callsign, "
                             "callsign, callsign_correct, exchange, exchange_correct) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)");
    bindRow(insert, 1, row.utcInSeconds, row.runId, row.stationCallsign, row.callsign,
            row.callsignCorrect, row.exchange, row.exchangeCorrect);
    insert.exec();

    SQLite::Statement select(database, "SELECT " + qsoColumns + " FROM qso_table WHERE id = ?");
    select.bind(1, database.getLastInsertRowid());
    select.executeStep();
    return readQso(select);
  });
}

QCoro::Task<QList<QsoTableData>> AppDatabase::selectRunQsos(QString runId) {
  return impl_->run<QList<QsoTableData>>(
      [runId](SQLite::Database& database) { return selectQsos(database, runId, "id"); });
}

QCoro::Task<QList<QsoTableData>> AppDatabase::selectRunQsosByTime(QString runId) {
  return impl_->run<QList<QsoTableData>>([runId](SQLite::Database& database) {
    return selectQsos(database, runId, "utc_in_seconds, id");
  });
}

QCoro::Task<QList<QsoTableData>> AppDatabase::selectAllQsos() {
  return impl_->run<QList<QsoTableData>>([](SQLite::Database& database) {
    SQLite::Statement select(database, "SELECT " + qsoColumns + " FROM qso_table ORDER BY id");
    return readAll(select, readQso);
  });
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
  return impl_->run<void>([events = std::move(events)](SQLite::Database& database) {
    SQLite::Transaction transaction(database);
    insertEach(database, "event_log_table",
               "run_id, elapsed_ms, event_type, payload, created_at_utc", 5, events,
               [](SQLite::Statement& insert, int first, const EventLogTableCompanion& event) {
                 bindRow(insert, first, event.runId, event.elapsedMs, event.eventType,
                         event.payload, event.createdAtUtc);
               });
    transaction.commit();
  });
}

// One record per run: a record stored again replaces the earlier one and
// becomes the newest.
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
  return impl_->run<void>([run = std::move(run)](SQLite::Database& database) {
    SQLite::Transaction transaction(database);
    SQLite::Statement remove(database, "DELETE FROM run_table WHERE run_id = ?");
    remove.bind(1, run.runId.toStdString());
    remove.exec();
    SQLite::Statement insert(database,
                             "INSERT INTO run_table (run_id, review, station_callsign, "
                             "station_exchange) VALUES (?, ?, ?, ?)");
    bindRow(insert, 1, run.runId, run.review, run.stationCallsign, run.stationExchange);
    insert.exec();
    transaction.commit();
  });
}

QCoro::Task<std::optional<RunTableData>> AppDatabase::selectRun(QString runId) {
  return impl_->run<std::optional<RunTableData>>([runId](SQLite::Database& database) {
    SQLite::Statement select(database, "SELECT " + runColumns + " FROM run_table WHERE run_id = ?");
    select.bind(1, runId.toStdString());
    return readOne(select);
  });
}

QCoro::Task<std::optional<RunTableData>> AppDatabase::selectLatestRun() {
  return impl_->run<std::optional<RunTableData>>([](SQLite::Database& database) {
    SQLite::Statement select(database,
                             "SELECT " + runColumns + " FROM run_table ORDER BY id DESC LIMIT 1");
    return readOne(select);
  });
}

QCoro::Task<QList<EventLogTableData>> AppDatabase::selectRunEvents(QString runId) {
  return impl_->run<QList<EventLogTableData>>([runId](SQLite::Database& database) {
    SQLite::Statement select(
        database, "SELECT " + eventColumns + " FROM event_log_table WHERE run_id = ? ORDER BY id");
    select.bind(1, runId.toStdString());
    return readAll(select, readEvent);
  });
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
