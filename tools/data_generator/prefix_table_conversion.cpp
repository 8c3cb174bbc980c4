#include "prefix_table_conversion.h"

#include <QHash>
#include <QRegularExpression>

#include "common/split_lines.h"

namespace {

struct Entity {
  QString mainPrefix;
  QString name;
  QString dxcc;
  QString continent;
  QString cqz;
  QString ituz;
  QStringList prefixList;
};

const QRegularExpression& editionPattern() {
  static const QRegularExpression pattern(QStringLiteral("^=(VER\\d{8})$"));
  return pattern;
}

// A prefix followed by any of its overrides, in any order.
const QRegularExpression& entryPattern() {
  static const QRegularExpression pattern(QStringLiteral(
      "^([^()\\[\\]{}<>~]+)((?:\\(\\d+\\)|\\[\\d+\\]|\\{[A-Z]{2}\\}|<[^>]*>|~[^~]*~)*)$"));
  return pattern;
}

const QRegularExpression& overridePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("\\((\\d+)\\)|\\[(\\d+)\\]|\\{([A-Z]{2})\\}|<[^>]*>|~[^~]*~"));
  return pattern;
}

[[noreturn]] void fail(int lineNumber, const QString& problem) {
  throw ConversionError(QStringLiteral("line %1: %2").arg(lineNumber).arg(problem).toStdString());
}

Entity parseEntity(QStringView line, int lineNumber) {
  const QList<QStringView> fields = line.split(u',');
  if (fields.size() != 10) {
    fail(lineNumber, QStringLiteral("expected 10 fields, found %1").arg(fields.size()));
  }
  QStringView prefixes = fields[9].trimmed();
  if (!prefixes.endsWith(u';')) fail(lineNumber, QStringLiteral("prefix list without \";\""));
  prefixes.chop(1);
  return Entity{
      .mainPrefix = fields[0].toString(),
      .name = fields[1].toString(),
      .dxcc = fields[2].toString(),
      .continent = fields[3].toString(),
      .cqz = fields[4].toString(),
      .ituz = fields[5].toString(),
      .prefixList = prefixes.toString().split(u' ', Qt::SkipEmptyParts),
  };
}

struct Row {
  QString call;
  QString text;
  QString entityName;
};

// The row of one prefix-list entry: the entity's values with the entry's overrides.
Row aliasRow(const Entity& entity, const QString& entry, int lineNumber) {
  const QRegularExpressionMatch match = entryPattern().match(entry);
  if (!match.hasMatch()) fail(lineNumber, QStringLiteral("unreadable entry \"%1\"").arg(entry));
  QString continent = entity.continent;
  QString cqz = entity.cqz;
  QString ituz = entity.ituz;
  for (const QRegularExpressionMatch& part : overridePattern().globalMatch(match.captured(2))) {
    if (part.hasCaptured(1)) cqz = part.captured(1);
    if (part.hasCaptured(2)) ituz = part.captured(2);
    if (part.hasCaptured(3)) continent = part.captured(3);
  }
  const QString call = match.captured(1);
  return {call, QStringList{call, entity.dxcc, continent, cqz, ituz}.join(u'|'), entity.name};
}

}  // namespace

PrefixTableConversion convertCountryFile(const QString& csv) {
  PrefixTableConversion conversion;
  QStringList rowLines;
  QHash<QString, Row> kept;
  int identicalRepeats = 0;
  int lineNumber = 0;
  for (const QStringView line : splitLines(csv)) {
    ++lineNumber;
    if (line.trimmed().isEmpty()) continue;
    const Entity entity = parseEntity(line, lineNumber);
    QList<Row> rows{aliasRow(entity, entity.mainPrefix, lineNumber)};
    for (const QString& entry : entity.prefixList) {
      const QRegularExpressionMatch edition = editionPattern().match(entry);
      if (!edition.hasMatch()) {
        rows.append(aliasRow(entity, entry, lineNumber));
      } else if (conversion.edition.isEmpty()) {
        conversion.edition = edition.captured(1);
      }
    }
    for (const Row& row : rows) {
      const auto earlier = kept.constFind(row.call);
      if (earlier == kept.constEnd()) {
        kept.insert(row.call, row);
        rowLines.append(row.text);
      } else if (earlier->text == row.text) {
        ++identicalRepeats;
      } else {
        conversion.duplicateReports.append(
            QStringLiteral("duplicate prefix %1 in %2: kept %3, dropped %4")
                .arg(row.call, row.entityName, earlier->text, row.text));
      }
    }
  }
  if (conversion.edition.isEmpty()) {
    throw ConversionError("no \"=VER\" edition marker in the country file");
  }
  if (identicalRepeats > 0) {
    conversion.duplicateReports.append(
        QStringLiteral("dropped %1 repeats of a row already in the table").arg(identicalRepeats));
  }
  conversion.rowCount = static_cast<int>(rowLines.size());
  conversion.table =
      QStringLiteral("#dxcc-tsv v1 rows=%1\n").arg(conversion.rowCount) +
      QStringLiteral("# AD1C country files, cty.csv %1, MIT licence\n").arg(conversion.edition);
  for (const QString& rowLine : rowLines) {
    conversion.table += rowLine + u'\n';
  }
  return conversion;
}
