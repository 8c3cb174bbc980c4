/*
 * Runs the start-up sequence with replaceable steps and checks the order, the final state and the
 * log. Each fake step notes its name, then succeeds, warns or throws according to the fixture's
 * members, which a test sets before it calls load(). That helper builds a new cubit, waits for it
 * and returns its last state. The tests separate failures the program survives, in audio and the
 * DXCC table, from those that end on the failure screen.
 */
#include "main_app/main_app_cubit.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "common/await_task.h"
#include "logging/boot_trace.h"
#include "support/log_capture.h"

namespace {

// Steps that record their order and can be told to fail or warn.
class MainAppCubitTest : public ::testing::Test {
 protected:
  StartupSteps steps() {
    // Captures the name by value, since the step runs long after this helper has returned; the
    // pointer stays valid because it refers to a string literal.
    auto record = [this](const char* name) {
      return [this, name]() -> QCoro::Task<> {
        // Noted before the throw, so a failing step still shows up among the calls.
        calls_.append(QString::fromUtf8(name));
        if (failing_ == name) throw std::runtime_error(std::string(name) + " broke");
        co_return;
      };
    };
    return {
        record("audio"),
        [this]() -> QCoro::Task<SettingsStore::Opened> {
          calls_.append("settings");
          // Uses the store's own exception type, with a text that lacks the "broke" of the other
          // steps; the failure test accepts both for this reason.
          if (failing_ == "settings") throw SettingsStoreError("settings folder unreadable");
          // A real store in the temporary folder, so that the ready state carries usable
          // preferences; just its warning is replaced.
          SettingsStore::Opened opened = co_await SettingsStore::open(folder_.filePath("s.json"));
          opened.warning = settingsWarning_;
          co_return opened;
        },
        record("pool"),
        [this]() -> QCoro::Task<DatabaseBootstrap> {
          // This step does not look at failing_: trouble with the database is expressed as a
          // warning, not as an exception.
          calls_.append("database");
          DatabaseBootstrap result;
          result.warning = databaseWarning_;
          co_return result;
        },
        record("dxcc"),
        record("callsigns"),
    };
  }

  AppState load() {
    MainAppCubit cubit(steps(), trace_);
    QList<AppState> states;
    // Listens before loading, so a state sent in between would be counted too. Ending on one state
    // means that progress is not announced step by step.
    const Subscription subscription = cubit.listen([&](const AppState& s) { states.append(s); });
    awaitTask(cubit.load());
    EXPECT_EQ(states.size(), 1) << "exactly one final state";
    // Returned by value, as the cubit ends with this function.
    return cubit.state();
  }

  QTemporaryDir folder_;
  BootTrace trace_;
  QStringList calls_;
  // Name of the step that throws; empty lets each of them succeed.
  std::string failing_;
  std::optional<QString> settingsWarning_;
  std::optional<QString> databaseWarning_;
  LogCapture capture_;
};

}  // namespace

TEST_F(MainAppCubitTest, RunsTheNumberedStepsInOrderAndIsReady) {
  const AppState state = load();
  ASSERT_TRUE(std::holds_alternative<AppReady>(state));
  EXPECT_NE(std::get<AppReady>(state).prefs, nullptr);
  EXPECT_EQ(std::get<AppReady>(state).startupWarning, std::nullopt);
  EXPECT_EQ(calls_, (QStringList{"audio", "settings", "pool", "database", "dxcc", "callsigns"}));
  QStringList started;
  for (const QString& line : capture_.linesContaining(" start\"")) {
    // Cuts the message out of a log line: first what follows msg=", then up to the next quote. A
    // line with msg="BOOT 01 soloud_init start" gives BOOT 01 soloud_init start.
    started.append(line.section("msg=\"", 1).section('"', 0, 0));
  }
  EXPECT_EQ(started, (QStringList{"BOOT 01 soloud_init start", "BOOT 02 prefs_ready start",
                                  "BOOT 03 worker_pool_ready start", "BOOT 04 db_ready start",
                                  "BOOT 05 dxcc_loaded start", "BOOT 06 callsign_loaded start"}));
  EXPECT_EQ(capture_.linesWithMessage("application ready").size(), 1);
}

TEST_F(MainAppCubitTest, WarningsOfDatabaseAndDxccShareOneTextAndSettingsHaveTheirOwn) {
  settingsWarning_ = "Settings file was unreadable and was kept aside.";
  databaseWarning_ = "History database moved.";
  failing_ = "dxcc";
  const AppState state = load();
  ASSERT_TRUE(std::holds_alternative<AppReady>(state));
  // Joined by a line break in the order of the steps, database first. The DXCC part is a fixed
  // sentence; the text of the exception goes into the log instead.
  EXPECT_EQ(std::get<AppReady>(state).startupWarning,
            "History database moved.\nCallsign lookups are unavailable.");
  EXPECT_EQ(std::get<AppReady>(state).settingsWarning,
            "Settings file was unreadable and was kept aside.");
  EXPECT_TRUE(calls_.contains("callsigns")) << "a broken DXCC table does not stop start-up";
  EXPECT_EQ(capture_.linesContaining("dxcc_loaded failed").size(), 1);
}

TEST_F(MainAppCubitTest, ASoundDeviceThatCannotBeOpenedFailsItsStepAndTheProgramGoesOn) {
  failing_ = "audio";
  const AppState state = load();
  ASSERT_TRUE(std::holds_alternative<AppReady>(state));
  // Here the exception's own text reaches the state, unlike the DXCC failure.
  EXPECT_EQ(std::get<AppReady>(state).soundDeviceFailure, "audio broke");
  EXPECT_EQ(capture_.linesWithMessage("BOOT 01 soloud_init failed").size(), 1);
  EXPECT_TRUE(capture_.linesWithMessage("BOOT 01 soloud_init ok").isEmpty());
  EXPECT_EQ(capture_.linesWithMessage("application ready").size(), 1);

  failing_.clear();
  // A second start without the fault must not carry the old reason along. Reading the state as
  // ready throws if it is anything else.
  EXPECT_EQ(std::get<AppReady>(load()).soundDeviceFailure, std::nullopt);
}

TEST_F(MainAppCubitTest, AFailingStepEndsOnTheFailureScreen) {
  // Audio and DXCC are left out because the program goes on without them, and the database because
  // its fake step cannot throw.
  for (const char* step : {"settings", "pool", "callsigns"}) {
    SCOPED_TRACE(step);
    // The fixture is shared by the three rounds, so the names from the last one are dropped. The
    // log is kept on purpose: the count of 3 after the loop is one line for each round.
    calls_.clear();
    failing_ = step;
    const AppState state = load();
    ASSERT_TRUE(std::holds_alternative<AppFailed>(state));
    EXPECT_TRUE(std::get<AppFailed>(state).message.contains("broke") ||
                std::get<AppFailed>(state).message.contains("unreadable"))
        << std::get<AppFailed>(state).message.toStdString();
  }
  EXPECT_EQ(capture_.linesWithMessage("startup failed").size(), 3);
  EXPECT_EQ(capture_.linesWithMessage("application ready").size(), 0);
}
