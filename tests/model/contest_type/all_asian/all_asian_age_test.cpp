#include "contest_type/all_asian/all_asian_age.h"

#include <gtest/gtest.h>

#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "random/session_random.h"

namespace {

TEST(AllAsianAge, CallersSendAgesAsContestersAreWithOneDraw) {
  constexpr int kCallers = 4000;
  int withheld = 0;
  int fortyFiveToSeventyFour = 0;
  for (int seed = 0; seed < kCallers; ++seed) {
    SessionRandom random(seed);
    SessionRandom twin(seed);
    const QString age = receivedAge(random, QStringLiteral("JA1ABC"), builtInDxcc());
    twin.nextExchange(1000);
    ASSERT_EQ(random.nextExchange(1 << 30), twin.nextExchange(1 << 30))
        << "one draw, seed " << seed;
    bool number = false;
    const int years = age.toInt(&number);
    ASSERT_TRUE(number) << age.toStdString();
    ASSERT_EQ(age, QString::number(years)) << "written without leading zeros";
    ASSERT_TRUE(years == 0 || (years >= 15 && years <= 89)) << years;
    if (years == 0) ++withheld;
    if (years >= 45 && years <= 74) ++fortyFiveToSeventyFour;
  }
  // As drawn: 4 % send 00, 64 % are 45 to 74.
  EXPECT_NEAR(withheld / double(kCallers), 0.04, 0.015);
  EXPECT_NEAR(fortyFiveToSeventyFour / double(kCallers), 0.645, 0.04);
}

TEST(AllAsianAge, TheOperatorsAgeIsTwoDigitsAndMayBeWithheld) {
  const StationExchangeField age = ageField();
  const MyExchangePlan plan{{age}};
  const auto problem = [&](const char* value) {
    return validateStationExchange(StationExchangeConfig().withValue("age", value), builtInDxcc(),
                                   plan, QStringLiteral("JA1ABC"));
  };
  EXPECT_EQ(problem("00"), std::nullopt);
  EXPECT_EQ(problem("45"), std::nullopt);
  EXPECT_EQ(problem("100"), QStringLiteral("Age must be between 0 and 99"));
  EXPECT_EQ(validateStationExchange(StationExchangeConfig(), builtInDxcc(), plan, "JA1ABC"),
            QStringLiteral("Please set Age"));
  EXPECT_EQ(age.padWidth, 2);
}

}  // namespace
