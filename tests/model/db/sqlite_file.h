#pragma once

#include <sqlite3.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Direct access to a database file, to build files of older schema versions
// and to inspect what the application left behind.
class SqliteFile {
 public:
  // The text that stands for NULL in `rows`.
  static inline const QString null = QStringLiteral("<null>");

  explicit SqliteFile(const QString& path) {
    if (sqlite3_open(path.toUtf8().constData(), &connection_) != SQLITE_OK) {
      const std::string message = sqlite3_errmsg(connection_);
      sqlite3_close(connection_);
      throw std::runtime_error(message);
    }
  }
  ~SqliteFile() { sqlite3_close(connection_); }

  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  void exec(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(connection_, sql.toUtf8().constData(), nullptr, nullptr, &error) !=
        SQLITE_OK) {
      const std::string message = error != nullptr ? error : "unknown error";
      sqlite3_free(error);
      throw std::runtime_error(message);
    }
  }

  // Every row of the query's result, each column as text.
  QList<QStringList> rows(const QString& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_, sql.toUtf8().constData(), -1, &statement, nullptr) !=
        SQLITE_OK) {
      throw std::runtime_error(sqlite3_errmsg(connection_));
    }
    QList<QStringList> result;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      QStringList row;
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = sqlite3_column_text(statement, column);
        row.append(text == nullptr ? null : QString::fromUtf8(reinterpret_cast<const char*>(text)));
      }
      result.append(row);
    }
    sqlite3_finalize(statement);
    return result;
  }

  // The first column of every row.
  QStringList column(const QString& sql) {
    QStringList values;
    for (const QStringList& row : rows(sql)) values.append(row.value(0));
    return values;
  }

  int userVersion() { return column(QStringLiteral("PRAGMA user_version")).value(0).toInt(); }

 private:
  sqlite3* connection_ = nullptr;
};
