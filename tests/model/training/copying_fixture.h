#pragma once

#include <QList>

#include "common/await_task.h"
#include "db/app_database.h"
#include "db/table/qso_table.h"

// Five contacts of two runs with known copying errors: B typed as V twice and
// left out once, 5 typed as 9, A and Z typed for each other, one 7 typed too
// many, and a correct copy in other letter case.
inline QList<QsoTableData> contactsWithKnownErrors() {
  const auto contact = [](const char* runId, const char* correctCall, const char* call,
                          const char* correctExchange, const char* exchange) {
    QsoTableData row;
    row.runId = QString::fromLatin1(runId);
    row.stationCallsign = QStringLiteral("DL1ABC");
    row.callsignCorrect = QString::fromLatin1(correctCall);
    row.callsign = QString::fromLatin1(call);
    row.exchangeCorrect = QString::fromLatin1(correctExchange);
    row.exchange = QString::fromLatin1(exchange);
    return row;
  };
  return {
      contact("run-1", "W1BB", "W1BV", "59 15", "59 19"),
      contact("run-1", "VE3BC", "VE3VC", "59 5", "59 5"),
      contact("run-1", "K1AB", "K1A", "59 7", "59 77"),
      contact("run-2", "n5t", "N5T", "59 1", "59 1"),
      contact("run-2", "A1Z", "Z1A", "59 1", "59 1"),
  };
}

// Stores `rows` through the application's own database.
inline void storeContacts(AppDatabase& database, const QList<QsoTableData>& rows) {
  for (const QsoTableData& row : rows) {
    QsoTableCompanion companion;
    companion.utcInSeconds = row.utcInSeconds;
    companion.runId = row.runId;
    companion.stationCallsign = row.stationCallsign;
    companion.callsign = row.callsign;
    companion.callsignCorrect = row.callsignCorrect;
    companion.exchange = row.exchange;
    companion.exchangeCorrect = row.exchangeCorrect;
    awaitTask(database.insertQso(companion));
  }
}
