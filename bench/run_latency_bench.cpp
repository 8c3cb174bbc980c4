#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "audio/sdl_audio_engine.h"
#include "common/await_task.h"
#include "contest_run/keyboard_hook.h"
#include "contest_run/simulation/automated_operator.h"
#include "contest_run/simulation/simulated_station.h"
#include "logging/app_logger.h"
#include "support/bench_application.h"

namespace {

// Real time, in milliseconds, from a cause to the first sample of the clip it
// makes the player play being heard: the Enter key to the operator's clip, a
// caller's state entry to his. A clip counts once the player has processed it
// (the caller chain: training effects, passband, limiter) and queues it; the
// device buffer that then plays its first sample is added.
class ReactionClock {
 public:
  ReactionClock() { clock_.start(); }

  void enterPressed() { enterAt_ = clock_.nsecsElapsed(); }
  void callerStateEntered() { callerAt_ = clock_.nsecsElapsed(); }
  void clipOffered(bool isMyAudio) {
    std::optional<qint64>& cause = isMyAudio ? enterAt_ : callerAt_;
    if (!cause) return;
    const double buffer =
        std::chrono::duration<double, std::milli>(SdlAudioEngine::bufferDuration()).count();
    (isMyAudio ? enter : caller).push_back(double(clock_.nsecsElapsed() - *cause) / 1e6 + buffer);
    cause.reset();
  }

  std::vector<double> enter;
  std::vector<double> caller;

 private:
  QElapsedTimer clock_;
  std::optional<qint64> enterAt_;
  std::optional<qint64> callerAt_;
};

// Watches the state machine's transition lines for states in which the caller transmits.
class TransitionWatch final : public LogOutput {
 public:
  explicit TransitionWatch(ReactionClock& clock) : clock_(clock) {}
  void write(LogLevel, const QStringList& lines) override {
    static const QStringList callerStates = {
        "to=WaitingSubmitCall(", "to=HeRepeatCorrectCallAnswer(",
        "to=HeAskForExchange(",  "to=WaitingSubmitMyExchange(",
        "to=SpListeningCq(",     "to=SpWaitingHisExchange("};
    const QString& line = lines.value(0);
    if (!line.contains("onTransition:")) return;
    for (const QString& state : callerStates) {
      if (line.contains(state)) clock_.callerStateEntered();
    }
  }
  void flush() override {}

 private:
  ReactionClock& clock_;
};

std::pair<double, double> medianAndWorst(std::vector<double> values) {
  if (values.empty()) return {0, 0};
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.back()};
}

// One simulated 10-minute run per mode with the shipped recordings.
// Goal: under 30 ms for both reactions, as from Enter to the first sample of
// the answer on a real device.
void BM_RunReactionLatency(benchmark::State& state, const char* modeId) {
  ensureApplication();
  ReactionClock reactions;
  installLogger(AppLogger::fileBacked(std::make_unique<TransitionWatch>(reactions)));
  for (auto _ : state) {
    QTemporaryDir folder;
    SimulatedStation station(QStringLiteral(VOXTRAIL_DATA_DIR), folder.filePath("voxtrail.db"),
                             folder.filePath("settings.json"));
    awaitTask(station.open());
    AppSettings settings = station.settings();
    settings.stationCallsign().set(QStringLiteral("DL1ABC"));
    settings.trainingMode().set(TrainingMode::fromId(QString::fromLatin1(modeId)));
    settings.contestDuration().set(10);
    settings.pendingQuestionSeed().set(7);
    const Subscription clips = station.audioPlayer().subscribeClipOffered(
        [&](const AudioPlayer::OfferedClip& clip) { reactions.clipOffered(clip.isMyAudio); });
    const KeyboardHook enterWatch(
        [&](const KeyEvent& event) {
          if (event.kind == KeyEvent::Kind::down && event.key == Qt::Key_Return) {
            reactions.enterPressed();
          }
        },
        [] {});
    AutomatedOperator automatedOperator(station.manager(), station.typist(), station.audioPlayer(),
                                        station.scheduler(), 1.0, 7);
    benchmark::DoNotOptimize(station.workRun(&automatedOperator));
  }
  installLogger(AppLogger::consoleOnly());

  const auto [enterMedian, enterWorst] = medianAndWorst(reactions.enter);
  const auto [callerMedian, callerWorst] = medianAndWorst(reactions.caller);
  state.counters["enter_median_ms"] = enterMedian;
  state.counters["enter_worst_ms"] = enterWorst;
  state.counters["enter_samples"] = double(reactions.enter.size());
  state.counters["caller_median_ms"] = callerMedian;
  state.counters["caller_worst_ms"] = callerWorst;
  state.counters["caller_samples"] = double(reactions.caller.size());
}
BENCHMARK_CAPTURE(BM_RunReactionLatency, run, "run")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunReactionLatency, pileup, "pileup")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunReactionLatency, search_and_pounce, "search-and-pounce")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
