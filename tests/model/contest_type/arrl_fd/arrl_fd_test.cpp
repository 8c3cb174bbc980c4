#include <gtest/gtest.h>

#include <QHash>

#include "contest_type/arrl_fd/arrl_fd_definition.h"
#include "contest_type/arrl_fd/arrl_fd_exchange.h"
#include "contest_type/arrl_section/arrl_sections.h"
#include "model/contest_type/received_exchange_cases.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(ArrlFdReceivedExchange, SendsAClassAndTheSectionOfTheCallAreaOrDx) {
  QHash<QString, int> classes;
  for (int seed = 1; seed <= 2000; ++seed) {
    for (const char* callsign : {"K5ABC", "VY2AB", "DL1ABC"}) {
      SessionRandom random(seed);
      const QStringList groups =
          receivedArrlFd(random, QString::fromLatin1(callsign), builtInDxcc()).split(u' ');
      ASSERT_EQ(groups.size(), 2);
      EXPECT_TRUE(isArrlFdClass(groups[0])) << groups[0].toStdString();
      const QStringList sections = arrlSectionsOf(QString::fromLatin1(callsign), builtInDxcc());
      EXPECT_EQ(sections.isEmpty() ? groups[1] == u"DX" : sections.contains(groups[1]), true)
          << callsign << ' ' << groups[1].toStdString();
      if (QLatin1String(callsign) == QLatin1String("K5ABC")) ++classes[groups[0]];
    }
  }
  // 1D home stations are the most common class (28 of 100), 2A clubs next.
  EXPECT_NEAR(classes.value("1D") / 2000.0, 0.28, 0.04);
  EXPECT_NEAR(classes.value("2A") / 2000.0, 0.10, 0.03);
  EXPECT_GT(classes.value("3F"), 0);
}

TEST(ArrlFdExchange, ClassAndSectionAreReadFromWhatIsTyped) {
  const struct {
    const char* typed;
    const char* logged;
  } cases[] = {
      {"2awtx", "2A WTX"},   {"1D,DX", "1D DX"}, {"12F EMA", "12F EMA"},
      {"02A WTX", "2A WTX"}, {"2GWTX", "2GWTX"}, {"A WTX", "A WTX"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(processArrlFdExchange(QString::fromLatin1(c.typed)), QString::fromLatin1(c.logged))
        << c.typed;
  }
  for (const char* valid : {"1D", "2a", "20A", " 3F "}) {
    EXPECT_TRUE(isArrlFdClass(QString::fromLatin1(valid))) << valid;
  }
  for (const char* invalid : {"0A", "1G", "A", "100A", ""}) {
    EXPECT_FALSE(isArrlFdClass(QString::fromLatin1(invalid))) << invalid;
  }
}

std::shared_ptr<const ScoreCalculator> fieldDayRules(const char* station, const char* fdClass) {
  return ContestRegistry::byId("ARRL-FD")
      .createContestType(
          builtInDxcc(), QString::fromLatin1(station),
          StationExchangeConfig().withValue("fdClass", fdClass).withValue("section", "CT"))
      ->scoreCalculator();
}

TEST(ArrlFdContest, PhoneContactsCountOneExceptBetweenTwoHomeStations) {
  const struct {
    const char* myClass;
    const char* exchange;
    int points;
  } cases[] = {
      {"2A", "1D WTX", 1}, {"1D", "2A WTX", 1}, {"1D", "1D WTX", 0},
      {"1E", "1D WTX", 1}, {"1D", "1E DX", 1},  {"3F", "3F ONE", 1},
  };
  for (const auto& c : cases) {
    const auto rules = fieldDayRules("W1AW", c.myClass);
    const QsoTableData qso = loggedQso(1, "K5ABC", QString::fromLatin1(c.exchange));
    EXPECT_TRUE(rules->allowsContactWith(qso.callsign));
    EXPECT_EQ(rules->valueOf(qso).points, c.points) << c.myClass << " works " << c.exchange;
    EXPECT_EQ(rules->valueOf(qso).multipliers, QStringList{"field-day"});
  }
  EXPECT_TRUE(fieldDayRules("W1AW", "1D")->allowsContactWith("JA1ABC")) << "DX counts too";
}

TEST(ArrlFdContest, CallersAreFromTheSectionsAndIaruRegionTwo) {
  const auto type = ContestRegistry::byId("ARRL-FD").createContestType(builtInDxcc(), "W1AW",
                                                                       StationExchangeConfig());
  for (const char* caller : {"K5ABC", "VE3EJ", "KH6LC", "KP4AA", "XE1ABC", "PY2AA", "CO2AB"}) {
    EXPECT_TRUE(type->isCaller(QString::fromLatin1(caller))) << caller;
  }
  for (const char* caller : {"DL1ABC", "JA1ABC", "VK2AB", "Q1ABC"}) {
    EXPECT_FALSE(type->isCaller(QString::fromLatin1(caller))) << caller;
    EXPECT_TRUE(type->scoreCalculator()->allowsContactWith(QString::fromLatin1(caller)))
        << caller << " may still be worked";
  }
}

TEST(ArrlFdContest, AMiscopiedContactCostsOnlyItselfAndTheScoreIsItsPoints) {
  const auto rules = fieldDayRules("W1AW", "2A");
  const QList<QsoTableData> qsos = {
      loggedQso(1, "K5ABC", "1D WTX"),
      loggedQso(2, "K5ABD", "3A NTX", "K5ABX", "3A NTX"),
      loggedQso(3, "VE3EJ", "2A ONN", QString(), "2A ONE"),
      loggedQso(4, "JA1ABC", "1A DX"),
  };
  EXPECT_EQ(rules->calculateCorrectness(qsos[1]), CorrectnessType(Incorrect{}));
  EXPECT_EQ(rules->calculateCorrectness(qsos[2]), CorrectnessType(Incorrect{}));
  EXPECT_EQ(rules->calculateScore(qsos), (ScoreData{4, 1, 4, 4}));
  EXPECT_EQ(rules->calculateVerifiedScore(qsos), (ScoreData{2, 1, 2, 2}));
}

TEST(ArrlFdContest, PlansClassAndSectionAndNamesTheContestForEachLogFormat) {
  const ArrlFdDefinition fieldDay;
  const MyExchangePlan plan = fieldDay.myExchangePlan(builtInDxcc(), "VY2AB");
  EXPECT_FALSE(plan.serialNumber);
  ASSERT_EQ(plan.fields.size(), 2);
  EXPECT_EQ(plan.fields[0].id, "fdClass");
  EXPECT_EQ(plan.fields[1].id, "section");
  EXPECT_EQ(validateStationExchange(StationExchangeConfig().withValue("fdClass", "2A"),
                                    builtInDxcc(), plan, "VY2AB"),
            std::nullopt)
      << "VY2 is Prince Edward Island";
  EXPECT_EQ(validateStationExchange(StationExchangeConfig().withValue("fdClass", "2Z"),
                                    builtInDxcc(), plan, "VY2AB"),
            QStringLiteral("Please enter a valid Class"));
  EXPECT_EQ(fieldDay.logName(), "ARRL-FD");
  EXPECT_EQ(fieldDay.adifContestId(), "ARRL-FIELD-DAY");
  const auto type = fieldDay.createContestType(builtInDxcc(), "VY2AB",
                                               StationExchangeConfig().withValue("fdClass", "2A"));
  EXPECT_EQ(type->buildMyExchange(3), QStringLiteral("2A PE"));
  EXPECT_EQ(type->formatExchangeForAudio(QStringLiteral("2A PE"), "VY2AB"),
            QStringLiteral("2A PE"));
  EXPECT_FALSE(type->sendsReport());
}

}  // namespace
