#include <gtest/gtest.h>

#include <QHash>

#include "contest_type/naqp/naqp_definition.h"
#include "contest_type/naqp/naqp_exchange.h"
#include "contest_type/naqp/naqp_location.h"
#include "contest_type/naqp/naqp_names.h"
#include "model/contest_type/received_exchange_cases.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(NaqpNames, AreShortLettersWithPositiveWeights) {
  EXPECT_GE(naqpNames().size(), 60);
  QSet<QString> seen;
  for (const WeightedName& entry : naqpNames()) {
    const QString name = QString::fromLatin1(entry.name);
    EXPECT_TRUE(isNaqpName(name)) << entry.name;
    EXPECT_GT(entry.weight, 0) << entry.name;
    EXPECT_FALSE(seen.contains(name)) << entry.name << " twice";
    seen.insert(name);
  }
  for (const char* rejected : {"", "JOHN2", "BARTHOLOMEW", "J R"}) {
    EXPECT_FALSE(isNaqpName(QString::fromLatin1(rejected))) << rejected;
  }
}

TEST(NaqpReceivedExchange, SendsANameAndWhereTheCallerIsInNorthAmerica) {
  const struct {
    const char* callsign;
    QStringList locations;  // empty: the name alone
  } cases[] = {
      {"K5ABC", words("AR LA MS NM OK TX")},
      {"W3ABC", words("DE MD PA")},
      {"VE3EJ", words("ON")},
      {"VO1AA", words("NL")},
      {"KL7RA", words("AK")},
      {"KH6LC", words("HI")},
      {"XE1ABC", words("XE")},
      {"KP4AA", words("KP4")},
      {"DL1ABC", {}},
      {"JA1ABC", {}},
  };
  for (const auto& c : cases) {
    for (int seed = 1; seed <= 300; ++seed) {
      SessionRandom random(seed);
      const QStringList groups =
          receivedNaqp(random, QString::fromLatin1(c.callsign), builtInDxcc()).split(u' ');
      ASSERT_EQ(groups.size(), c.locations.isEmpty() ? 1 : 2) << c.callsign;
      EXPECT_TRUE(isNaqpName(groups[0]));
      if (!c.locations.isEmpty()) {
        EXPECT_TRUE(c.locations.contains(groups[1])) << c.callsign;
      }
    }
  }
}

TEST(NaqpReceivedExchange, DrawsNamesAboutAsOftenAsTheyAreHeard) {
  int total = 0;
  for (const WeightedName& entry : naqpNames()) total += entry.weight;
  QHash<QString, int> names;
  constexpr int kCallers = 20000;
  for (int seed = 1; seed <= kCallers; ++seed) {
    SessionRandom random(seed);
    ++names[receivedNaqp(random, "DL1ABC", builtInDxcc())];
  }
  EXPECT_EQ(names.size(), naqpNames().size()) << "every name is heard";
  EXPECT_NEAR(names.value("JOHN") / double(kCallers), 60.0 / total, 0.01);
  EXPECT_NEAR(names.value("JAN") / double(kCallers), 2.0 / total, 0.002);
}

TEST(NaqpExchange, NameAndLocationAreSeparatedByACommaWhenTyped) {
  EXPECT_EQ(processNaqpExchange("bob,tx"), "BOB TX");
  EXPECT_EQ(processNaqpExchange("BOB TX"), "BOB TX");
  EXPECT_EQ(processNaqpExchange("HANS"), "HANS");
  EXPECT_EQ(processNaqpExchange("BOBTX"), "BOBTX") << "without a comma it is all the name";
  EXPECT_EQ(naqpLoggedLocation("BOB DC"), "MD") << "DC counts as Maryland";
  EXPECT_EQ(naqpLoggedLocation("HANS"), std::nullopt);
}

TEST(NaqpContest, NorthAmericansWorkEveryoneOthersOnlyNorthAmerica) {
  const ScoringCase cases[] = {
      {"NAQP-SSB", "W1AW", "K5ABC", "BOB TX", kAllowed, 1, {"location-TX"}},
      {"NAQP-SSB", "W1AW", "W3ABC", "ANN DC", kAllowed, 1, {"location-MD"}},
      {"NAQP-SSB", "W1AW", "KH6LC", "LEE HI", kAllowed, 1, {"location-HI"}},
      {"NAQP-SSB", "W1AW", "XE1ABC", "LOU XE", kAllowed, 1, {"location-XE"}},
      {"NAQP-SSB", "W1AW", "DL1ABC", "HANS", kAllowed, 1, {}},
      {"NAQP-SSB", "W1AW", "DL1ABC", "HANS DL", kAllowed, 1, {}},
      {"NAQP-SSB", "DL1ABC", "K5ABC", "BOB TX", kAllowed, 1, {"location-TX"}},
      {"NAQP-SSB", "DL1ABC", "G4XYZ", "JOHN", kNotAllowed, 1, {}},
  };
  expectContactValues(cases);
}

TEST(NaqpContest, AMiscopiedNameOrCallLosesTheContactAndNothingMore) {
  const auto rules = rulesOf("NAQP-SSB", "W1AW");
  const QList<QsoTableData> qsos = {
      loggedQso(1, "K5ABC", "BOB TX"),
      loggedQso(2, "K5ABD", "JIM OK", "K5ABX", "JIM OK"),
      loggedQso(3, "VE3EJ", "DAN ON", QString(), "DON ON"),
  };
  EXPECT_EQ(rules->calculateCorrectness(qsos[1]), CorrectnessType(Incorrect{}));
  EXPECT_EQ(rules->calculateCorrectness(qsos[2]), CorrectnessType(Incorrect{}));
  EXPECT_EQ(rules->calculateScore(qsos), (ScoreData{3, 3, 9, 3}));
  EXPECT_EQ(rules->calculateVerifiedScore(qsos), (ScoreData{1, 1, 1, 1}));
}

TEST(NaqpContest, PlansTheNameAndForNorthAmericansTheLocation) {
  const NaqpSsbDefinition naqp;
  const MyExchangePlan abroad = naqp.myExchangePlan(builtInDxcc(), "DL1ABC");
  ASSERT_EQ(abroad.fields.size(), 1);
  EXPECT_EQ(abroad.fields[0].id, "name");
  const MyExchangePlan texas = naqp.myExchangePlan(builtInDxcc(), "K5ABC");
  ASSERT_EQ(texas.fields.size(), 2);
  EXPECT_EQ(texas.fields[1].id, "location");
  EXPECT_FALSE(texas.fields[1].defaultValue);
  EXPECT_EQ(validateStationExchange(StationExchangeConfig().withValue("name", "BOB"), builtInDxcc(),
                                    texas, "K5ABC"),
            QStringLiteral("Please set Location"));
  const MyExchangePlan alaska = naqp.myExchangePlan(builtInDxcc(), "KL7RA");
  EXPECT_EQ(validateStationExchange(StationExchangeConfig().withValue("name", "RAY"), builtInDxcc(),
                                    alaska, "KL7RA"),
            std::nullopt)
      << "KL7 tells Alaska";
  const auto type = naqp.createContestType(builtInDxcc(), "KL7RA",
                                           StationExchangeConfig().withValue("name", "RAY"));
  EXPECT_EQ(type->buildMyExchange(1), "RAY AK");
  EXPECT_FALSE(type->sendsReport());
}

}  // namespace
