#include "db/unsaved_writes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/overloaded.h"

namespace {

using Json = nlohmann::ordered_json;

Json textOf(const std::optional<QString>& text) {
  return text ? Json(text->toStdString()) : Json();
}

Json numberOf(const std::optional<qint64>& number) {
  return number ? Json(*number) : Json();
}

EventLogTableData eventRow(const EventLogTableCompanion& event, qint64 id) {
  return {id,
          event.runId.value_or(QString()),
          event.elapsedMs.value_or(0),
          event.eventType.value_or(QString()),
          event.payload.value_or(QString()),
          event.createdAtUtc.value_or(0)};
}

}  // namespace

qsizetype UnsavedWrites::qsoCount() const {
  return qsoRows_.size();
}

qsizetype UnsavedWrites::eventCount() const {
  qsizetype count = 0;
  for (const UnsavedWrite& write : writes_) {
    if (const auto* events = std::get_if<QList<EventLogTableCompanion>>(&write)) {
      count += events->size();
    }
  }
  return count;
}

qsizetype UnsavedWrites::runCount() const {
  return std::count_if(writes_.begin(), writes_.end(), [](const UnsavedWrite& write) {
    return std::holds_alternative<RunTableData>(write);
  });
}

QsoTableData UnsavedWrites::keepQso(const QsoTableCompanion& row) {
  writes_.append(row);
  const QsoTableData kept{--lastProvisionalId_,
                          row.utcInSeconds.value_or(0),
                          row.runId.value_or(QString()),
                          row.stationCallsign.value_or(QString()),
                          row.callsign.value_or(QString()),
                          row.callsignCorrect.value_or(QString()),
                          row.exchange.value_or(QString()),
                          row.exchangeCorrect.value_or(QString())};
  qsoRows_.append(kept);
  return kept;
}

void UnsavedWrites::keepEvents(const QList<EventLogTableCompanion>& events) {
  writes_.append(events);
}

void UnsavedWrites::keepRun(const RunTableData& run) {
  writes_.append(run);
}

void UnsavedWrites::stored(qsizetype count) {
  for (qsizetype i = 0; i < count && !writes_.isEmpty(); ++i) {
    if (std::holds_alternative<QsoTableCompanion>(writes_.first())) qsoRows_.removeFirst();
    writes_.removeFirst();
  }
}

QList<QsoTableData> UnsavedWrites::qsos(const QString& runId) const {
  QList<QsoTableData> rows;
  for (const QsoTableData& row : qsoRows_) {
    if (row.runId == runId) rows.append(row);
  }
  return rows;
}

QList<QsoTableData> UnsavedWrites::allQsos() const {
  return qsoRows_;
}

QList<EventLogTableData> UnsavedWrites::events(const QString& runId) const {
  QList<EventLogTableData> rows;
  for (const UnsavedWrite& write : writes_) {
    if (const auto* events = std::get_if<QList<EventLogTableCompanion>>(&write)) {
      for (const EventLogTableCompanion& event : *events) {
        if (event.runId == runId) rows.append(eventRow(event, -(rows.size() + 1)));
      }
    }
  }
  return rows;
}

std::optional<RunTableData> UnsavedWrites::latestRun(const QString& runId) const {
  for (auto write = writes_.rbegin(); write != writes_.rend(); ++write) {
    const auto* run = std::get_if<RunTableData>(&*write);
    if (run && (runId.isEmpty() || run->runId == runId)) return *run;
  }
  return std::nullopt;
}

QByteArray UnsavedWrites::toJson() const {
  Json qsos = Json::array();
  Json events = Json::array();
  Json runs = Json::array();
  for (const UnsavedWrite& write : writes_) {
    std::visit(Overloaded{
                   [&](const QsoTableCompanion& row) {
                     qsos.push_back({{"runId", textOf(row.runId)},
                                     {"utcInSeconds", numberOf(row.utcInSeconds)},
                                     {"stationCallsign", textOf(row.stationCallsign)},
                                     {"callsign", textOf(row.callsign)},
                                     {"callsignCorrect", textOf(row.callsignCorrect)},
                                     {"exchange", textOf(row.exchange)},
                                     {"exchangeCorrect", textOf(row.exchangeCorrect)}});
                   },
                   [&](const QList<EventLogTableCompanion>& batch) {
                     for (const EventLogTableCompanion& event : batch) {
                       events.push_back({{"runId", textOf(event.runId)},
                                         {"elapsedMs", numberOf(event.elapsedMs)},
                                         {"eventType", textOf(event.eventType)},
                                         {"payload", textOf(event.payload)},
                                         {"createdAtUtc", numberOf(event.createdAtUtc)}});
                     }
                   },
                   [&](const RunTableData& run) {
                     runs.push_back({{"runId", run.runId.toStdString()},
                                     {"review", run.review.toStdString()},
                                     {"stationCallsign", run.stationCallsign.toStdString()},
                                     {"stationExchange", run.stationExchange.toStdString()}});
                   },
               },
               write);
  }
  const Json document = {{"qsos", qsos}, {"events", events}, {"runs", runs}};
  return QByteArray::fromStdString(document.dump(2)) + '\n';
}
