#include "bottom_panel/qso_speed_area/qso_rate.h"

#include <gtest/gtest.h>

#include "run_data/qso_rate.h"

namespace {

struct RateCase {
  const char* name;
  qint64 elapsed;
  qint64 contacts;
  const char* text;
};

}  // namespace

TEST(QsoRateText, CountsTheContactsOverTheWholeRunSoFar) {
  const std::vector<RateCase> cases = {
      {"no time yet", 0, 5, "--- QSOs/h"},
      {"no contacts", 30, 0, "--- QSOs/h"},
      {"three in the first 90 s", 90, 3, "120.0 QSOs/h"},
      {"the same three at 180 s", 180, 3, "60.0 QSOs/h"},
      {"ten in ten minutes", 600, 10, "60.0 QSOs/h"},
      {"one decimal", 7, 2, "1028.6 QSOs/h"},
  };
  for (const RateCase& rate : cases) {
    EXPECT_EQ(qsoRateText(std::chrono::seconds(rate.elapsed), rate.contacts), rate.text)
        << rate.name;
  }
  EXPECT_EQ(qsosPerHour(4, 0), 0.0) << "under a second, no rate";
}
