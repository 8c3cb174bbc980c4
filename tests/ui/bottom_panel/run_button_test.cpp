#include "ui/main_page/main_page_fixture.h"

namespace {

using RunButtonTest = MainPageTest;

}  // namespace

TEST_F(RunButtonTest, IncompleteSettingsAreToldAndNoRunStarts) {
  const struct {
    const char* name;
    std::function<void(AppSettings)> change;
    const char* message;
  } cases[] = {
      {"no callsign", [](AppSettings s) { s.stationCallsign().set(QString()); },
       "Please set station callsign"},
      {"no duration", [](AppSettings s) { s.contestDuration().set(0); },
       "Duration must be set and greater than 0"},
      {"no power for ARRL DX", [](AppSettings s) { s.contestId().set(QStringLiteral("ARRL-DX")); },
       "Please set Power"},
  };
  for (const auto& incomplete : cases) {
    chooseStandardRun(settings());
    incomplete.change(settings());
    pressRunButton();
    EXPECT_FALSE(manager().isContestRunning()) << incomplete.name;
    EXPECT_EQ(runButton().text(), "RUN") << incomplete.name;
    EXPECT_TRUE(toastTitles().contains(incomplete.message)) << incomplete.name;
    advance(Milliseconds(5000));
    EXPECT_TRUE(toastTitles().isEmpty()) << "an error toast stays five seconds";
  }
}

TEST_F(RunButtonTest, StartsAndStopsAndTheLabelFollowsTheAnnouncements) {
  runButton().click();
  EXPECT_EQ(runButton().text(), "RUN") << "the label waits for the announcement";
  station().settleUntil([this] { return runButton().text() == QStringLiteral("STOP"); });
  EXPECT_TRUE(manager().isContestRunning());
  EXPECT_EQ(runButton().text(), "STOP");

  // Settings that became incomplete during the run also keep it from stopping.
  settings().stationCallsign().set(QString());
  pressRunButton();
  EXPECT_TRUE(manager().isContestRunning());
  EXPECT_TRUE(toastTitles().contains("Please set station callsign"));

  settings().stationCallsign().set(QStringLiteral("DL1ABC"));
  pressRunButton();
  EXPECT_FALSE(manager().isContestRunning());
  EXPECT_EQ(runButton().text(), "RUN");
}
