#include "qso_result_table/qso_result.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "contest_type/score_calculator.h"
#include "qso_result_table/qso_record_table_model.h"

namespace {

QsoTableData logged(qint64 id, qint64 utc, const QString& call, const QString& callCorrect,
                    const QString& exchange, const QString& exchangeCorrect) {
  QsoTableData row;
  row.id = id;
  row.utcInSeconds = utc;
  row.runId = QStringLiteral("run");
  row.stationCallsign = QStringLiteral("DL1ABC");
  row.callsign = call;
  row.callsignCorrect = callCorrect;
  row.exchange = exchange;
  row.exchangeCorrect = exchangeCorrect;
  return row;
}

// One point a contact with a station of K, three for any other, and the
// callsign's first two characters as its multiplier.
class PrefixScoring : public ScoreCalculator {
 public:
  bool allowsContactWith(const QString& callsign) const override {
    return !callsign.startsWith(u'X');
  }
  ContactValue valueOf(const QsoTableData& qso) const override {
    return {qso.callsign.startsWith(u'K') ? 1 : 3, {qso.callsign.left(2)}};
  }
};

}  // namespace

TEST(QsoResultsFromRecords, JudgesEachEntryAndListsDupesAndCorrections) {
  const QString k1abc = QStringLiteral("K1ABC");
  const QList<QsoResult> results = qsoResultsFromRecords({
      logged(1, 125, k1abc, k1abc, QStringLiteral("001"), QStringLiteral("001")),
      logged(2, 130, QStringLiteral("W1AW"), QStringLiteral("W1AW"), QStringLiteral("015"),
             QStringLiteral("051")),
      logged(3, 140, k1abc, k1abc, QStringLiteral("002"), QStringLiteral("002")),
      logged(4, 150, QStringLiteral("w1aw"), QStringLiteral("W1AX"), QStringLiteral("7"),
             QStringLiteral("7")),
      logged(5, 160, QStringLiteral("G4XYZ"), QStringLiteral("G4XZY"), QStringLiteral("9"),
             QStringLiteral("19")),
  });
  ASSERT_EQ(results.size(), 5);

  EXPECT_EQ(results[0].utcText, "00:02:05");
  EXPECT_EQ(results[0].rstText, "59");
  EXPECT_EQ(results[0].callResult, (QsoResultField{k1abc, true}));
  EXPECT_EQ(results[0].correctionsText, "") << "the first contact stays clean";

  EXPECT_EQ(results[1].callResult, (QsoResultField{QStringLiteral("W1AW"), true}));
  EXPECT_EQ(results[1].exchangeResult, (QsoResultField{QStringLiteral("015"), false}));
  EXPECT_EQ(results[1].correctionsText, "051");

  EXPECT_EQ(results[2].correctionsText, "DUPE");
  // The same station in lower case is still a repeat, and its call is not exact.
  EXPECT_EQ(results[3].callResult, (QsoResultField{QStringLiteral("w1aw"), false}));
  EXPECT_EQ(results[3].correctionsText, "DUPE W1AX");
  EXPECT_EQ(results[4].correctionsText, "G4XZY 19");
}

TEST(QsoResultsFromRecords, ValuedByTheContestEachContactShowsItsPointsAndNewMultipliers) {
  const auto worked = [](qint64 id, const char* call) {
    const QString callsign = QString::fromLatin1(call);
    return logged(id, id * 10, callsign, callsign, QStringLiteral("1"), QStringLiteral("1"));
  };
  const QList<QsoTableData> log = {worked(1, "K1ABC"), worked(2, "K1XYZ"), worked(3, "G4ABC"),
                                   worked(4, "K1ABC"), worked(5, "XX1AA"), worked(6, "G4ZZZ")};
  const PrefixScoring scoring;
  QStringList points;
  QStringList multipliers;
  for (const QsoResult& result : qsoResultsFromRecords(log, &scoring)) {
    points.append(result.pointsText);
    multipliers.append(result.newMultipliersText);
  }
  EXPECT_EQ(points, (QStringList{"1", "1", "3", "0", "0", "3"}))
      << "a repeat and a station the rules do not count are worth nothing";
  EXPECT_EQ(multipliers, (QStringList{"+1", "", "+1", "", "", ""}));

  for (const QsoResult& result : qsoResultsFromRecords(log)) {
    EXPECT_TRUE(result.pointsText.isEmpty() && result.newMultipliersText.isEmpty())
        << "without a contest nothing is valued";
  }
}

// A contact logged adds its row; anything else (a new run) shows the rows anew.
TEST(QsoRecordTableModel, AContactLoggedIsInsertedAndANewListReplacesTheRows) {
  QsoRecordTableModel model;
  QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
  QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
  QsoResult first;
  first.utcText = QStringLiteral("00:00:10");
  QsoResult second;
  second.utcText = QStringLiteral("00:00:30");

  model.setResults({first});
  model.setResults({first, second});
  ASSERT_EQ(inserts.size(), 2);
  EXPECT_EQ(inserts[1][1].toInt(), 1) << "the second row only";
  EXPECT_EQ(inserts[1][2].toInt(), 1);
  EXPECT_TRUE(resets.isEmpty());

  model.setResults({second});
  model.setResults({});
  EXPECT_EQ(resets.size(), 2);
  EXPECT_EQ(model.rowCount(), 0);
}
