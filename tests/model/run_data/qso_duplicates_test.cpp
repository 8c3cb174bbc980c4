#include "run_data/qso_duplicates.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

const QString kRunA = QStringLiteral("6f1c2a3e-0000-4000-8000-00000000000a");
const QString kRunB = QStringLiteral("6f1c2a3e-0000-4000-8000-00000000000b");

QsoTableData qso(qint64 id, const QString& runId, const QString& callsign) {
  QsoTableData row;
  row.id = id;
  row.utcInSeconds = 100 - id;  // deliberately against the id order
  row.runId = runId;
  row.stationCallsign = QStringLiteral("DL1ABC");
  row.callsign = callsign;
  row.callsignCorrect = callsign;
  row.exchange = QStringLiteral("59914");
  row.exchangeCorrect = QStringLiteral("59914");
  return row;
}

QList<qint64> ids(const QList<QsoTableData>& rows) {
  QList<qint64> result;
  for (const QsoTableData& row : rows) {
    result.append(row.id);
  }
  return result;
}

TEST(QsoDuplicateKey, JoinsRunAndNormalisedCallsign) {
  EXPECT_EQ(qsoDuplicateKey(qso(1, kRunA, QStringLiteral(" k1abc "))),
            kRunA + QChar(u'\0') + QStringLiteral("K1ABC"));
  // Without a separator these two pairs would give the same text.
  EXPECT_NE(qsoDuplicateKey(qso(1, QStringLiteral("run1"), QStringLiteral("K1ABC"))),
            qsoDuplicateKey(qso(2, QStringLiteral("run"), QStringLiteral("1K1ABC"))));
}

TEST(UniqueQsos, KeepsTheFirstOfEachCallsignPerRunInIdOrder) {
  const QList<QsoTableData> rows = {
      qso(5, kRunA, QStringLiteral("W1AW")),   qso(2, kRunA, QStringLiteral("k1abc ")),
      qso(4, kRunB, QStringLiteral("K1ABC")),  qso(1, kRunA, QStringLiteral("K1ABC")),
      qso(3, kRunA, QStringLiteral("\tw1aw")),
  };
  const QList<QsoTableData> unique = uniqueQsos(rows);
  EXPECT_EQ(ids(unique), (QList<qint64>{1, 3, 4}));
  EXPECT_EQ(unique[0], rows[3]);
  EXPECT_EQ(ids(rows), (QList<qint64>{5, 2, 4, 1, 3})) << "the input is left unchanged";
}

TEST(UniqueQsos, OfNoRowsIsEmpty) {
  EXPECT_TRUE(uniqueQsos({}).isEmpty());
}

TEST(IsDuplicateQso, OnlyAnEarlierRowOfTheSameRunAndCallsignCounts) {
  const QsoTableData first = qso(1, kRunA, QStringLiteral("K1ABC"));
  const QsoTableData repeat = qso(2, kRunA, QStringLiteral("k1abc "));
  const QsoTableData otherRun = qso(3, kRunB, QStringLiteral("K1ABC"));
  const QList<QsoTableData> rows = {repeat, otherRun, first};

  EXPECT_FALSE(isDuplicateQso(rows, first)) << "a later repeat does not count against it";
  EXPECT_TRUE(isDuplicateQso(rows, repeat));
  EXPECT_FALSE(isDuplicateQso(rows, otherRun));
  EXPECT_FALSE(isDuplicateQso({first}, first)) << "a row never repeats itself";
  EXPECT_FALSE(isDuplicateQso({}, repeat));
}

}  // namespace
