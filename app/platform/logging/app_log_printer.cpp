/*
 * Turns one log event into text lines. AppLogPrinter::log builds the main line from the timestamp,
 * level, tag and quoted message, then appends the present fields through fieldValue, which decides
 * whether the text made by textualForm needs quotes. textualForm calls itself for nested lists and
 * maps. Nothing here keeps state between events.
 */
#include "logging/app_log_printer.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <variant>

namespace {

// The longest level names have five letters, so INFO and WARN get one space of padding.
constexpr int levelWidth = 5;
// The tag column, its separating space included; a longer tag widens its own
// line but is still followed by one space.
constexpr int tagWidth = 10;
const QString indent = QStringLiteral("    ");

QString printedName(LogLevel level) {
  switch (level) {
    case LogLevel::trace:
      return QStringLiteral("TRACE");
    case LogLevel::debug:
      return QStringLiteral("DEBUG");
    case LogLevel::info:
      return QStringLiteral("INFO");
    case LogLevel::warning:
      return QStringLiteral("WARN");
    case LogLevel::error:
      return QStringLiteral("ERROR");
    case LogLevel::fatal:
      return QStringLiteral("FATAL");
  }
  return QString::number(static_cast<int>(level));
}

// Shortest text that reads back to the same value, with at least one decimal.
QString realText(double value) {
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room and its error code is not examined.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
  QString text = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
  // 3.0 converts to "3" and becomes "3.0", while "0.5" and "1e+23" stay as they are. Infinity and
  // NaN are excluded, or they would read "inf.0" and "nan.0".
  if (std::isfinite(value) && digits.find_first_of(".e") == std::string_view::npos) {
    text += QStringLiteral(".0");
  }
  return text;
}

QString textualForm(const LogValue& value);

template <typename Entries, typename Describe>
QString joined(const Entries& entries, QChar open, QChar close, Describe describe) {
  QStringList parts;
  parts.reserve(static_cast<qsizetype>(entries.size()));
  for (const auto& entry : entries) {
    parts.append(describe(entry));
  }
  return open + parts.join(QStringLiteral(", ")) + close;
}

QString textualForm(const LogValue& value) {
  return std::visit(
      [](const auto& content) -> QString {
        using T = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return QStringLiteral("null");
        } else if constexpr (std::is_same_v<T, bool>) {
          return content ? QStringLiteral("true") : QStringLiteral("false");
        } else if constexpr (std::is_same_v<T, qint64>) {
          return QString::number(content);
        } else if constexpr (std::is_same_v<T, double>) {
          return realText(content);
        } else if constexpr (std::is_same_v<T, QString>) {
          return content;
        } else if constexpr (std::is_same_v<T, LogValue::List>) {
          return joined(content, u'[', u']', [](const LogValue& v) { return textualForm(v); });
        } else {
          // Keys and nested strings stay unquoted, as in {a: 1, b: [x, y]}; fieldValue later
          // quotes and escapes the outermost text as a whole.
          return joined(content, u'{', u'}', [](const auto& entry) {
            return entry.first + QStringLiteral(": ") + textualForm(entry.second);
          });
        }
      },
      value.storage());
}

// Backslashes must be doubled first, or those added for quotes and line breaks would be doubled as
// well. Dropping carriage returns turns a CRLF pair into a single \n, and the text stays on one
// physical line.
QString escaped(QString text) {
  text.replace(u'\\', QStringLiteral("\\\\"));
  text.replace(u'"', QStringLiteral("\\\""));
  text.remove(u'\r');
  text.replace(u'\n', QStringLiteral("\\n"));
  return text;
}

QString quoted(const QString& text) {
  return QLatin1Char('"') + escaped(text) + QLatin1Char('"');
}

// Booleans and numbers hold no spaces or quotes and stay bare, as in count=3; everything else is
// quoted, as in items="[1, 2]".
QString fieldValue(const LogValue& value) {
  const auto& storage = value.storage();
  const bool bare = std::holds_alternative<bool>(storage) ||
                    std::holds_alternative<qint64>(storage) ||
                    std::holds_alternative<double>(storage);
  return bare ? textualForm(value) : quoted(textualForm(value));
}

}  // namespace

QString utcTimestamp(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Rounding down rather than towards zero keeps the time of day non-negative for times before
  // 1970.
  const auto micros = floor<microseconds>(time);
  const auto day = floor<days>(micros);
  const year_month_day date{day};
  const hh_mm_ss clock{micros - day};
  const auto subsecond = clock.subseconds().count();
  QString text = QString::asprintf(
      "%04d-%02u-%02uT%02d:%02d:%02d.%03d", static_cast<int>(date.year()),
      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
      static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
      static_cast<int>(clock.seconds().count()), static_cast<int>(subsecond / 1000));
  // The rest below a millisecond is appended as three more digits: 42000 microseconds print as
  // .042 and 42007 as .042007.
  if (subsecond % 1000 != 0) {
    text += QString::asprintf("%03d", static_cast<int>(subsecond % 1000));
  }
  return text + QLatin1Char('Z');
}

QStringList AppLogPrinter::log(const LogEvent& event) const {
  // Padding never cuts a longer tag. The column is filled to one less than tagWidth because the
  // space in front of "msg=" completes it.
  QString line = utcTimestamp(event.time) + QLatin1Char(' ') +
                 printedName(event.level).leftJustified(levelWidth) + QLatin1Char(' ') +
                 event.message.tag.leftJustified(tagWidth - 1) + QStringLiteral(" msg=") +
                 quoted(event.message.message);
  for (const auto& [key, value] : event.message.fields) {
    if (!value.isAbsent()) {
      line += QLatin1Char(' ') + key + QLatin1Char('=') + fieldValue(value);
    }
  }

  QStringList lines{line};
  if (event.error.has_value()) {
    lines.append(indent + QStringLiteral("error: ") + *event.error);
  }
  if (event.stackTrace.has_value()) {
    // Trimming first keeps a final line break from producing an empty last line. A blank trace
    // still yields one line holding just the indent.
    for (const QString& traceLine : event.stackTrace->trimmed().split(u'\n')) {
      lines.append(indent + traceLine);
    }
  }
  return lines;
}
