#include "db/database_opening.h"

#include <QFileInfo>
#include <exception>

#include "common/error_text.h"
#include "db/app_database.h"
#include "logging/app_logger.h"

QCoro::Task<std::optional<QString>> openApplicationDatabase(AppDatabase& database) {
  DatabaseOpened opened;
  std::optional<QString> failure;
  try {
    opened = co_await database.open();
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  if (failure) {
    log().error(QStringLiteral("database unavailable, using an in-memory database"),
                QStringLiteral("db"), failure);
    database.useMemoryDatabase();
    co_return QStringLiteral("History is unavailable: ") + *failure;
  }
  QStringList lines;
  if (opened.keptAside) {
    lines.append(QStringLiteral("The history database could not be read and was kept as %1; a "
                                "new history was started.")
                     .arg(QFileInfo(*opened.keptAside).fileName()));
  }
  if (opened.readOnly) {
    lines.append(
        QStringLiteral("The history database was made by a newer Voxtrail: it is only "
                       "read, and this session's contacts are not stored in it."));
  }
  if (!opened.recreatedTables.isEmpty()) {
    lines.append(QStringLiteral("The history database lacked %1, which was created again.")
                     .arg(opened.recreatedTables.join(QStringLiteral(", "))));
  }
  if (lines.isEmpty()) co_return std::nullopt;
  co_return lines.join(u'\n');
}
