#include "dxcc/prefix_data.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "common/split_lines.h"

namespace {

PrefixRow row(const char* call, int dxccId, const char* continent, std::optional<int> cqz,
              std::optional<int> ituz) {
  return PrefixRow{QString::fromUtf8(call), dxccId, QString::fromUtf8(continent), cqz, ituz};
}

QString rowText(const PrefixRow& prefixRow) {
  return QStringLiteral("%1|%2|%3|%4|%5")
      .arg(prefixRow.call)
      .arg(prefixRow.dxccId)
      .arg(prefixRow.continent, prefixRow.cqz ? QString::number(*prefixRow.cqz) : QString(),
           prefixRow.ituz ? QString::number(*prefixRow.ituz) : QString());
}

TEST(ParsePrefixRows, SkipsHeaderCommentsAndEmptyLinesUnderEveryLineEnd) {
  EXPECT_TRUE(parsePrefixRows(u"#dxcc-tsv v1 rows=4826").isEmpty());
  EXPECT_TRUE(parsePrefixRows(u"").isEmpty());

  const QList<PrefixRow> rows = parsePrefixRows(
      u"#dxcc-tsv v1 rows=3\r\n# note\r\n\r\n1A|246|EU|15|28\r\n"
      u"3D2/c|489|OC|32|56\rVE2|1|NA|5|4\n\n");
  EXPECT_EQ(rows, (QList<PrefixRow>{row("1A", 246, "EU", 15, 28), row("3D2/c", 489, "OC", 32, 56),
                                    row("VE2", 1, "NA", 5, 4)}));
}

TEST(ParsePrefixRows, ZonesAreLenientExtraFieldsIgnored) {
  EXPECT_EQ(parsePrefixRows(u"*TA1|390|EU||"),
            QList<PrefixRow>{row("*TA1", 390, "EU", std::nullopt, std::nullopt)});
  EXPECT_EQ(parsePrefixRows(u"K|291|NA|five|8x"),
            QList<PrefixRow>{row("K", 291, "NA", std::nullopt, std::nullopt)});
  EXPECT_EQ(parsePrefixRows(u"W|291|NA|5|8|extra"), QList<PrefixRow>{row("W", 291, "NA", 5, 8)});
  // Keys and continents are taken as written.
  EXPECT_EQ(parsePrefixRows(u"fo/m|509|xx|31|63"),
            QList<PrefixRow>{row("fo/m", 509, "xx", 31, 63)});
}

TEST(ParsePrefixRows, RowWithFewerThanFiveFieldsIsMalformed) {
  for (const QString& line :
       {QStringLiteral("1A|246|EU"), QStringLiteral("1A|246|EU|15"), QStringLiteral("1A")}) {
    try {
      parsePrefixRows(QStringLiteral("#dxcc-tsv v1 rows=2\nK|291|NA|5|8\n") + line + u'\n');
      ADD_FAILURE() << "no error for " << line.toStdString();
    } catch (const DxccFormatError& error) {
      EXPECT_STREQ(error.what(), "Malformed dxcc row");
      EXPECT_EQ(error.source(), line);
    }
  }
}

TEST(ParsePrefixRows, EntityNumberMustBeADecimalInteger) {
  for (const QString& entity :
       {QStringLiteral(""), QStringLiteral("x1"), QStringLiteral("2.5"), QStringLiteral("0x10")}) {
    try {
      parsePrefixRows(QStringLiteral("1A|") + entity + QStringLiteral("|EU|15|28"));
      ADD_FAILURE() << "no error for entity \"" << entity.toStdString() << '"';
    } catch (const DxccFormatError& error) {
      EXPECT_EQ(error.source(), entity);
    }
  }
}

TEST(BuiltInPrefixTable, HeaderCountsTheRowsAndNoKeyRepeats) {
  const QString& text = builtInPrefixTable();
  const QList<QStringView> lines = splitLines(text);
  ASSERT_FALSE(lines.isEmpty());
  const QRegularExpressionMatch header =
      QRegularExpression(QStringLiteral("^#dxcc-tsv v1 rows=(\\d+)$")).match(lines.first());
  ASSERT_TRUE(header.hasMatch()) << lines.first().toString().toStdString();

  const QList<PrefixRow> rows = parsePrefixRows();
  EXPECT_EQ(rows.size(), header.captured(1).toInt());
  EXPECT_GT(rows.size(), 7000);

  QSet<QString> keys;
  for (const PrefixRow& prefixRow : rows) {
    EXPECT_TRUE(prefixRow.cqz.has_value() && prefixRow.ituz.has_value())
        << prefixRow.call.toStdString();
    EXPECT_FALSE(keys.contains(prefixRow.call)) << prefixRow.call.toStdString();
    keys.insert(prefixRow.call);
  }
}

TEST(BuiltInPrefixTable, HoldsTheTellingRowsInOrder) {
  QStringList texts;
  for (const PrefixRow& prefixRow : parsePrefixRows()) {
    texts.append(rowText(prefixRow));
  }
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_EQ(texts.first(), QStringLiteral("1A|246|EU|15|28"));
  EXPECT_EQ(texts.last(), QStringLiteral("ZU8|201|AF|38|57"));

  qsizetype previous = -1;
  for (const char* expected :
       {"1A|246|EU|15|28", "3D2/c|489|OC|32|56", "JA|339|AS|25|45", "JD1|192|AS|27|45",
        "K|291|NA|5|8", "AA|291|NA|5|8", "N|291|NA|5|8", "W|291|NA|5|8", "KL|6|NA|1|1",
        "*TA1|390|EU|20|39", "UA|54|EU|16|29", "UA9|15|AS|17|30", "VE|1|NA|5|9", "VE2|1|NA|5|4",
        "VE3|1|NA|4|4", "ZU8|201|AF|38|57"}) {
    const qsizetype at = texts.indexOf(QString::fromUtf8(expected));
    EXPECT_GT(at, previous) << expected;
    previous = std::max(previous, at);
  }
}

}  // namespace
