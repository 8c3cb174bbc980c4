#include "clock/utc_time.h"

#include <QRegularExpression>

namespace {

using std::chrono::microseconds;

const QRegularExpression& isoPattern() {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)"
                     R"((Z|([+-])(\d{2}):?(\d{2})?)?$)"));
  return pattern;
}

// The fraction's digits as microseconds: "5" is 500000, "1234567" is 123456.
microseconds fractionMicroseconds(const QString& digits) {
  return microseconds(digits.left(6).leftJustified(6, QLatin1Char('0')).toLongLong());
}

}  // namespace

UtcTime toUtcTime(const QDateTime& dateTime) {
  return UtcTime(std::chrono::milliseconds(dateTime.toMSecsSinceEpoch()));
}

QString formatIsoUtc(UtcTime time) {
  const auto day = std::chrono::floor<std::chrono::days>(time);
  const std::chrono::year_month_day date(day);
  const std::chrono::hh_mm_ss<microseconds> clock(time - day);
  const auto micros = clock.subseconds().count();
  QString text = QString::asprintf("%04d-%02u-%02uT%02d:%02d:%02d.%03d", int(date.year()),
                                   unsigned(date.month()), unsigned(date.day()),
                                   int(clock.hours().count()), int(clock.minutes().count()),
                                   int(clock.seconds().count()), int(micros / 1000));
  if (micros % 1000 != 0) text += QString::asprintf("%03d", int(micros % 1000));
  return text + QLatin1Char('Z');
}

std::optional<UtcTime> parseIsoDateTime(const QString& text) {
  const QRegularExpressionMatch match = isoPattern().match(text);
  if (!match.hasMatch()) return std::nullopt;
  const auto number = [&match](int group) { return match.captured(group).toInt(); };
  const QDate date(number(1), number(2), number(3));
  const QTime time(number(4), number(5), number(6));
  if (!date.isValid() || !time.isValid()) return std::nullopt;

  QDateTime dateTime;
  const QString zone = match.captured(8);
  if (zone.isEmpty()) {
    dateTime = QDateTime(date, time, Qt::LocalTime);
  } else if (zone == QLatin1String("Z")) {
    dateTime = QDateTime(date, time, Qt::UTC);
  } else {
    const int hours = number(10);
    const int minutes = number(11);
    if (hours > 23 || minutes > 59) return std::nullopt;
    const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
    dateTime = QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
  }
  return UtcTime(std::chrono::seconds(dateTime.toSecsSinceEpoch())) +
         fractionMicroseconds(match.captured(7));
}
