#include "contest_type/contest_type.h"

#include <gtest/gtest.h>

#include "contest_type/contest_registry.h"
#include "contest_type/logged_qso.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "training/session_random.h"

namespace {

std::shared_ptr<const ContestType> contestType(const char* contestId,
                                               const QString& stationCallsign,
                                               const StationExchangeConfig& config = {}) {
  return createContestType(ContestRegistry::byId(QString::fromLatin1(contestId)), builtInDxcc(),
                           stationCallsign, config);
}

const char* const kAllContests[] = {"CQ-WPX", "CQ-WW-SSB", "ARRL-DX", "IARU-HF", "JIDX-SSB"};

bool accepts(const QRegularExpression& pattern, const QString& character) {
  return pattern.match(character).hasMatch();
}

TEST(ContestType, ExchangeInputAcceptsLettersOnlyInArrlDx) {
  for (const char* id : kAllContests) {
    const QRegularExpression pattern =
        contestType(id, QStringLiteral("W1AW"))->allowExchangeRegex();
    const bool letters = QLatin1String(id) == QLatin1String("ARRL-DX");
    EXPECT_TRUE(pattern.isValid()) << id;
    EXPECT_TRUE(accepts(pattern, QStringLiteral("0")) && accepts(pattern, QStringLiteral("9")))
        << id;
    EXPECT_EQ(accepts(pattern, QStringLiteral("m")), letters) << id;
    EXPECT_EQ(accepts(pattern, QStringLiteral("M")), letters) << id;
    EXPECT_FALSE(accepts(pattern, QStringLiteral(" "))) << id;
    EXPECT_FALSE(accepts(pattern, QStringLiteral("/"))) << id;
  }
}

TEST(ContestType, LoggedExchangeLosesItsLeadingZerosOnly) {
  const struct {
    QString typed;
    QString logged;
  } cases[] = {
      {QStringLiteral("0"), QStringLiteral("0")},
      {QStringLiteral("000"), QStringLiteral("0")},
      {QStringLiteral("05"), QStringLiteral("5")},
      {QStringLiteral("007"), QStringLiteral("7")},
      {QStringLiteral("100"), QStringLiteral("100")},
      {QStringLiteral("MA"), QStringLiteral("MA")},
      {QStringLiteral("ma"), QStringLiteral("ma")},
      {QStringLiteral("0MA"), QStringLiteral("MA")},
      {QString(), QString()},
  };
  for (const char* id : kAllContests) {
    const auto manager = contestType(id, QStringLiteral("W1AW"))->exchangeManager();
    for (const auto& c : cases) {
      EXPECT_EQ(manager->processExchange(c.typed), c.logged) << id << " " << c.typed.toStdString();
    }
  }
}

TEST(ContestType, CallersSendTheContestsExchangeFromTheExchangeStream) {
  const struct {
    const char* contestId;
    QString caller;
    int drawMax;  // the one expected draw; 0 for none
    QString withoutDraw;
  } cases[] = {
      {"CQ-WPX", QStringLiteral("W1AW"), 3000, QString()},
      {"CQ-WPX", QStringLiteral("Q1ABC"), 3000, QString()},
      {"CQ-WW-SSB", QStringLiteral("K6ABC"), 0, QStringLiteral("3")},
      {"IARU-HF", QStringLiteral("K6ABC"), 0, QStringLiteral("6")},
      {"ARRL-DX", QStringLiteral("VO1AA"), 0, QStringLiteral("NF")},
      {"ARRL-DX", QStringLiteral("W6XYZ"), 1, QStringLiteral("CA")},
      {"JIDX-SSB", QStringLiteral("JA8ABC"), 1, QStringLiteral("1")},
  };
  for (const auto& c : cases) {
    for (const qint64 seed : {3, 2024, 777777}) {
      SessionRandom random(seed);
      SessionRandom twin(seed);
      const QString exchange = contestType(c.contestId, QStringLiteral("DL1ABC"))
                                   ->exchangeManager()
                                   ->generateExchange(random, c.caller);
      const int drawn = c.drawMax > 0 ? twin.nextExchange(c.drawMax) : 0;
      EXPECT_EQ(exchange, c.withoutDraw.isNull() ? QString::number(drawn) : c.withoutDraw)
          << c.contestId << ' ' << c.caller.toStdString() << " seed " << seed;
      EXPECT_EQ(random.nextExchange(1 << 30), twin.nextExchange(1 << 30))
          << c.contestId << ' ' << c.caller.toStdString() << " made other draws than expected";
      // The other streams are left alone.
      EXPECT_EQ(random.nextCallsignIndex(1 << 30), twin.nextCallsignIndex(1 << 30));
      EXPECT_EQ(random.nextPhonicType(1 << 30), twin.nextPhonicType(1 << 30));
    }
  }
}

TEST(ContestType, BuildsAndSpeaksTheOperatorsExchangeWithTheContestsWidths) {
  const struct {
    const char* contestId;
    QString stationCallsign;
    StationExchangeConfig config;
    int serialNumber;
    QString myExchange;
    QString spokenFive;  // how the exchange "5" is spoken
  } cases[] = {
      {"CQ-WPX", QStringLiteral("DL1ABC"), {}, 7, QStringLiteral("007"), QStringLiteral("005")},
      {"CQ-WPX", QStringLiteral("DL1ABC"), {}, 1000, QStringLiteral("1000"), QStringLiteral("005")},
      {"CQ-WW-SSB", QStringLiteral("W1AW"), {}, 7, QStringLiteral("05"), QStringLiteral("05")},
      {"IARU-HF", QStringLiteral("W1AW"), {}, 7, QStringLiteral("08"), QStringLiteral("05")},
      {"ARRL-DX", QStringLiteral("DL1ABC"),
       StationExchangeConfig().withValue(QStringLiteral("power"), QStringLiteral("0100")), 7,
       QStringLiteral("100"), QStringLiteral("5")},
      {"JIDX-SSB", QStringLiteral("JA8XYZ"),
       StationExchangeConfig().withValue(QStringLiteral("prefecture"), QStringLiteral("1")), 7,
       QStringLiteral("01"), QStringLiteral("05")},
  };
  for (const auto& c : cases) {
    const auto type = contestType(c.contestId, c.stationCallsign, c.config);
    EXPECT_EQ(type->buildMyExchange(c.serialNumber), c.myExchange) << c.contestId;
    EXPECT_EQ(type->formatExchangeForAudio(QStringLiteral("5")), c.spokenFive) << c.contestId;
    EXPECT_EQ(type->formatExchangeForAudio(QStringLiteral("MA")), QStringLiteral("MA"))
        << c.contestId;
  }
}

TEST(WpxScore, MultipliesDistinctPrefixesByContinentPoints) {
  const auto calculator = contestType("CQ-WPX", QStringLiteral("G4ABC"))->scoreCalculator();
  const QList<QsoTableData> qsos = {
      loggedQso(1, QStringLiteral("W1AW"), QStringLiteral("1")),
      loggedQso(2, QStringLiteral("K1ABC"), QStringLiteral("2")),
      loggedQso(3, QStringLiteral("DL1ABC"), QStringLiteral("3")),
  };
  EXPECT_EQ(calculator->calculateScore(qsos), (ScoreData{3, 3, 21}));
  EXPECT_EQ(calculator->calculateScore({}), (ScoreData{0, 0, 0}));

  // Logged twice: counted once. A continent the table cannot give earns 1 point,
  // and a callsign without a prefix adds the empty prefix as a multiplier.
  QList<QsoTableData> more = qsos;
  more.append(loggedQso(4, QStringLiteral(" w1aw"), QStringLiteral("9")));
  more.append(loggedQso(5, QStringLiteral("Q1ABC"), QStringLiteral("4")));
  more.append(loggedQso(6, QStringLiteral("ABC"), QStringLiteral("5")));
  more.append(loggedQso(7, QStringLiteral("W1XYZ"), QStringLiteral("6")));
  EXPECT_EQ(calculator->calculateScore(more), (ScoreData{6, 5, 5 * (7 + 1 + 1 + 3)}));
}

TEST(WpxScore, OperatorWithoutKnownContinentScoresEveryKnownContinentAsOther) {
  const auto calculator = contestType("CQ-WPX", QString())->scoreCalculator();
  EXPECT_EQ(
      calculator->calculateScore({loggedQso(1, QStringLiteral("W1AW"), QStringLiteral("1")),
                                  loggedQso(2, QStringLiteral("Q1ABC"), QStringLiteral("2"))}),
      (ScoreData{2, 2, 2 * (3 + 1)}));
}

TEST(NumericScore, MultipliesPointsByDistinctEntitiesAndSentExchanges) {
  // Operator W1AW. The repeat of K6ABC does not count; Q1ABC is unknown to the
  // table and adds the entity key for -1. Exchanges count as the callers sent
  // them, whatever was logged.
  const QList<QsoTableData> qsos = {
      loggedQso(1, QStringLiteral("K6ABC"), QStringLiteral("3")),
      loggedQso(2, QStringLiteral("DL1ABC"), QStringLiteral("15"), QString(), QStringLiteral("14")),
      loggedQso(3, QStringLiteral("VE3ABC"), QStringLiteral("4")),
      loggedQso(4, QStringLiteral("k6abc"), QStringLiteral("9")),
      loggedQso(5, QStringLiteral("Q1ABC"), QStringLiteral("7")),
      loggedQso(6, QStringLiteral("W9XYZ"), QStringLiteral("3")),
  };
  const struct {
    const char* contestId;
    ScoreData expected;
  } cases[] = {
      // dxcc-291, -230, -1, --1 and exchange-3, -14, -4, -7: 8 multipliers.
      {"CQ-WW-SSB", {5, 8, 8 * (0 + 3 + 1 + 3 + 0)}},
      {"ARRL-DX", {5, 8, 8 * 15}},
      {"IARU-HF", {5, 8, 8 * (1 + 3 + 1 + 3 + 1)}},
      {"JIDX-SSB", {5, 8, 8 * 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        contestType(c.contestId, QStringLiteral("W1AW"))->scoreCalculator()->calculateScore(qsos),
        c.expected)
        << c.contestId;
  }
}

TEST(NumericScore, SameEntityCallersWithDifferentZonesScoreNothingButMultipliers) {
  const auto calculator = contestType("CQ-WW-SSB", QStringLiteral("W1AW"))->scoreCalculator();
  EXPECT_EQ(
      calculator->calculateScore({loggedQso(1, QStringLiteral("K6ABC"), QStringLiteral("3")),
                                  loggedQso(2, QStringLiteral("W9XYZ"), QStringLiteral("5"))}),
      (ScoreData{2, 3, 0}));
}

TEST(Correctness, WpxPenalisesAWrongCallsignAndNumericContestsDoNot) {
  const QString call = QStringLiteral("K1ABC");
  const QString other = QStringLiteral("K1ABD");
  const QString sent = QStringLiteral("13");
  const struct {
    const char* contestId;
    QsoTableData qso;
    CorrectnessType verdict;
  } cases[] = {
      {"CQ-WPX", loggedQso(1, call, sent), Correct{}},
      {"CQ-WPX", loggedQso(1, call, QStringLiteral("12"), call, sent), Incorrect{}},
      {"CQ-WPX", loggedQso(1, other, sent, call, sent), Penalty{2}},
      {"CQ-WPX", loggedQso(1, other, QStringLiteral("12"), call, sent), Penalty{2}},
      {"CQ-WPX", loggedQso(1, QStringLiteral("k1abc"), sent, call, sent), Penalty{2}},
      {"CQ-WW-SSB", loggedQso(1, call, sent), Correct{}},
      {"CQ-WW-SSB", loggedQso(1, call, QStringLiteral("12"), call, sent), Incorrect{}},
      {"CQ-WW-SSB", loggedQso(1, other, sent, call, sent), Incorrect{}},
      {"ARRL-DX", loggedQso(1, QStringLiteral("k1abc"), sent, call, sent), Incorrect{}},
      {"ARRL-DX", loggedQso(1, call, QStringLiteral("ma"), call, QStringLiteral("MA")),
       Incorrect{}},
      {"IARU-HF", loggedQso(1, call, QStringLiteral(" 13"), call, sent), Incorrect{}},
      {"JIDX-SSB", loggedQso(1, call, sent), Correct{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(contestType(c.contestId, QStringLiteral("W1AW"))
                  ->scoreCalculator()
                  ->calculateCorrectness(c.qso),
              c.verdict)
        << c.contestId << ' ' << c.qso.callsign.toStdString() << ' '
        << c.qso.exchange.toStdString();
  }
}

}  // namespace
