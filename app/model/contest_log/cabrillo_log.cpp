#include "contest_log/cabrillo_log.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The widths of the QSO: line's fields; every field is followed by one space.
constexpr int kFrequencyWidth = 5;
constexpr int kCallWidth = 13;
constexpr int kReportWidth = 3;
constexpr int kExchangeWidth = 6;

const QString kFrequency = QStringLiteral("14000");
const QString kMode = QStringLiteral("PH");
const QString kReport = QStringLiteral("59");

// The sending or receiving half: call, report and exchange. A text longer
// than its column pushes the rest along but keeps a space before the next.
QString stationFields(const QString& callsign, const QString& exchange) {
  return callsign.leftJustified(kCallWidth) + u' ' + kReport.rightJustified(kReportWidth) + u' ' +
         exchange.leftJustified(kExchangeWidth);
}

QString qsoLine(const ContestLog& log, const ContestLogEntry& entry) {
  const QString line = QStringLiteral("QSO: ") + kFrequency.rightJustified(kFrequencyWidth) + u' ' +
                       kMode + u' ' + entry.time.toString(QStringLiteral("yyyy-MM-dd HHmm")) +
                       u' ' + stationFields(log.stationCallsign, entry.sentExchange) + u' ' +
                       stationFields(entry.callsign, entry.receivedExchange);
  // The last column's padding would only be trailing spaces.
  qsizetype end = line.size();
  while (end > 0 && line[end - 1] == u' ') --end;
  return line.left(end);
}

}  // namespace

QString cabrilloLog(const ContestLog& log, const QString& createdBy) {
  QStringList lines = {
      QStringLiteral("START-OF-LOG: 3.0"),
      QStringLiteral("CREATED-BY: ") + createdBy,
      QStringLiteral("CONTEST: ") + log.contestName,
      QStringLiteral("CALLSIGN: ") + log.stationCallsign,
      QStringLiteral("CATEGORY-MODE: SSB"),
  };
  for (const ContestLogEntry& entry : log.entries) lines.append(qsoLine(log, entry));
  lines.append(QStringLiteral("END-OF-LOG:"));
  return lines.join(u'\n') + u'\n';
}
