#include "bottom_panel/qso_speed_area/qso_rate.h"

#include <gtest/gtest.h>

namespace {

struct RateCase {
  const char* name;
  qint64 elapsed;
  QList<qint64> recentTimes;
  std::optional<QString> text;
};

}  // namespace

TEST(QsoRateText, CountsUpToFiveOverTheRunAndSixOverTheirOwnSpan) {
  const QString none = QStringLiteral("--- QSOs/h");
  const std::vector<RateCase> cases = {
      {"no time yet", 0, {5}, none},
      {"no contacts", 30, {}, none},
      {"three in the first 90 s", 90, {10, 50, 90}, QStringLiteral("120.0 QSOs/h")},
      {"the same three at 180 s", 180, {10, 50, 90}, QStringLiteral("60.0 QSOs/h")},
      {"five in ten minutes", 600, {1, 2, 3, 4, 5}, QStringLiteral("30.0 QSOs/h")},
      {"six: their span only", 5000, {100, 160, 220, 280, 340, 400}, QStringLiteral("60.0 QSOs/h")},
      {"six in one second keep the text", 1, {1, 1, 1, 1, 1, 1}, std::nullopt},
      {"one decimal", 7, {1, 2}, QStringLiteral("1028.6 QSOs/h")},
  };
  for (const RateCase& rate : cases) {
    EXPECT_EQ(qsoRateText(std::chrono::seconds(rate.elapsed), rate.recentTimes), rate.text)
        << rate.name;
  }
}
