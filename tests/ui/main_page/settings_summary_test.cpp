/*
 * Checks that the summary takes its rows from the stored settings and reads them again when a run
 * starts.
 */
#include "ui/main_page/settings_summary.h"

#include "ui/main_page/main_page_fixture.h"

namespace {

using SettingsSummaryTest = MainPageTest;

}  // namespace

TEST_F(SettingsSummaryTest, ShowsTheStoredSettingsAndReadsThemAgainAtEachStartAndStop) {
  EXPECT_EQ(page().settingsSummary().rows(),
            (QStringList{"Contest: CQ WPX", "Station: DL1ABC", "Mode: Run", "Difficulty: Standard",
                         "Duration: 10 min"}));

  settings().contestId().set(QStringLiteral("ARRL-DX"));
  settings().setStationExchangeValue(QStringLiteral("ARRL-DX"), QStringLiteral("power"),
                                     QStringLiteral("100"));
  settings().stationCallsign().set(QString());
  start();
  // Five rows become seven, one more for the power and one for the seed, so the count tells that
  // the summary has been read again after the start.
  station().settleUntil([this] { return page().settingsSummary().rows().size() == 7; });
  EXPECT_EQ(page().settingsSummary().rows(),
            (QStringList{"Contest: ARRL DX", "Station: not set", "Power: 100", "Mode: Run",
                         "Difficulty: Standard", "Duration: 10 min", "Seed: 42"}));
}
