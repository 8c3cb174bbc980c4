#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// One recorded event of a run: a row of event_log_table. Replay reads the
// events of a run in id order.
struct EventLogTableData {
  qint64 id = 0;
  QString runId;
  qint64 elapsedMs = 0;  // run time of the event
  QString eventType;
  QString payload;          // the event as a JSON object
  qint64 createdAtUtc = 0;  // when the run's events were written, ms since the Unix epoch

  friend bool operator==(const EventLogTableData&, const EventLogTableData&) = default;
};

// An event_log_table row to insert; the database assigns the id. Every column
// is required, so a field left out makes the insert fail.
struct EventLogTableCompanion {
  std::optional<QString> runId;
  std::optional<qint64> elapsedMs;
  std::optional<QString> eventType;
  std::optional<QString> payload;
  std::optional<qint64> createdAtUtc;
};
