#include "contest_log/adif_log.h"

#include <QDateTime>
#include <optional>

namespace {

QString field(const QString& name, const QString& data) {
  return u'<' + name + u':' + QString::number(data.size()) + u'>' + data + u' ';
}

// A serial number as ADIF's Integer type: its digits without leading zeros;
// absent when the exchange is not a number.
std::optional<QString> serialNumber(const QString& exchange) {
  bool isNumber = !exchange.isEmpty();
  for (const QChar character : exchange) isNumber = isNumber && character.isDigit();
  if (!isNumber) return std::nullopt;
  qsizetype first = 0;
  while (first + 1 < exchange.size() && exchange[first] == u'0') ++first;
  return exchange.mid(first);
}

QString record(const ContestLog& log, const ContestLogEntry& entry) {
  QString text =
      field(QStringLiteral("CALL"), entry.callsign) +
      field(QStringLiteral("QSO_DATE"), entry.time.toString(QStringLiteral("yyyyMMdd"))) +
      field(QStringLiteral("TIME_ON"), entry.time.toString(QStringLiteral("HHmmss"))) +
      field(QStringLiteral("BAND"), QStringLiteral("20M")) +
      field(QStringLiteral("MODE"), QStringLiteral("SSB"));
  if (log.reports) {
    text += field(QStringLiteral("RST_SENT"), QStringLiteral("59")) +
            field(QStringLiteral("RST_RCVD"), QStringLiteral("59"));
  }
  text += field(QStringLiteral("STX_STRING"), entry.sentExchange) +
          field(QStringLiteral("SRX_STRING"), entry.receivedExchange);
  if (log.serialNumbers) {
    if (const std::optional<QString> sent = serialNumber(entry.sentExchange)) {
      text += field(QStringLiteral("STX"), *sent);
    }
    if (const std::optional<QString> received = serialNumber(entry.receivedExchange)) {
      text += field(QStringLiteral("SRX"), *received);
    }
  }
  return text + field(QStringLiteral("CONTEST_ID"), log.adifContestId) +
         field(QStringLiteral("STATION_CALLSIGN"), log.stationCallsign) + QStringLiteral("<EOR>\n");
}

}  // namespace

QString adifLog(const ContestLog& log, const QString& programVersion) {
  // The header starts with text, not "<": an ADIF file without a header starts with a field.
  QString text = QStringLiteral("Voxtrail contest log\n") +
                 field(QStringLiteral("ADIF_VER"), QStringLiteral("3.1.0")) +
                 field(QStringLiteral("PROGRAMID"), QStringLiteral("Voxtrail")) +
                 field(QStringLiteral("PROGRAMVERSION"), programVersion) +
                 QStringLiteral("<EOH>\n");
  for (const ContestLogEntry& entry : log.entries) text += record(log, entry);
  return text;
}
