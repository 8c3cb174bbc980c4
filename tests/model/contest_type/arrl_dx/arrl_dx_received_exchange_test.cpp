#include "contest_type/arrl_dx/arrl_dx_received_exchange.h"

#include <gtest/gtest.h>

#include "contest_type/arrl_dx/arrl_state_province.h"
#include "model/contest_type/received_exchange_cases.h"

namespace {

TEST(ArrlDxReceivedExchange, GivesTheExchangeOfTheCallersPlaceWithTheSpecifiedDraws) {
  const GeneratorCase cases[] = {
      {"arrl dx", receivedArrlDx, QStringLiteral("W6XYZ"), 1, {QStringLiteral("CA")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("W1AW"), 6, words("CT ME MA NH RI VT")},
      {"arrl dx", receivedArrlDx, QStringLiteral("VO1AA"), 0, {QStringLiteral("NF")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VO2AA"), 0, {QStringLiteral("LB")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VY1AB"), 0, {QStringLiteral("YT")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VY2AB"), 0, {QStringLiteral("PE")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VY0AB"), 0, {QStringLiteral("NU")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE3ABC"), 1, {QStringLiteral("ON")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE1ABC"), 1, {QStringLiteral("NS")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VA1ABC"), 1, {QStringLiteral("NS")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE8ABC"), 1, {QStringLiteral("NT")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE9ABC"), 1, {QStringLiteral("NB")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE3ABC/1"), 1, {QStringLiteral("NS")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("KI6Y/7"), 8, words("AZ ID MT NV OR UT WA WY")},
      {"arrl dx", receivedArrlDx, QStringLiteral("WA1AW/0"), 8, words("CO IA KS MN MO ND NE SD")},
      {"arrl dx", receivedArrlDx, QStringLiteral("KG4ABC"), 8, words("AL FL GA KY NC SC TN VA")},
      {"arrl dx", receivedArrlDx, QStringLiteral("KG4W"), 8, words("AL FL GA KY NC SC TN VA")},
      {"arrl dx", receivedArrlDx, QStringLiteral("KG4AB"), 6, words("100 200 400 500 1000 1500")},
      {"arrl dx", receivedArrlDx, QStringLiteral("DL1ABC"), 6, words("100 200 400 500 1000 1500")},
      {"arrl dx", receivedArrlDx, QStringLiteral("KH6XX"), 6, words("100 200 400 500 1000 1500")},
      {"arrl dx", receivedArrlDx, QStringLiteral("Q1ABC"), 6, words("100 200 400 500 1000 1500")},
  };
  expectGeneratedExchanges(cases);
}

TEST(ArrlStateProvince, AcceptsTheListedCodesInAnyCaseAndWithBlanks) {
  EXPECT_EQ(arrlStateProvinceCodes().size(), 63);
  EXPECT_EQ(arrlStateProvinceCodes().first(), QStringLiteral("AL"));
  EXPECT_EQ(arrlStateProvinceCodes()[49], QStringLiteral("AB"));
  for (const char* accepted : {" ma ", "Qc", "DC", "yt", "LB"}) {
    EXPECT_TRUE(isValidArrlStateProvince(QString::fromLatin1(accepted))) << accepted;
  }
  for (const char* rejected : {"AK", "HI", "", " ", "M A", "MAS"}) {
    EXPECT_FALSE(isValidArrlStateProvince(QString::fromLatin1(rejected))) << rejected;
  }
}

TEST(EntitySets, NameWve) {
  for (const int entity : {291, 1}) {
    EXPECT_TRUE(isWveDxcc(entity)) << entity;
  }
  for (const int entity : {6, 110, 339, -1, 0}) {
    EXPECT_FALSE(isWveDxcc(entity)) << entity;
  }
}

}  // namespace
