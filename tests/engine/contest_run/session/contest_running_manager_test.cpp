#include "contest_run/session/contest_running_manager.h"

#include <QKeySequence>

#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/state_machine/single_call/search_and_pounce_states.h"
#include "engine/contest_run/support/run_fixture.h"

namespace {

using namespace std::chrono_literals;

class RunningManagerTest : public RunFixture {};

ContestAnswer answer(const char* call, const char* exchange,
                     TrainingMode mode = TrainingMode::run) {
  return ContestAnswer{
      QString::fromLatin1(call), QString::fromLatin1(exchange), {QString::fromLatin1(call)}, mode};
}

QString typeName(const SingleCallRunStatePtr& state) {
  const QString text = state->toString();
  return text.left(text.indexOf(u'('));
}

}  // namespace

TEST_F(RunningManagerTest, AReplayedSearchAndPounceRunKeepsItsMode) {
  ASSERT_EQ(settings().trainingMode().get(), TrainingMode::run);
  replay({answer("K1ABC", "123", TrainingMode::searchAndPounce)});
  start();
  const auto listening = state<SpListeningCq>();
  ASSERT_TRUE(listening);
  EXPECT_EQ(listening->call, "K1ABC");
  ASSERT_EQ(clips().size(), 1U);
  EXPECT_EQ(
      clips().front().clip.pcm,
      saidBy(QStringLiteral("K1ABC"), phrase(QStringLiteral("US"), QStringLiteral("CQ.wav")) +
                                          spelled(QStringLiteral("US"), QStringLiteral("K1ABC"))));
}

TEST_F(RunningManagerTest, ARefusedKeyReachesNeitherTheCallerNorTheInput) {
  replay({answer("K1ABC", "123"), answer("W9XYZ", "456")});
  start();
  logWithEnter(QStringLiteral("K1ABC"), QStringLiteral("K1ABC"), QStringLiteral("123"));
  const auto end = state<QsoEnd>();
  ASSERT_TRUE(end);
  ASSERT_FALSE(input().isRstFilled) << "cleared once the QSO was logged";
  const size_t his = clips(false).size();

  press(Qt::Key_F1);
  EXPECT_EQ(state<QsoEnd>(), end);
  EXPECT_FALSE(input().isRstFilled);
  EXPECT_EQ(clips(false).size(), his);
  EXPECT_EQ(log_.linesContaining(QStringLiteral("to=null event=Retry")).size(), 1);

  // The QSO is not logged again; the next caller comes after the CQ.
  untilQuiet();
  advance(200ms);
  ASSERT_TRUE(state<WaitingSubmitCall>());
  EXPECT_EQ(state<WaitingSubmitCall>()->pile.first().callsign, "W9XYZ");
  EXPECT_EQ(qsos().size(), 1);
  EXPECT_EQ(log_.linesWithMessage(QStringLiteral("QSO logged")).size(), 1);
}

TEST_F(RunningManagerTest, AltWWipesTheFieldsAndEscapeStillStopsWhatIsSent) {
  QList<InputControl> commands;
  const Subscription area = input().inputControlStream().subscribe(
      [&](InputControl command) { commands.append(command); });
  replay({answer("K1ABC", "123")});
  start();
  untilQuiet();
  type(QStringLiteral("K1ABC"));
  press(Qt::Key_Return);
  until<WaitingSubmitMyExchange>();
  ASSERT_TRUE(input().isRstFilled);
  commands.clear();

  hold(Qt::Key_Alt);
  press(Qt::Key_W);
  station().settleUntil([&] { return !commands.isEmpty(); });
  EXPECT_EQ(commands, QList<InputControl>{InputControl::clear});
  EXPECT_FALSE(input().isRstFilled);
  EXPECT_TRUE(state<WaitingSubmitMyExchange>()) << "the wipe leaves the contact as it is";
  press(Qt::Key_Alt);

  press(Qt::Key_F1);
  ASSERT_TRUE(station().audioPlayer().isPlaying());
  press(Qt::Key_Escape);
  EXPECT_FALSE(station().audioPlayer().isPlaying());
}

TEST_F(RunningManagerTest, RstIsFilledOnceWhenTheCallWasSentWithEnter) {
  QList<InputControl> commands;
  const Subscription area = input().inputControlStream().subscribe(
      [&](InputControl command) { commands.append(command); });
  struct Case {
    Qt::Key key;
    bool filled;
  };
  for (const Case& c : {Case{Qt::Key_Semicolon, false}, Case{Qt::Key_Return, true}}) {
    SCOPED_TRACE(c.filled ? "Enter" : "semicolon");
    replay({answer("K1ABC", "123")});
    start();
    untilQuiet();
    type(QStringLiteral("K1ABC"));
    press(c.key);
    ASSERT_TRUE(state<ReportMyExchange>());
    commands.clear();
    until<WaitingSubmitMyExchange>();
    EXPECT_EQ(state<WaitingSubmitMyExchange>()->isOperateInput, c.filled);
    EXPECT_EQ(input().isRstFilled, c.filled);
    EXPECT_EQ(commands.count(InputControl::rstFilled), c.filled ? 1 : 0);

    // He sends his exchange again: RST is not filled a second time.
    const auto reply = state<WaitingSubmitMyExchange>();
    press(Qt::Key_Semicolon);
    untilQuiet();
    ASSERT_NE(state<WaitingSubmitMyExchange>(), reply);
    EXPECT_EQ(commands.count(InputControl::rstFilled), c.filled ? 1 : 0);
    manager().stopContest();
  }
}

TEST_F(RunningManagerTest, EnterWorksAgainAfterAKeyWasReleasedInAnotherWindow) {
  replay({answer("K1ABC", "123")});
  start();
  untilQuiet();
  type(QStringLiteral("K1ABC"));
  hold(Qt::Key_Shift);
  loseAndRegainFocus();
  press(Qt::Key_Return);
  EXPECT_TRUE(state<ReportMyExchange>());
}

TEST_F(RunningManagerTest, AfterStopKeysReachNothing) {
  replay({answer("K1ABC", "123"), answer("W9XYZ", "456")});
  start();
  untilQuiet();
  manager().stopContest();
  advance(1s);
  const auto waiting = state<WaitingSubmitCall>();
  ASSERT_TRUE(waiting);
  const size_t clipCount = clips().size();
  const qsizetype lineCount = log_.mainLines().size();

  type(QStringLiteral("K1ABC"));
  for (const Qt::Key key : {Qt::Key_F1, Qt::Key_F5, Qt::Key_Return, Qt::Key_Semicolon, Qt::Key_F7,
                            Qt::Key_F2, Qt::Key_F4}) {
    press(key);
    advance(2s);
  }
  EXPECT_EQ(state<WaitingSubmitCall>(), waiting);
  EXPECT_EQ(clips().size(), clipCount);
  EXPECT_EQ(log_.mainLines().size(), lineCount);
}

// Drives QSOs into each of their states and presses a key there with garbage
// in the fields.
class GarbageInputTest : public RunFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  GarbageInputTest() : RunFixture(shippedDataDirectory(), nullptr, SilentSamples::lengthOnly) {}

  bool isSearchAndPounce() const {
    return QString::fromLatin1(GetParam()) == QStringLiteral("search-and-pounce");
  }

  // The true callsign of the station being worked.
  QString callOnTheAir() {
    const SingleCallRunStatePtr current = manager().currentState();
    if (const auto s = as<WaitingSubmitCall>(current)) return s->pile.first().callsign;
    if (const auto s = as<HeRepeatCorrectCallAnswer>(current)) return s->caller.callsign;
    if (const auto s = as<HeAskForExchange>(current)) return s->call;
    if (const auto s = as<ReportMyExchange>(current)) return s->pile.first().callsign;
    if (const auto s = as<WaitingSubmitMyExchange>(current)) {
      return s->call;
    }
    if (const auto s = as<QsoEnd>(current)) return s->call;
    if (const auto s = as<SpListeningCq>(current)) return s->call;
    if (const auto s = as<SpCalling>(current)) return s->call;
    if (const auto s = as<SpWaitingHisExchange>(current)) {
      return s->call;
    }
    if (const auto s = as<SpQsoEnd>(current)) return s->call;
    return {};
  }

  QString currentStateName() { return typeName(manager().currentState()); }

  // From the first state of a QSO, along the ordinary path with the true call.
  void reach(const QString& target) {
    const QString call = callOnTheAir();
    const auto enter = [&](const QString& field, const QString& exchange = QString()) {
      type(field, exchange);
      press(Qt::Key_Return);
    };
    if (target == "HeRepeatCorrectCallAnswer" || target == "HeAskForExchange") {
      type(target == "HeAskForExchange" ? call : call + QStringLiteral("Q"));
      press(Qt::Key_F5);
      for (int step = 0; step < 100 && currentStateName() != target; ++step) advance(100ms);
    } else if (target == "ReportMyExchange" || target == "SpCalling") {
      enter(call);
    } else if (target == "WaitingSubmitMyExchange" || target == "QsoEnd") {
      enter(call);
      until<WaitingSubmitMyExchange>();
      if (target == "QsoEnd") enter(call, QStringLiteral("1"));
    } else if (target == "SpWaitingHisExchange" || target == "SpQsoEnd") {
      enter(call);
      until<SpWaitingHisExchange>();
      if (target == "SpQsoEnd") enter(call, QStringLiteral("1"));
    }
    ASSERT_EQ(currentStateName(), target);
  }

  // Finishes whatever QSO is under way and returns when the next one starts.
  void backToTheFirstState() {
    const QString first =
        isSearchAndPounce() ? QStringLiteral("SpListeningCq") : QStringLiteral("WaitingSubmitCall");
    for (int step = 0; step < 3000 && currentStateName() != first; ++step) {
      ASSERT_TRUE(manager().isContestRunning());
      const QString name = currentStateName();
      const QString call = callOnTheAir();
      if (name == "HeRepeatCorrectCallAnswer" || name == "HeAskForExchange") {
        press(Qt::Key_F2);
      } else if (name == "WaitingSubmitMyExchange" || name == "SpWaitingHisExchange") {
        type(call, QStringLiteral("1"));
        press(Qt::Key_Return);
      }
      advance(100ms);
    }
    ASSERT_EQ(currentStateName(), first);
  }
};

TEST_P(GarbageInputTest, EveryKeyInEveryStateWithGarbageKeepsTheRunGoingToItsEnd) {
  constexpr int minutes = 30;
  settings().trainingMode().set(TrainingMode::fromId(QString::fromLatin1(GetParam())));
  settings().contestDuration().set(minutes);
  std::optional<Milliseconds> stoppedAt;
  const Subscription running = manager().isContestRunningStream().subscribe([&](bool isRunning) {
    if (!isRunning) stoppedAt = now();
  });
  start();
  ASSERT_TRUE(manager().isContestRunning());
  const Milliseconds started = now();

  const QStringList states =
      isSearchAndPounce()
          ? QStringList{QStringLiteral("SpListeningCq"), QStringLiteral("SpCalling"),
                        QStringLiteral("SpWaitingHisExchange"), QStringLiteral("SpQsoEnd")}
          : QStringList{QStringLiteral("WaitingSubmitCall"),
                        QStringLiteral("HeRepeatCorrectCallAnswer"),
                        QStringLiteral("HeAskForExchange"),
                        QStringLiteral("ReportMyExchange"),
                        QStringLiteral("WaitingSubmitMyExchange"),
                        QStringLiteral("QsoEnd")};
  const QList<Qt::Key> keys{Qt::Key_F1,     Qt::Key_F2,     Qt::Key_F3,        Qt::Key_F4,
                            Qt::Key_F5,     Qt::Key_F6,     Qt::Key_F7,        Qt::Key_F8,
                            Qt::Key_Return, Qt::Key_Escape, Qt::Key_Semicolon, Qt::Key_Space};
  const QStringList texts{QStringLiteral("@@"),
                          QStringLiteral("k1 abc?").repeated(29).left(200),
                          QString(),
                          QStringLiteral("  "),
                          QStringLiteral("äöü\u00e9\u4e2d"),
                          QStringLiteral("0000000000000000000000000"),
                          QStringLiteral("k1abc")};
  for (qsizetype s = 0; s < states.size(); ++s) {
    for (qsizetype k = 0; k < keys.size(); ++k) {
      SCOPED_TRACE(
          (states[s] + QStringLiteral(" key ") + QKeySequence(keys[k]).toString()).toStdString());
      ASSERT_NO_FATAL_FAILURE(reach(states[s]));
      type(texts[(s + k) % texts.size()], texts[(s + k + 1) % texts.size()]);
      press(keys[k]);
      advance(300ms);
      ASSERT_NO_FATAL_FAILURE(backToTheFirstState());
    }
  }
  ASSERT_TRUE(manager().isContestRunning());
  EXPECT_LT(now() - started, minutes * 1min);
  for (int second = 0; second < minutes * 60 && manager().isContestRunning(); ++second) {
    advance(1s);
  }

  ASSERT_TRUE(stoppedAt);
  EXPECT_EQ(*stoppedAt - started, minutes * 1min);
  EXPECT_TRUE(log_.linesWithMessage(QStringLiteral("Uncaught asynchronous error")).isEmpty());
  ASSERT_FALSE(settings().sessionHistory().isEmpty());
  EXPECT_EQ(settings().sessionHistory().first().endReason(), "duration_elapsed");
  EXPECT_FALSE(qsos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modes, GarbageInputTest,
                         ::testing::Values("run", "pileup", "search-and-pounce"));
