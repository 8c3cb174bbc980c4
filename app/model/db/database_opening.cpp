#include "db/database_opening.h"

#include <QFileInfo>
#include <exception>

#include "common/error_text.h"
#include "db/app_database.h"
#include "logging/app_logger.h"

QCoro::Task<std::optional<QString>> openApplicationDatabase(AppDatabase& database) {
  std::optional<QString> keptAside;
  std::optional<QString> failure;
  try {
    keptAside = co_await database.open();
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  if (failure) {
    log().error(QStringLiteral("database unavailable, using an in-memory database"),
                QStringLiteral("db"), failure);
    database.useMemoryDatabase();
    co_return QStringLiteral("History is unavailable: ") + *failure;
  }
  if (keptAside) {
    co_return QStringLiteral(
        "The history database could not be read and was kept as %1; a new history "
        "was started.")
        .arg(QFileInfo(*keptAside).fileName());
  }
  co_return std::nullopt;
}
