#include "contest_run/session/run_recording.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>

#include "audio/audio_recorder.h"
#include "engine/contest_run/support/run_fixture.h"
#include "support/file_bytes.h"
#include "support/fixed_save_dialog.h"
#include "support/wav_contents.h"
#include "training_review/run_log_exporter.h"
#include "training_review/training_review_overlay.h"

namespace {

using namespace std::chrono_literals;

constexpr int kDeviceBuffer = 240;  // 10 ms at 24 kHz
constexpr std::size_t kRunSamples = 70 * 24'000;

// One-minute runs worked by the automated operator, with "Record audio" on,
// and a sound device on the run's clock: every 10 ms it plays a buffer whose
// samples all hold that buffer's number, and hands it to the recorder
// connected at that moment. The clock runs far faster than real time, so the
// recorder's ring holds a whole run.
class RunRecordingTest : public RunFixture {
 protected:
  RunRecordingTest() : RunFixture(shippedDataDirectory(), nullptr, SilentSamples::lengthOnly) {
    settings().contestDuration().set(1);
    settings().recordAudio().set(true);
  }

  std::unique_ptr<RunRecording> recordInto(const QString& folder) {
    return std::make_unique<RunRecording>(
        manager(), settings(), folder,
        [this](AudioRecorder* recorder) {
          recorder_ = recorder;
          if (recorder) ++connections_;
        },
        kRunSamples);
  }

  QString recordingsFolder() const { return folder_.filePath(QStringLiteral("recordings")); }

  AudioRecorder* recorder_ = nullptr;
  int connections_ = 0;
  qint16 buffers_ = 0;
  ScheduledTimer device_ = station().scheduler().periodic(10ms, [this] {
    const std::vector<qint16> buffer(kDeviceBuffer, ++buffers_);
    if (recorder_) recorder_->capture(buffer.data(), kDeviceBuffer);
  });
};

}  // namespace

TEST_F(RunRecordingTest, AOneMinuteRunIsRecordedWholeUnderItsStartAndContest) {
  auto recording = recordInto(recordingsFolder());
  const TrainingRunReview review = workRun();
  station().settleUntil([&] { return recording->outcome().state().has_value(); });
  EXPECT_EQ(review.endReason(), ContestManager::kDurationElapsed);

  const std::optional<RecordingOutcome>& outcome = recording->outcome().state();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->runId, review.metadata().runId());
  EXPECT_EQ(outcome->error, std::nullopt);
  const QString path = QDir(recordingsFolder()).filePath(RunRecording::fileName(review.metadata()));
  EXPECT_EQ(outcome->path, QDir::toNativeSeparators(path));
  EXPECT_EQ(outcome->sentence(), QStringLiteral("Recording saved to ") + outcome->path);
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_CQ-WPX\\.wav$"))
          .match(RunRecording::fileName(review.metadata()))
          .hasMatch());
  EXPECT_EQ(recorder_, nullptr) << "the device still holds the recorder";

  const std::optional<std::vector<qint16>> samples = wavSamples(bytesOf(path));
  ASSERT_TRUE(samples.has_value()) << "not a well-formed WAV file";
  EXPECT_NEAR(static_cast<double>(samples->size()) / 24'000, 60.0, 0.1);
  // Every buffer the device played during the run, in order, none twice.
  ASSERT_FALSE(samples->empty());
  for (std::size_t i = 0; i < samples->size(); ++i) {
    ASSERT_EQ((*samples)[i], (*samples)[0] + static_cast<int>(i / kDeviceBuffer)) << "at " << i;
  }
}

TEST_F(RunRecordingTest, WithTheSwitchOffNothingIsRecorded) {
  settings().recordAudio().set(false);
  auto recording = recordInto(recordingsFolder());
  workRun();
  station().settle();
  EXPECT_EQ(connections_, 0);
  EXPECT_EQ(recording->outcome().state(), std::nullopt);
  EXPECT_FALSE(QDir(recordingsFolder()).exists());
}

// The folder's place is taken by a file, so it cannot be made, whoever runs the tests.
TEST_F(RunRecordingTest, ARecordingThatCannotBeMadeLeavesTheRunAsItIsAndTheReviewSaysWhy) {
  writeBytes(recordingsFolder(), "not a folder");
  auto recording = recordInto(recordingsFolder());
  FixedSaveDialog saveDialog(std::nullopt);
  RunLogExporter logExporter(settings(), station().database(), station().dxccManager(), saveDialog,
                             station().scheduler());
  TrainingReviewOverlay overlay(settings(), manager(), station().scheduler(), logExporter, nullptr);
  overlay.followRecordings(recording->outcome());

  const TrainingRunReview review = workRun();
  station().settleUntil([&] { return overlay.review().has_value(); });
  EXPECT_EQ(review.endReason(), ContestManager::kDurationElapsed);
  EXPECT_GT(review.qsoCount(), 0);
  EXPECT_EQ(connections_, 0);

  const std::optional<RecordingOutcome>& outcome = recording->outcome().state();
  ASSERT_TRUE(outcome.has_value());
  ASSERT_TRUE(outcome->error.has_value());
  const QString sentence =
      QStringLiteral("The run was not recorded: could not create the folder ") +
      QDir::toNativeSeparators(recordingsFolder()) + u'.';
  EXPECT_EQ(outcome->sentence(), sentence);
  auto* line = overlay.findChild<QLabel*>(QStringLiteral("reviewRecording"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisibleTo(&overlay));
  EXPECT_EQ(line->text(), sentence);
  EXPECT_EQ(log_.linesWithMessage(QStringLiteral("Recording not started")).size(), 1);
}

// As when the program closes during a run: the file is completed all the same.
TEST_F(RunRecordingTest, ARecordingEndedMidRunIsAWholeFile) {
  auto recording = recordInto(recordingsFolder());
  start();
  advance(5s);
  ASSERT_NE(recorder_, nullptr);
  recording.reset();
  EXPECT_EQ(recorder_, nullptr);

  const QStringList files = QDir(recordingsFolder()).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  const std::optional<std::vector<qint16>> samples =
      wavSamples(bytesOf(QDir(recordingsFolder()).filePath(files[0])));
  ASSERT_TRUE(samples.has_value()) << "not a well-formed WAV file";
  EXPECT_NEAR(static_cast<double>(samples->size()) / 24'000, 5.0, 0.1);
}
