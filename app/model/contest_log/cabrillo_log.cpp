#include "contest_log/cabrillo_log.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>

namespace {

const QString kFrequency = QStringLiteral("14000");
const QString kMode = QStringLiteral("PH");
const QString kReport = QStringLiteral("59");
// A field the run left empty: every line keeps all the template's fields, so
// that a reader splitting at blanks finds each in its place.
const QString kUnknownField = QStringLiteral("?");

// One field of the QSO: template: the columns it fills (counted from 0) and
// whether its text stands at their right end.
struct Column {
  int first;
  int width;
  bool rightAligned = false;
};

// QSO: ***** ** yyyy-mm-dd nnnn ************* nnn ****** ************* nnn ******
constexpr Column kFrequencyColumn{5, 5, true};
constexpr Column kModeColumn{11, 2};
constexpr Column kDateColumn{14, 10};
constexpr Column kTimeColumn{25, 4};
constexpr Column kSentCallColumn{30, 13};
constexpr Column kSentReportColumn{44, 3, true};
constexpr Column kSentExchangeColumn{48, 6};
constexpr Column kCallColumn{55, 13};
constexpr Column kReportColumn{69, 3, true};
constexpr Column kExchangeColumn{73, 6};
// A field right after the one before it, one blank apart.
constexpr Column kFollowing{0, 0};

// Each field at its template columns while the fields before it fit theirs;
// one that cannot start there (after a callsign longer than its 13 columns)
// follows the one before after a single blank, and the next fields take their
// columns again as soon as there is room.
class QsoLine {
 public:
  QsoLine& add(const QString& text, Column column) {
    const QString field = text.isEmpty() ? kUnknownField : text;
    const qsizetype indent =
        column.rightAligned ? std::max<qsizetype>(column.width - field.size(), 0) : 0;
    const qsizetype wanted = column.first + indent;
    line_ += QString(std::max(wanted, line_.size() + 1) - line_.size(), u' ') + field;
    return *this;
  }
  const QString& text() const { return line_; }

 private:
  QString line_ = QStringLiteral("QSO:");
};

// A contest without reports (Sweepstakes, Field Day, NAQP) has the call
// followed by its exchange's values on each side, one blank apart.
QString qsoLine(const ContestLog& log, const ContestLogEntry& entry) {
  QsoLine line;
  line.add(kFrequency, kFrequencyColumn)
      .add(kMode, kModeColumn)
      .add(entry.time.toString(QStringLiteral("yyyy-MM-dd")), kDateColumn)
      .add(entry.time.toString(QStringLiteral("HHmm")), kTimeColumn)
      .add(log.stationCallsign, kSentCallColumn);
  if (!log.reports) {
    return line.add(entry.sentExchange, kFollowing)
        .add(entry.callsign, kFollowing)
        .add(entry.receivedExchange, kFollowing)
        .text();
  }
  return line.add(kReport, kSentReportColumn)
      .add(entry.sentExchange, kSentExchangeColumn)
      .add(entry.callsign, kCallColumn)
      .add(kReport, kReportColumn)
      .add(entry.receivedExchange, kExchangeColumn)
      .text();
}

}  // namespace

QString cabrilloLog(const ContestLog& log, const QString& createdBy) {
  QStringList lines = {
      QStringLiteral("START-OF-LOG: 3.0"),
      QStringLiteral("CREATED-BY: ") + createdBy,
      QStringLiteral("CONTEST: ") + log.contestName,
      QStringLiteral("CALLSIGN: ") + log.stationCallsign,
  };
  if (log.location) lines.append(QStringLiteral("LOCATION: ") + *log.location);
  lines += {
      QStringLiteral("CATEGORY-OPERATOR: SINGLE-OP"),
      QStringLiteral("CATEGORY-ASSISTED: NON-ASSISTED"),
      QStringLiteral("CATEGORY-BAND: 20M"),
      QStringLiteral("CATEGORY-MODE: SSB"),
      QStringLiteral("CATEGORY-POWER: ") + log.powerCategory,
      QStringLiteral("CATEGORY-TRANSMITTER: ONE"),
      QStringLiteral("CLAIMED-SCORE: ") + QString::number(log.claimedScore),
      QStringLiteral("OPERATORS: ") + log.stationCallsign,
  };
  // Notes of the program's own, which the sponsors' robots pass over.
  const QString note = QStringLiteral("X-Voxtrail: ");
  lines +=
      {note + QStringLiteral("Training run in Voxtrail, a trainer for SSB contest operating:"),
       note + QStringLiteral("every contact was made with a simulated station, not on the air.")};
  if (!log.trainingRun.isEmpty()) lines.append(note + log.trainingRun);
  for (const ContestLogEntry& entry : log.entries) lines.append(qsoLine(log, entry));
  lines.append(QStringLiteral("END-OF-LOG:"));
  return lines.join(u'\n') + u'\n';
}
