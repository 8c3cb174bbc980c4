#include "db/database_worker.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <utility>

// Collects the tables that committed transactions changed. The update hook
// names each changed row's table; the commit hook makes those names final, the
// rollback hook drops them. (SQLite does not report rows removed by a DELETE
// without a WHERE clause to the update hook.)
class DatabaseWorker::ChangeTracker {
 public:
  explicit ChangeTracker(sqlite3* connection) : connection_(connection) {
    sqlite3_update_hook(connection_, &ChangeTracker::onUpdate, this);
    sqlite3_commit_hook(connection_, &ChangeTracker::onCommit, this);
    sqlite3_rollback_hook(connection_, &ChangeTracker::onRollback, this);
  }
  ~ChangeTracker() {
    sqlite3_update_hook(connection_, nullptr, nullptr);
    sqlite3_commit_hook(connection_, nullptr, nullptr);
    sqlite3_rollback_hook(connection_, nullptr, nullptr);
  }
  ChangeTracker(const ChangeTracker&) = delete;
  ChangeTracker& operator=(const ChangeTracker&) = delete;

  QSet<QString> takeCommitted() { return std::exchange(committed_, {}); }

 private:
  static void onUpdate(void* self, int, const char*, const char* table, sqlite3_int64) {
    static_cast<ChangeTracker*>(self)->pending_.insert(QString::fromUtf8(table));
  }
  static int onCommit(void* self) {
    auto* tracker = static_cast<ChangeTracker*>(self);
    tracker->committed_.unite(std::exchange(tracker->pending_, {}));
    return 0;
  }
  static void onRollback(void* self) { static_cast<ChangeTracker*>(self)->pending_.clear(); }

  sqlite3* connection_;
  QSet<QString> pending_;
  QSet<QString> committed_;
};

DatabaseWorker::DatabaseWorker(Open open, CommitListener onCommit)
    : open_(std::move(open)), onCommit_(std::move(onCommit)), threadContext_(new QObject) {
  thread_.setObjectName(QStringLiteral("database"));
  threadContext_->moveToThread(&thread_);
  thread_.start();
}

DatabaseWorker::~DatabaseWorker() {
  QMetaObject::invokeMethod(
      threadContext_,
      [this] {
        changes_.reset();
        database_.reset();
        thread_.quit();
      },
      Qt::QueuedConnection);
  thread_.wait();
  delete threadContext_;
}

void DatabaseWorker::post(std::function<void()> job) {
  QMetaObject::invokeMethod(
      threadContext_,
      [this, job = std::move(job)] {
        job();
        if (!changes_) return;
        const QSet<QString> committed = changes_->takeCommitted();
        if (!committed.isEmpty()) onCommit_(committed);
      },
      Qt::QueuedConnection);
}

SQLite::Database& DatabaseWorker::connection() {
  if (!database_) {
    std::unique_ptr<SQLite::Database> opened = open_();
    changes_ = std::make_unique<ChangeTracker>(opened->getHandle());
    database_ = std::move(opened);
  }
  return *database_;
}
