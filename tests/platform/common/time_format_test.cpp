#include "common/time_format.h"

#include <gtest/gtest.h>

TEST(FormatDuration, PadsEachPartToTwoDigitsAndLetsHoursGrow) {
  using std::chrono::seconds;
  const std::vector<std::pair<seconds, QString>> cases = {
      {seconds(0), QStringLiteral("00:00:00")},     {seconds(61), QStringLiteral("00:01:01")},
      {seconds(125), QStringLiteral("00:02:05")},   {seconds(7200), QStringLiteral("02:00:00")},
      {seconds(86399), QStringLiteral("23:59:59")}, {seconds(360000), QStringLiteral("100:00:00")},
  };
  for (const auto& [duration, text] : cases) {
    EXPECT_EQ(formatDuration(duration), text) << duration.count();
  }
}
