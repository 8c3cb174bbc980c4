#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <variant>

#include "db/table/event_log_table.h"
#include "db/table/qso_table.h"
#include "db/table/run_table.h"

// One write the database file refused: a contact, a run's events or a run's
// record.
using UnsavedWrite = std::variant<QsoTableCompanion, QList<EventLogTableCompanion>, RunTableData>;

// The writes the database file refused, in the order they were made, kept in
// memory until the file takes them. A contact kept here reads as a row with
// a provisional id below zero (-1 for the first), so that the run's table and
// score follow it as they follow a stored one.
class UnsavedWrites {
 public:
  bool isEmpty() const { return writes_.isEmpty(); }
  const QList<UnsavedWrite>& writes() const { return writes_; }
  qsizetype qsoCount() const;
  qsizetype eventCount() const;
  qsizetype runCount() const;

  // Keeps `row`; gives it as it reads until it is stored.
  QsoTableData keepQso(const QsoTableCompanion& row);
  void keepEvents(const QList<EventLogTableCompanion>& events);
  void keepRun(const RunTableData& run);
  // The first `count` writes reached the file.
  void stored(qsizetype count);

  // The contacts kept, of one run or of all, in logging order.
  QList<QsoTableData> qsos(const QString& runId) const;
  QList<QsoTableData> allQsos() const;
  // The events kept of one run, with provisional ids, in order.
  QList<EventLogTableData> events(const QString& runId) const;
  // The newest record kept of one run, or of any run when `runId` is empty.
  std::optional<RunTableData> latestRun(const QString& runId = QString()) const;

  // All of them as one JSON document, for a file the operator can keep.
  QByteArray toJson() const;

 private:
  QList<UnsavedWrite> writes_;
  // The rows of the contacts among `writes_`, in the same order.
  QList<QsoTableData> qsoRows_;
  qint64 lastProvisionalId_ = 0;
};
