#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>

#include "contest_type/arrl_section/arrl_sections.h"
#include "contest_type/arrl_ss/arrl_ss_definition.h"
#include "contest_type/arrl_ss/arrl_ss_exchange.h"
#include "contest_type/station_exchange_config.h"
#include "model/contest_type/received_exchange_cases.h"
#include "model/contest_type/scoring_cases.h"

namespace {

// Many callers of one call area: what they send, drawn over many seeds.
QStringList exchangesOf(const QString& callsign, int count) {
  QStringList exchanges;
  for (int seed = 1; seed <= count; ++seed) {
    SessionRandom random(seed);
    exchanges.append(receivedArrlSs(random, callsign, builtInDxcc()));
  }
  return exchanges;
}

TEST(ArrlSsReceivedExchange, SendsNumberPrecedenceCheckAndASectionOfTheCallArea) {
  static const QRegularExpression form(
      QStringLiteral("^([1-9]\\d{0,3}) ([QABUMS]) (\\d\\d) (\\w+)$"));
  const struct {
    const char* callsign;
    QStringList sections;
  } areas[] = {{"K5ABC", words("AR LA MS NM NTX OK STX WTX")},
               {"VE3EJ", words("GH ONE ONN ONS")},
               {"KL7RA", words("AK")},
               {"W1AW/4", words("AL GA KY NC NFL SC SFL WCF TN VA")}};
  for (const auto& area : areas) {
    for (const QString& exchange : exchangesOf(QString::fromLatin1(area.callsign), 200)) {
      const QRegularExpressionMatch match = form.match(exchange);
      ASSERT_TRUE(match.hasMatch()) << exchange.toStdString();
      EXPECT_LE(match.captured(1).toInt(), 1500);
      EXPECT_TRUE(area.sections.contains(match.captured(4))) << exchange.toStdString();
    }
  }
}

TEST(ArrlSsReceivedExchange, DrawsPrecedencesChecksAndNumbersAboutAsOftenAsTheyAreHeard) {
  QHash<QString, int> precedences;
  int sixtiesToNineties = 0;
  int numbersBelow400 = 0;
  const QStringList exchanges = exchangesOf(QStringLiteral("W9XYZ"), 2000);
  for (const QString& exchange : exchanges) {
    const QStringList groups = exchange.split(u' ');
    ++precedences[groups[1]];
    const int year = groups[2].toInt();
    if (year >= 60 && year <= 99) ++sixtiesToNineties;
    if (groups[0].toInt() < 400) ++numbersBelow400;
  }
  // Weights 42 A, 22 B, 20 U, 8 M, 6 Q, 2 S of 100.
  EXPECT_NEAR(precedences.value("A") / 2000.0, 0.42, 0.04);
  EXPECT_NEAR(precedences.value("B") / 2000.0, 0.22, 0.03);
  EXPECT_NEAR(precedences.value("S") / 2000.0, 0.02, 0.015);
  EXPECT_GT(precedences.value("Q"), 0);
  // Licensed in the 1960s to 1990s: 12 + 22 + 15 + 18 of 100 decades' weight.
  EXPECT_NEAR(sixtiesToNineties / 2000.0, 0.67, 0.05);
  // Spans 100 (35), 400 (45) and 1500 (20): 0.35 + 0.45 + 0.2 * 399 / 1500 below 400.
  EXPECT_NEAR(numbersBelow400 / 2000.0, 0.85, 0.04);
}

TEST(ArrlSsExchange, IsLoggedInItsFourGroupsAndSpokenWithTheSendersCall) {
  const struct {
    const char* typed;
    const char* logged;
  } cases[] = {
      {"123A99WTX", "123 A 99 WTX"},
      {"123 b 71 nc", "123 B 71 NC"},
      {"0012,U,05,ema", "12 U 05 EMA"},
      {"1234Q00PAC", "1234 Q 00 PAC"},
      {"12A9WTX", "12A9WTX"},
      {"12 X 99 WTX", "12 X 99 WTX"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(processArrlSsExchange(QString::fromLatin1(c.typed)), QString::fromLatin1(c.logged))
        << c.typed;
  }
  // The rules' example: WA4QQN answers W1AW with "123 B WA4QQN 71 NC".
  EXPECT_EQ(spokenArrlSs(QStringLiteral("123 B 71 NC"), QStringLiteral("wa4qqn")),
            QStringLiteral("123 B WA4QQN 71 NC"));
  const auto type = ContestRegistry::byId("ARRL-SS-SSB")
                        .createContestType(builtInDxcc(), "W1AW",
                                           StationExchangeConfig()
                                               .withValue("precedence", "B")
                                               .withValue("check", "7")
                                               .withValue("section", "CT"));
  EXPECT_EQ(type->buildMyExchange(5), QStringLiteral("5 B 07 CT"));
  EXPECT_EQ(type->formatExchangeForAudio(type->buildMyExchange(5), "W1AW"),
            QStringLiteral("5 B W1AW 07 CT"));
  EXPECT_FALSE(type->sendsReport());
  EXPECT_TRUE(type->allowExchangeRegex().match(",").hasMatch());
}

TEST(ArrlSsContest, EachContactEarnsTwoPointsAndItsSection) {
  const ScoringCase cases[] = {
      {"ARRL-SS-SSB", "W1AW", "K5ABC", "123 A 99 WTX", kAllowed, 2, {"section-WTX"}},
      {"ARRL-SS-SSB", "W1AW", "VE3EJ", "5 M 63 ONE", kAllowed, 2, {"section-ONE"}},
      {"ARRL-SS-SSB", "W1AW", "KH6LC", "5 M 63 PAC", kAllowed, 2, {"section-PAC"}},
      {"ARRL-SS-SSB", "W1AW", "KP4AA", "5 M 63 PR", kAllowed, 2, {"section-PR"}},
      {"ARRL-SS-SSB", "W1AW", "K5ABC", "123 A 99 WTQ", kAllowed, 2, {}},
      {"ARRL-SS-SSB", "W1AW", "K5ABC", "123A99", kAllowed, 2, {}},
      {"ARRL-SS-SSB", "W1AW", "DL1ABC", "1 A 99 DX", kNotAllowed, 2, {}},
      {"ARRL-SS-SSB", "W1AW", "XE1ABC", "1 A 99 WTX", kNotAllowed, 2, {}},
  };
  expectContactValues(cases);
}

TEST(ArrlSsContest, ABustedCallCostsOneMoreContactABustedExchangeOnlyItself) {
  const auto rules = rulesOf("ARRL-SS-SSB", "W1AW");
  const QList<QsoTableData> qsos = {
      loggedQso(1, "K5ABC", "123 A 99 WTX"),
      loggedQso(2, "K5ABD", "7 B 80 NTX", "K5ABX", "7 B 80 NTX"),
      loggedQso(3, "VE3EJ", "5 M 63 ONN", QString(), "5 M 63 ONE"),
      loggedQso(4, "W9XYZ", "44 U 01 IL"),
  };
  EXPECT_EQ(rules->calculateCorrectness(qsos[1]), CorrectnessType(Penalty{1}));
  EXPECT_EQ(rules->calculateCorrectness(qsos[2]), CorrectnessType(Incorrect{}));
  EXPECT_EQ(rules->calculateScore(qsos), (ScoreData{4, 4, 4 * 8, 8}));
  // K5ABC and W9XYZ credited (4 points, WTX and IL), the busted call costs 2 more.
  EXPECT_EQ(rules->calculateVerifiedScore(qsos), (ScoreData{2, 2, 2 * 2, 2}));
}

TEST(ArrlSsContest, PlansNumberPrecedenceCheckAndSectionWithTheirChecks) {
  const MyExchangePlan plan = ArrlSsDefinition().myExchangePlan(builtInDxcc(), "VE4ABC");
  EXPECT_TRUE(plan.serialNumber);
  EXPECT_EQ(plan.serialNumberWidth, 0);
  ASSERT_EQ(plan.fields.size(), 3);
  EXPECT_EQ(plan.fields[0].id, "precedence");
  EXPECT_EQ(plan.fields[1].id, "check");
  EXPECT_EQ(plan.fields[2].id, "section");
  const struct {
    StationExchangeConfig config;
    std::optional<QString> problem;
  } cases[] = {
      {StationExchangeConfig().withValue("precedence", "A").withValue("check", "99"), std::nullopt},
      {StationExchangeConfig().withValue("check", "99"), QStringLiteral("Please set Precedence")},
      {StationExchangeConfig().withValue("precedence", "AB").withValue("check", "99"),
       QStringLiteral("Please enter a valid Precedence")},
      {StationExchangeConfig().withValue("precedence", "A").withValue("check", "100"),
       QStringLiteral("Check must be between 0 and 99")},
      {StationExchangeConfig()
           .withValue("precedence", "A")
           .withValue("check", "9")
           .withValue("section", "XX"),
       QStringLiteral("Please enter a valid Section")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(validateStationExchange(c.config, builtInDxcc(), plan, "VE4ABC"), c.problem);
  }
  const MyExchangePlan texas = ArrlSsDefinition().myExchangePlan(builtInDxcc(), "K5ABC");
  EXPECT_EQ(validateStationExchange(
                StationExchangeConfig().withValue("precedence", "A").withValue("check", "9"),
                builtInDxcc(), texas, "K5ABC"),
            QStringLiteral("Please set Section"))
      << "a W5 call tells no section";
}

}  // namespace
