#include "dxcc/prefix_data.h"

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

PrefixRow parseRow(QStringView line) {
  const QList<QStringView> fields = line.split(u'|');
  if (fields.size() < kFieldCount) {
    throw DxccFormatError(QStringLiteral("Malformed dxcc row"), line.toString());
  }
  return PrefixRow{
      .call = fields[0].toString(),
      .dxccId = parseDecimal(fields[1]),
      .continent = fields[2].toString(),
      .cqz = tryParseDecimal(fields[3]),
      .ituz = tryParseDecimal(fields[4]),
  };
}

}  // namespace

QList<PrefixRow> parsePrefixRows(QStringView text) {
  QList<PrefixRow> rows;
  for (const QStringView line : splitLines(text)) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    rows.append(parseRow(line));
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
