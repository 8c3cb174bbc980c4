#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

// An instant to the microsecond. Run reviews keep their times at this
// precision so that histories written with microseconds read back unchanged.
using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

UtcTime toUtcTime(const QDateTime& dateTime);

// ISO 8601 in UTC with milliseconds, and microseconds only when they are not
// zero: 2025-01-31T14:05:09.123Z, 2025-01-31T14:05:09.123456Z.
QString formatIsoUtc(UtcTime time);

// Reads an ISO 8601 date-time: date, "T" or a space, hours and minutes,
// optional seconds with an optional fraction (digits beyond the microseconds
// are dropped), then "Z", an offset such as "+02:00", or nothing for local
// time. Absent when the text is not such a date-time.
std::optional<UtcTime> parseIsoDateTime(const QString& text);
