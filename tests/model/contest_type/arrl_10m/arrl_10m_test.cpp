#include <gtest/gtest.h>

#include "contest_type/arrl_10m/arrl_10m_definition.h"
#include "contest_type/arrl_10m/arrl_10m_places.h"
#include "model/contest_type/received_exchange_cases.h"
#include "model/contest_type/scoring_cases.h"

namespace {

TEST(Arrl10mReceivedExchange, SendsThePlaceOfTheCallAreaOrASerialNumber) {
  const GeneratorCase cases[] = {
      {"10 m", receivedArrl10m, QStringLiteral("W6XYZ"), 1, {QStringLiteral("CA")}},
      {"10 m", receivedArrl10m, QStringLiteral("W1AW"), 6, words("CT ME MA NH RI VT")},
      {"10 m", receivedArrl10m, QStringLiteral("VY2AB"), 0, {QStringLiteral("PE")}},
      {"10 m", receivedArrl10m, QStringLiteral("KL7RA"), 0, {QStringLiteral("AK")}},
      {"10 m", receivedArrl10m, QStringLiteral("KH6LC"), 0, {QStringLiteral("HI")}},
      {"10 m", receivedArrl10m, QStringLiteral("XE2ABC"), 9,
       words("BAC BCS CHH COA DGO NLE SIN SON TMS")},
      {"10 m", receivedArrl10m, QStringLiteral("XE3ABC"), 6, words("CAM CHI OAX QUI TAB YUC")},
  };
  expectGeneratedExchanges(cases);
  for (int seed = 1; seed <= 200; ++seed) {
    SessionRandom random(seed);
    bool isNumber = false;
    const int serial = receivedArrl10m(random, "DL1ABC", builtInDxcc()).toInt(&isNumber);
    EXPECT_TRUE(isNumber);
    EXPECT_GE(serial, 1);
    EXPECT_LE(serial, 1500);
  }
}

TEST(Arrl10mPlaces, AreTheStatesProvincesAndThirtyTwoMexicanStates) {
  EXPECT_EQ(mexicanStates().size(), 32);
  for (const char* accepted : {"TX", "AK", "HI", "DC", "nu", "DF", "YUC", "BCS"}) {
    EXPECT_TRUE(isArrl10mPlace(QString::fromLatin1(accepted))) << accepted;
  }
  for (const char* rejected : {"DX", "WTX", "100", ""}) {
    EXPECT_FALSE(isArrl10mPlace(QString::fromLatin1(rejected))) << rejected;
  }
}

TEST(Arrl10mContest, PhoneContactsCountTwoWithPlacesOrEntitiesAsMultipliers) {
  const ScoringCase cases[] = {
      {"ARRL-10", "W1AW", "K5ABC", "TX", kAllowed, 2, {"state-TX"}},
      {"ARRL-10", "W1AW", "KH6LC", "HI", kAllowed, 2, {"state-HI"}},
      {"ARRL-10", "W1AW", "XE1ABC", "JAL", kAllowed, 2, {"state-JAL"}},
      {"ARRL-10", "W1AW", "DL1ABC", "123", kAllowed, 2, {"dxcc-230"}},
      {"ARRL-10", "W1AW", "KP4AA", "17", kAllowed, 2, {"dxcc-202"}},
      {"ARRL-10", "DL1ABC", "F5ABC", "9", kAllowed, 2, {"dxcc-227"}},
      {"ARRL-10", "DL1ABC", "K5ABC", "TQ", kAllowed, 2, {}},
      {"ARRL-10", "DL1ABC", "K5ABC", "15", kAllowed, 2, {}},
  };
  expectContactValues(cases);
}

TEST(Arrl10mContest, ABustedCallCostsOneMoreContact) {
  const auto rules = rulesOf("ARRL-10", "W1AW");
  const QList<QsoTableData> qsos = {
      loggedQso(1, "K5ABC", "TX"),
      loggedQso(2, "DL1ABD", "12", "DL1ABC", "12"),
      loggedQso(3, "VE3EJ", "QC", QString(), "ON"),
  };
  EXPECT_EQ(rules->calculateCorrectness(qsos[1]), CorrectnessType(Penalty{1}));
  EXPECT_EQ(rules->calculateCorrectness(qsos[2]), CorrectnessType(Incorrect{}));
  EXPECT_EQ(rules->calculateScore(qsos), (ScoreData{3, 3, 18, 6}));
  EXPECT_EQ(rules->calculateVerifiedScore(qsos), (ScoreData{1, 1, 0, 0}));
}

TEST(Arrl10mContest, PlansThePlaceForWveXeAndTheSerialNumberElsewhere) {
  const Arrl10mDefinition tenMeters;
  EXPECT_TRUE(tenMeters.myExchangePlan(builtInDxcc(), "DL1ABC").serialNumber);
  const MyExchangePlan mexico = tenMeters.myExchangePlan(builtInDxcc(), "XE1ABC");
  EXPECT_FALSE(mexico.serialNumber);
  ASSERT_EQ(mexico.fields.size(), 1);
  EXPECT_EQ(validateStationExchange(StationExchangeConfig().withValue("place", "JAL"),
                                    builtInDxcc(), mexico, "XE1ABC"),
            std::nullopt);
  EXPECT_EQ(validateStationExchange(StationExchangeConfig().withValue("place", "XX"), builtInDxcc(),
                                    mexico, "XE1ABC"),
            QStringLiteral("Please enter a valid State/Province"));
  const auto hawaii = tenMeters.createContestType(builtInDxcc(), "KH6LC", StationExchangeConfig());
  EXPECT_EQ(hawaii->buildMyExchange(4), "HI");
  const auto abroad = tenMeters.createContestType(builtInDxcc(), "DL1ABC", StationExchangeConfig());
  EXPECT_EQ(abroad->buildMyExchange(4), "004");
  EXPECT_EQ(abroad->formatExchangeForAudio("4", "DL1ABC"), "004");
  EXPECT_TRUE(abroad->sendsReport());
}

}  // namespace
