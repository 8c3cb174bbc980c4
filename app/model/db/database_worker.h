#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace SQLite {
class Database;
}

// The one thread that uses the database connection. Submitted work runs there
// one piece at a time, in the order it was submitted; the first piece opens
// the connection. A failure to open is handed to the piece that needed the
// connection, and the next piece tries to open it again.
class DatabaseWorker {
 public:
  // Opens the connection; runs on the worker thread.
  using Open = std::function<std::unique_ptr<SQLite::Database>()>;
  // Called on the worker thread after a piece of work that committed changes,
  // with the names of the tables changed.
  using CommitListener = std::function<void(const QSet<QString>& tables)>;

  DatabaseWorker(Open open, CommitListener onCommit);
  // Runs the work already submitted, then closes the connection.
  ~DatabaseWorker();

  DatabaseWorker(const DatabaseWorker&) = delete;
  DatabaseWorker& operator=(const DatabaseWorker&) = delete;

  // The future carries the work's result or its error (that of opening included).
  template <typename R>
  QFuture<R> submit(std::function<R(SQLite::Database&)> work) {
    auto promise = std::make_shared<QPromise<R>>();
    QFuture<R> future = promise->future();
    promise->start();
    post([this, promise, work = std::move(work)] {
      try {
        if constexpr (std::is_void_v<R>) {
          work(connection());
        } else {
          promise->addResult(work(connection()));
        }
      } catch (...) {
        promise->setException(std::current_exception());
      }
      promise->finish();
    });
    return future;
  }

 private:
  class ChangeTracker;

  void post(std::function<void()> job);
  SQLite::Database& connection();

  Open open_;
  CommitListener onCommit_;
  std::unique_ptr<SQLite::Database> database_;
  std::unique_ptr<ChangeTracker> changes_;
  QThread thread_;
  QObject* threadContext_;
};
