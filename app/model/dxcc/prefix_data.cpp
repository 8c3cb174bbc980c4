#include "dxcc/prefix_data.h"

#include <QVarLengthArray>

#include "common/split_lines.h"
#include "dxcc/prefix_table_text.h"

DxccFormatError::DxccFormatError(const QString& message, QString source)
    : std::runtime_error(message.toStdString()), source_(std::move(source)) {}

namespace {

constexpr qsizetype kFieldCount = 5;

std::optional<int> tryParseDecimal(QStringView field) {
  bool ok = false;
  const int value = field.toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

int parseDecimal(QStringView field) {
  const std::optional<int> value = tryParseDecimal(field);
  if (!value) throw DxccFormatError(QStringLiteral("Invalid decimal integer"), field.toString());
  return *value;
}

// The first kFieldCount fields of `line`, split at "|"; fewer when the line
// has fewer.
QVarLengthArray<QStringView, kFieldCount> fieldsOf(QStringView line) {
  QVarLengthArray<QStringView, kFieldCount> fields;
  qsizetype start = 0;
  while (fields.size() < kFieldCount) {
    const qsizetype bar = line.indexOf(u'|', start);
    if (bar < 0) {
      fields.append(line.mid(start));
      break;
    }
    fields.append(line.mid(start, bar - start));
    start = bar + 1;
  }
  return fields;
}

// The table names a handful of continents over and over; equal names share
// one string.
QString sharedText(QStringView text, QList<QString>& seen) {
  for (const QString& known : seen) {
    if (known == text) return known;
  }
  seen.append(text.toString());
  return seen.last();
}

PrefixRow parseRow(QStringView line, QList<QString>& continents) {
  const QVarLengthArray<QStringView, kFieldCount> fields = fieldsOf(line);
  if (fields.size() < kFieldCount) {
    throw DxccFormatError(QStringLiteral("Malformed dxcc row"), line.toString());
  }
  return PrefixRow{
      .call = fields[0].toString(),
      .dxccId = parseDecimal(fields[1]),
      .continent = sharedText(fields[2], continents),
      .cqz = tryParseDecimal(fields[3]),
      .ituz = tryParseDecimal(fields[4]),
  };
}

}  // namespace

QList<PrefixRow> parsePrefixRows(QStringView text) {
  const QList<QStringView> lines = splitLines(text);
  QList<PrefixRow> rows;
  rows.reserve(lines.size());
  QList<QString> continents;
  for (const QStringView line : lines) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    rows.append(parseRow(line, continents));
  }
  return rows;
}

QList<PrefixRow> parsePrefixRows() {
  return parsePrefixRows(builtInPrefixTable());
}

const QString& builtInPrefixTable() {
  static const QString text =
      QString::fromUtf8(kPrefixTableText, static_cast<qsizetype>(kPrefixTableSize));
  return text;
}
