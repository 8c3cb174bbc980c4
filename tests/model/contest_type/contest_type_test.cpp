#include "contest_type/contest_type.h"

#include <gtest/gtest.h>

#include "contest_type/contest_registry.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "model/contest_type/logged_qso.h"
#include "random/session_random.h"

namespace {

std::shared_ptr<const ContestType> contestType(const char* contestId,
                                               const QString& stationCallsign,
                                               const StationExchangeConfig& config = {}) {
  return ContestRegistry::byId(QString::fromLatin1(contestId))
      .createContestType(builtInDxcc(), stationCallsign, config);
}

const char* const kAllContests[] = {"CQ-WPX",   "CQ-WW-SSB",  "ARRL-DX", "IARU-HF",
                                    "JIDX-SSB", "CQ-160-SSB", "RDXC",    "AA-SSB"};

bool accepts(const QRegularExpression& pattern, const QString& character) {
  return pattern.match(character).hasMatch();
}

// States and provinces in ARRL DX and CQ 160, HQ societies in IARU HF,
// prefixes in CQ 160, oblasts in the Russian DX Contest.
TEST(ContestType, ExchangeInputAcceptsLettersOnlyWhereTheExchangeHasThem) {
  for (const char* id : kAllContests) {
    const QRegularExpression pattern =
        contestType(id, QStringLiteral("W1AW"))->allowExchangeRegex();
    const QLatin1String contest(id);
    const bool letters = contest == QLatin1String("ARRL-DX") ||
                         contest == QLatin1String("IARU-HF") ||
                         contest == QLatin1String("CQ-160-SSB") || contest == QLatin1String("RDXC");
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
      {"CQ-160-SSB", QStringLiteral("DK2XY"), 0, QStringLiteral("DL")},
      {"CQ-160-SSB", QStringLiteral("W6XYZ"), 1, QStringLiteral("CA")},
      {"RDXC", QStringLiteral("UA3ABC"), 0, QStringLiteral("MA")},
      {"RDXC", QStringLiteral("W1AW"), 2000, QString()},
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
      {"CQ-160-SSB", QStringLiteral("DK2XY"), {}, 7, QStringLiteral("DL"), QStringLiteral("5")},
      {"CQ-160-SSB", QStringLiteral("W1AW"),
       StationExchangeConfig().withValue(QStringLiteral("stateProvince"), QStringLiteral("MA")), 7,
       QStringLiteral("MA"), QStringLiteral("5")},
      {"RDXC", QStringLiteral("DL1ABC"), {}, 7, QStringLiteral("007"), QStringLiteral("005")},
      {"RDXC", QStringLiteral("UA3ABC"), {}, 7, QStringLiteral("MA"), QStringLiteral("005")},
      {"AA-SSB", QStringLiteral("JA1ABC"),
       StationExchangeConfig().withValue(QStringLiteral("age"), QStringLiteral("0")), 7,
       QStringLiteral("00"), QStringLiteral("05")},
  };
  for (const auto& c : cases) {
    const auto type = contestType(c.contestId, c.stationCallsign, c.config);
    EXPECT_EQ(type->buildMyExchange(c.serialNumber), c.myExchange) << c.contestId;
    EXPECT_EQ(type->formatExchangeForAudio(QStringLiteral("5"), c.stationCallsign), c.spokenFive)
        << c.contestId;
    EXPECT_EQ(type->formatExchangeForAudio(QStringLiteral("MA"), c.stationCallsign),
              QStringLiteral("MA"))
        << c.contestId;
  }
}

// Each contest's log checker: a wrong callsign and a wrong exchange lose the
// contact, and cost the contact's points again as many times as the contest's
// published checking rules say.
TEST(Correctness, EachContestJudgesAWrongCallsignAndAWrongExchangeAsItsLogCheckerDoes) {
  const QString call = QStringLiteral("K1ABC");
  const QString other = QStringLiteral("K1ABD");
  const QString sent = QStringLiteral("13");
  const struct {
    const char* contestId;
    CorrectnessType wrongCallsign;
    CorrectnessType wrongExchange;
  } cases[] = {
      {"CQ-WPX", Penalty{1}, Incorrect{}},    {"CQ-WW-SSB", Penalty{2}, Incorrect{}},
      {"ARRL-DX", Penalty{1}, Incorrect{}},   {"IARU-HF", Penalty{1}, Incorrect{}},
      {"JIDX-SSB", Incorrect{}, Incorrect{}}, {"CQ-160-SSB", Penalty{2}, Incorrect{}},
      {"RDXC", Penalty{3}, Penalty{3}},       {"AA-SSB", Incorrect{}, Incorrect{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.contestId);
    const auto rules = contestType(c.contestId, QStringLiteral("W1AW"))->scoreCalculator();
    EXPECT_EQ(rules->calculateCorrectness(loggedQso(1, call, sent)), CorrectnessType(Correct{}));
    EXPECT_EQ(rules->calculateCorrectness(loggedQso(1, other, sent, call, sent)), c.wrongCallsign);
    // The callsign is judged first, whatever the exchange.
    EXPECT_EQ(rules->calculateCorrectness(loggedQso(1, other, QStringLiteral("12"), call, sent)),
              c.wrongCallsign);
    // Texts compare exactly: case and blanks count.
    EXPECT_EQ(rules->calculateCorrectness(loggedQso(1, QStringLiteral("k1abc"), sent, call, sent)),
              c.wrongCallsign);
    EXPECT_EQ(rules->calculateCorrectness(loggedQso(1, call, QStringLiteral("12"), call, sent)),
              c.wrongExchange);
    EXPECT_EQ(rules->calculateCorrectness(loggedQso(1, call, QStringLiteral(" 13"), call, sent)),
              c.wrongExchange);
  }
}

}  // namespace
