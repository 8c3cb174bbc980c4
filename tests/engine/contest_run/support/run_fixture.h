#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "async/fire_and_forget.h"
#include "audio/audio_player.h"
#include "audio/caller_voice.h"
#include "audio/station_signal.h"
#include "caller/caller_station.h"
#include "common/await_task.h"
#include "contest_run/session/contest_running_manager.h"
#include "contest_run/session/run_clips.h"
#include "contest_run/simulation/automated_operator.h"
#include "contest_run/simulation/simulated_station.h"
#include "contest_run/state_machine/single_call/run_mode_states.h"
#include "contest_run/transmission/transmission_renderer.h"
#include "db/app_database.h"
#include "run_data/contest_answer.h"
#include "support/log_capture.h"
#include "training/training_run_event.h"

// A whole station for scenario tests: a real database and settings in a
// temporary folder, the shipped assets, the audio player on a silent engine
// that plays on the virtual clock. Records every clip the player accepts.
class RunFixture : public ::testing::Test {
 public:
  static QString shippedDataDirectory() { return QStringLiteral(VOXTRAIL_BINARY_DIR "/data"); }
  // DL1ABC works ten minutes of CQ WPX in run mode at standard difficulty,
  // with the question seed 42.
  static void chooseStandardRun(AppSettings settings) {
    settings.stationCallsign().set(QStringLiteral("DL1ABC"));
    settings.contestId().set(QStringLiteral("CQ-WPX"));
    settings.trainingMode().set(TrainingMode::run);
    settings.difficulty().set(TrainingDifficulty::standard);
    settings.contestDuration().set(10);
    settings.pendingQuestionSeed().set(42);
  }

  // Short, so that a test holding a lock from another connection stays quick.
  static constexpr std::chrono::milliseconds kDatabaseBusyTimeout{100};

 protected:
  // Runs that never look at their audio's samples may have only its lengths
  // computed (`SilentSamples::lengthOnly`): much faster, the same run. With
  // `soundDevice` the station has a sound output over it.
  explicit RunFixture(QString dataDirectory = shippedDataDirectory(),
                      std::unique_ptr<AudioEngine> engine = nullptr,
                      SilentSamples silentSamples = SilentSamples::computed,
                      SoundDevice* soundDevice = nullptr)
      : station_(std::make_unique<SimulatedStation>(
            std::move(dataDirectory), folder_.filePath("voxtrail.db"),
            folder_.filePath("settings.json"),
            SimulatedStationOptions{.engine = std::move(engine),
                                    .silentSamples = silentSamples,
                                    .databaseBusyTimeout = kDatabaseBusyTimeout,
                                    .soundDevice = soundDevice})) {
    awaitTask(station_->open());
    chooseStandardRun(station_->settings());
    clipSubscription_ =
        station_->audioPlayer().subscribeClipOffered([this](const AudioPlayer::OfferedClip& clip) {
          clips_.push_back({clip, station_->scheduler().now()});
        });
  }

  ~RunFixture() override {
    if (manager().isContestRunning()) manager().stopContest();
    station_->settle();
  }

  struct TimedClip {
    AudioPlayer::OfferedClip clip;
    Milliseconds at;
  };

  SimulatedStation& station() { return *station_; }
  ContestManager& manager() { return station_->manager(); }
  AppSettings settings() { return station_->settings(); }
  ContestInputHandler& input() { return station_->input(); }

  // Makes the next run serve exactly `answers`, as the replay of a recorded run.
  void replay(const QList<ContestAnswer>& answers) {
    const QString recordedRun = QStringLiteral("recorded-run");
    QList<EventLogTableCompanion> rows;
    for (const ContestAnswer& answer : answers) {
      EventLogTableCompanion row;
      row.runId = recordedRun;
      row.elapsedMs = 0;
      row.eventType = TrainingRunEvent::kAnswerType;
      row.payload = TrainingRunEvent::answer(0, answer).toJson();
      row.createdAtUtc = 0;
      rows.append(row);
    }
    awaitTask(station_->database().insertEvents(rows));
    settings().pendingReplayRunId().set(recordedRun);
  }

  // Starts a run and lets everything due at once happen.
  void start() {
    fireAndForget(manager().startContest());
    station_->settle();
  }

  void advance(Milliseconds duration) { station_->advance(duration); }
  Milliseconds now() { return station_->scheduler().now(); }
  void advanceTo(Milliseconds at) { advance(at - now()); }

  // Lets the clock run until the player has been quiet (nothing playing or queued).
  void untilQuiet() {
    for (int step = 0; step < 600 && station_->audioPlayer().isPlaying(); ++step) {
      advance(Milliseconds(100));
    }
    ASSERT_FALSE(station_->audioPlayer().isPlaying()) << "the audio never ended";
  }

  // Moves the clock in steps of 100 ms until the run's machine is in `State`.
  template <typename State>
  void until(Milliseconds limit = Milliseconds(30'000)) {
    for (Milliseconds waited(0); waited < limit && !state<State>(); waited += Milliseconds(100)) {
      advance(Milliseconds(100));
    }
    ASSERT_TRUE(state<State>()) << "never reached the state";
  }

  // Once the caller is quiet, sends `sentCall` with Enter and, once he has
  // accepted it, logs `loggedCall` and `exchange` with Enter.
  void logWithEnter(const QString& sentCall, const QString& loggedCall, const QString& exchange) {
    ASSERT_NO_FATAL_FAILURE(untilQuiet());
    type(sentCall);
    press(Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(until<WaitingSubmitMyExchange>());
    type(loggedCall, exchange);
    press(Qt::Key_Return);
  }

  // Works the caller on the air with Enter: his call alone, then, once he has
  // accepted it, his call and exchange; returns when the next caller is on.
  void work(const QString& call, const QString& exchange) {
    ASSERT_TRUE(state<WaitingSubmitCall>());
    ASSERT_NO_FATAL_FAILURE(logWithEnter(call, call, exchange));
    ASSERT_TRUE(state<QsoEnd>());
    ASSERT_NO_FATAL_FAILURE(untilQuiet());
    advance(Milliseconds(200));
  }

  // Presses and releases `key` as the keyboard would.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendKey(QEvent::KeyPress, key, modifiers);
    sendKey(QEvent::KeyRelease, key, modifiers);
    station_->settle();
  }

  // Presses `key` and keeps it down.
  void hold(Qt::Key key) {
    sendKey(QEvent::KeyPress, key, Qt::NoModifier);
    station_->settle();
  }

  // The window loses the focus to another program and gets it back, as Qt
  // tells the application.
  void loseAndRegainFocus() {
    for (const Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
      QApplicationStateChangeEvent change(state);
      QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }
    station_->settle();
  }

  // Puts `call` and `exchange` into the fields the operation keys carry.
  virtual void type(const QString& call, const QString& exchange = QString()) {
    station_->typed() = {call, exchange};
  }

  // The current state of the run's QSO machine, as `State`, or null.
  template <typename State>
  std::shared_ptr<const State> state() {
    return as<State>(manager().currentState());
  }

  // Works a whole run with an automated operator and returns its review.
  TrainingRunReview workRun(double accuracy = 1.0, qint64 operatorSeed = 5,
                            AutomatedOperator::Work work = AutomatedOperator::Work::loudest) {
    AutomatedOperator automatedOperator(manager(), station_->typist(), station_->audioPlayer(),
                                        station_->scheduler(), accuracy, operatorSeed, work);
    std::optional<TrainingRunReview> review = station_->workRun(&automatedOperator);
    EXPECT_TRUE(review.has_value()) << "the run did not start";
    return *review;
  }

  // The events a run recorded in its event log.
  QList<TrainingRunEvent> storedEvents(const QString& runId) {
    QList<TrainingRunEvent> events;
    for (const EventLogTableData& row : awaitTask(station_->database().selectRunEvents(runId))) {
      events.append(TrainingRunEvent::fromJson(row.payload));
    }
    return events;
  }

  // The recorded events of one type.
  static QList<TrainingRunEvent> ofType(const QList<TrainingRunEvent>& events,
                                        const QString& type) {
    QList<TrainingRunEvent> chosen;
    for (const TrainingRunEvent& event : events) {
      if (event.type == type) chosen.append(event);
    }
    return chosen;
  }

  QList<QsoTableData> qsos() {
    return awaitTask(station_->database().selectRunQsos(manager().runId()));
  }

  // The clips the player accepted, optionally only the operator's or the callers'.
  std::vector<TimedClip> clips(std::optional<bool> isMyAudio = std::nullopt) const {
    std::vector<TimedClip> selected;
    for (const TimedClip& clip : clips_) {
      if (!isMyAudio || clip.clip.isMyAudio == *isMyAudio) selected.push_back(clip);
    }
    return selected;
  }

  // How long the silent engine plays `pcm`.
  static Milliseconds lengthOf(const QByteArray& pcm) {
    return Milliseconds(pcm.size() / 2 * 1000 / 24'000);
  }

  // `text` spelled in `voiceSet`, as the run speaks it.
  QByteArray spelled(const QString& voiceSet, const QString& text) {
    RunClips runClips(station_->audioLoader(), settings());
    return awaitTask(runClips.spelled(voiceSet, text));
  }
  QByteArray phrase(const QString& voiceSet, const QString& fileName) {
    RunClips runClips(station_->audioLoader(), settings());
    return awaitTask(runClips.phrase(voiceSet, fileName));
  }
  // `clip` in the voice `caller` has in the run the player is set up for.
  // `clip` as `caller` sends it, in his voice and with his signal: at
  // `levelDb` in a pile, at his level as a caller alone otherwise.
  QByteArray saidBy(const QString& caller, const QByteArray& clip,
                    std::optional<double> levelDb = std::nullopt) {
    const std::optional<AudioTrainingProfile>& profile = station_->audioPlayer().trainingProfile();
    if (!profile) return clip;
    const CallerSignal signal = CallerSignal::of(profile->audioSeed, caller);
    return receivedSignal(
        CallerVoice::of(profile->audioSeed, caller).speak(clip), signal,
        levelDb.value_or(signal.levelDb * TransmissionRenderer::kAloneLevelShare));
  }

  LogCapture log_;
  QTemporaryDir folder_;
  std::unique_ptr<SimulatedStation> station_;

 private:
  void sendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, key, modifiers);
    event.setTimestamp(++keyTimestamp_);
    QCoreApplication::sendEvent(&keyTarget_, &event);
  }

  std::vector<TimedClip> clips_;
  Subscription clipSubscription_;
  QObject keyTarget_;
  quint64 keyTimestamp_ = 0;
};
