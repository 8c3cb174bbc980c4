#include "contest_type/russian_dx/russian_oblasts.h"

#include <gtest/gtest.h>

#include "contest_type/russian_dx/russian_dx_received_exchange.h"
#include "model/contest_type/received_exchange_cases.h"

namespace {

const char* const kCentralDistrict = "MA MO OR LP TV SM YR KS TL VR TB RA NN IV VL KU KG BR BO";

TEST(RussianOblasts, FollowFromTheCallDistrictAndTheFirstLetterOfTheSuffix) {
  const struct {
    QString callsign;
    QStringList oblasts;
  } cases[] = {
      {QStringLiteral("UA1ANA"), {QStringLiteral("SP")}},
      {QStringLiteral("RZ1ZZ"), {QStringLiteral("MU")}},
      {QStringLiteral("UA3ABC"), {QStringLiteral("MA")}},
      {QStringLiteral("RK3DXA"), {QStringLiteral("MO")}},
      {QStringLiteral("R3ZA"), {QStringLiteral("BO")}},
      {QStringLiteral("UA4WAA"), {QStringLiteral("UD")}},
      {QStringLiteral("RA6YAA"), {QStringLiteral("AD")}},
      {QStringLiteral("RA9WXX"), {QStringLiteral("BA")}},
      {QStringLiteral("RA8TA"), {QStringLiteral("OB")}},
      {QStringLiteral("UA0LAA"), {QStringLiteral("PK")}},
      {QStringLiteral("ua9cdc"), {QStringLiteral("SV")}},
      // Letters the plan leaves unused, and calls away from home, give the
      // district's oblasts.
      {QStringLiteral("UA3JAB"), words(kCentralDistrict)},
      {QStringLiteral("UA9ABC/3"), words(kCentralDistrict)},
      {QStringLiteral("UA3/DL1ABC"), words(kCentralDistrict)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(russianOblastsFor(c.callsign, 54), c.oblasts) << c.callsign.toStdString();
  }
  // Kaliningrad and Franz Josef Land have theirs whatever the call.
  EXPECT_EQ(russianOblastsFor(QStringLiteral("RA2A"), 126), QStringList{QStringLiteral("KA")});
  EXPECT_EQ(russianOblastsFor(QStringLiteral("R1FJL"), 61), QStringList{QStringLiteral("AR")});
  EXPECT_EQ(russianOblastsFor(QStringLiteral("RAEM"), 54), russianOblasts());
}

TEST(RussianOblasts, CodesAreTwoLettersEachOnceAndValidatedAsTyped) {
  const QStringList& all = russianOblasts();
  EXPECT_GT(all.size(), 80);
  EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
  for (const QString& code : all) EXPECT_EQ(code.size(), 2) << code.toStdString();
  EXPECT_TRUE(isValidRussianOblast(QStringLiteral(" ma ")));
  EXPECT_TRUE(isValidRussianOblast(QStringLiteral("Ka")));
  EXPECT_FALSE(isValidRussianOblast(QStringLiteral("XX")));
  EXPECT_FALSE(isValidRussianOblast(QString()));
  for (const int entity : {54, 15, 126, 61}) EXPECT_TRUE(isRussiaDxcc(entity)) << entity;
  for (const int entity : {230, 130, 288, -1}) EXPECT_FALSE(isRussiaDxcc(entity)) << entity;
}

TEST(RussianDxReceivedExchange, RussiansSendTheirOblastOthersASerialNumber) {
  const GeneratorCase cases[] = {
      {"rdxc", receivedRussianDx, QStringLiteral("UA3ABC"), 0, {QStringLiteral("MA")}},
      {"rdxc", receivedRussianDx, QStringLiteral("RA9WXX"), 0, {QStringLiteral("BA")}},
      {"rdxc", receivedRussianDx, QStringLiteral("UA2FAA"), 0, {QStringLiteral("KA")}},
      {"rdxc", receivedRussianDx, QStringLiteral("UA3JAB"), 19, words(kCentralDistrict)},
      {"rdxc", receivedRussianDx, QStringLiteral("UA9ABC/3"), 19, words(kCentralDistrict)},
      {"rdxc", receivedRussianDx, QStringLiteral("DL1ABC"), 2000, numbers(1, 2000)},
      {"rdxc", receivedRussianDx, QStringLiteral("UN7ABC"), 2000, numbers(1, 2000)},
  };
  expectGeneratedExchanges(cases);
}

}  // namespace
