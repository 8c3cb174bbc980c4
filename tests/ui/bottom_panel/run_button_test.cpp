/*
 * Presses the RUN button under incomplete settings, without a sound device and in a normal run,
 * and checks whether the contest starts or stops. A refusal shows as a toast and also reaches the
 * handler as a RunRefusal naming the input at fault. The label and focus policy change only when
 * the announcement of the run arrives, so they can lag behind the click.
 */
#include "bottom_panel/run_button/run_button_cubit.h"
#include "ui/main_page/main_page_fixture.h"

namespace {

using RunButtonTest = MainPageTest;

}  // namespace

TEST_F(RunButtonTest, IncompleteSettingsAreToldAndNoRunStarts) {
  using Input = RunRefusal::Input;
  const struct {
    const char* name;
    // The settings are passed by value, yet the change must reach the page, so a copy has to write
    // to the same store.
    std::function<void(AppSettings)> change;
    RunRefusal refusal;
  } cases[] = {
      {"no callsign",
       [](AppSettings s) { s.stationCallsign().set(QString()); },
       {"Please set station callsign", Input::stationCallsign, "", ""}},
      {"no duration",
       [](AppSettings s) { s.contestDuration().set(0); },
       {"Duration must be set and greater than 0", Input::duration, "", ""}},
      {"no power for ARRL DX",
       [](AppSettings s) { s.contestId().set(QStringLiteral("ARRL-DX")); },
       {"Please set Power", Input::stationExchange, "power", ""}},
      {"zone out of range for CQ WW",
       [](AppSettings s) {
         s.contestId().set(QStringLiteral("CQ-WW-SSB"));
         // 41 is the first value above the allowed range of 1 to 40.
         s.setStationExchangeValue("CQ-WW-SSB", "cqZone", "41");
       },
       {"CQ Zone must be between 1 and 40", Input::stationExchange, "cqZone", ""}},
  };
  std::optional<RunRefusal> told;
  runButton().setRefusalHandler([&](const RunRefusal& refusal) { told = refusal; });
  for (const auto& incomplete : cases) {
    // Complete settings are restored before each case so that exactly one thing is wrong, and
    // `told` is emptied so that the previous refusal cannot satisfy the check.
    chooseStandardRun(settings());
    incomplete.change(settings());
    told.reset();
    pressRunButton();
    EXPECT_FALSE(manager().isContestRunning()) << incomplete.name;
    EXPECT_EQ(runButton().text(), "RUN") << incomplete.name;
    EXPECT_TRUE(toastTitles().contains(incomplete.refusal.message)) << incomplete.name;
    EXPECT_EQ(told, incomplete.refusal) << incomplete.name;
    // Lets the toast expire, which also keeps it from being mistaken for the toast of the next
    // case.
    advance(Milliseconds(5000));
    EXPECT_TRUE(toastTitles().isEmpty()) << "an error toast stays five seconds";
  }
}

TEST_F(RunButtonTest, WithoutASoundDeviceRunIsRefusedUntilTheDeviceOpens) {
  failSoundDevice(QStringLiteral("no audio device could be opened: no driver"));
  pressRunButton();
  EXPECT_FALSE(manager().isContestRunning());
  EXPECT_TRUE(toastTitles().contains("No sound device: callers cannot be heard"));

  // Passing std::nullopt lifts the failure. Nothing is rebuilt in between, so the press itself has
  // to look for the device again.
  failSoundDevice(std::nullopt);
  pressRunButton();
  EXPECT_TRUE(manager().isContestRunning()) << "a device plugged in later is found by RUN";

  failSoundDevice(QStringLiteral("lost"));
  pressRunButton();
  EXPECT_FALSE(manager().isContestRunning()) << "STOP needs no device";
}

TEST_F(RunButtonTest, StartsAndStopsAndTheLabelFollowsTheAnnouncements) {
  // Tested as a bit because a policy such as Qt::StrongFocus contains Qt::TabFocus along with
  // others.
  EXPECT_TRUE(runButton().focusPolicy() & Qt::TabFocus) << "between runs Tab reaches RUN";
  // A bare click leaves the announcement undelivered, so the old label can still be read;
  // settleUntil() then lets it arrive.
  runButton().click();
  EXPECT_EQ(runButton().text(), "RUN") << "the label waits for the announcement";
  station().settleUntil([this] { return runButton().text() == QStringLiteral("STOP"); });
  EXPECT_TRUE(manager().isContestRunning());
  EXPECT_EQ(runButton().text(), "STOP");
  EXPECT_EQ(runButton().focusPolicy(), Qt::NoFocus) << "during a run the fields keep the focus";

  // Settings that became incomplete during the run also keep it from stopping.
  settings().stationCallsign().set(QString());
  pressRunButton();
  EXPECT_TRUE(manager().isContestRunning());
  EXPECT_TRUE(toastTitles().contains("Please set station callsign"));

  // With the callsign back the settings are complete again, and the same press now stops the run.
  settings().stationCallsign().set(QStringLiteral("DL1ABC"));
  pressRunButton();
  EXPECT_FALSE(manager().isContestRunning());
  EXPECT_EQ(runButton().text(), "RUN");
}
