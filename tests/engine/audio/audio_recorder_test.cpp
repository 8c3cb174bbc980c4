#include "audio/audio_recorder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <random>
#include <vector>

#include "audio/pcm_samples.h"
#include "audio/sample_ring.h"
#include "audio/voice_mixer.h"
#include "pcm_test_signals.h"
#include "support/file_bytes.h"
#include "support/wav_contents.h"

namespace {

constexpr int kBufferFrames = 256;

// White noise: it matches itself only where it is aligned.
QByteArray noisePcm(qsizetype count, int amplitude, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> sample(-amplitude, amplitude);
  return pcmOf(count, [&](qsizetype) { return sample(random); });
}

// How alike `clip` is to the recording from `at` on: 1 when it is all there is.
double similarityAt(const std::vector<qint16>& recording, const QByteArray& clip, std::size_t at) {
  double product = 0;
  double clipEnergy = 0;
  double recordedEnergy = 0;
  for (qsizetype i = 0; i < pcmSampleCount(clip); ++i) {
    const double c = pcmSampleAt(clip, i);
    const double r = recording.at(at + static_cast<std::size_t>(i));
    product += c * r;
    clipEnergy += c * c;
    recordedEnergy += r * r;
  }
  return product / std::sqrt(clipEnergy * recordedEnergy);
}

std::unique_ptr<AudioRecorder> startRecorder(const QString& path, std::size_t ringSamples) {
  auto started = AudioRecorder::start(path, ringSamples);
  if (auto* error = std::get_if<QString>(&started)) ADD_FAILURE() << error->toStdString();
  auto* recorder = std::get_if<std::unique_ptr<AudioRecorder>>(&started);
  return recorder ? std::move(*recorder) : nullptr;
}

}  // namespace

TEST(SampleRing, KeepsOrderAcrossTheWrapAndRefusesWhatDoesNotFitWhole) {
  SampleRing ring(5);
  const std::vector<qint16> first{1, 2, 3};
  const std::vector<qint16> second{4, 5, 6};
  EXPECT_TRUE(ring.push(first.data(), first.size()));
  EXPECT_FALSE(ring.push(second.data(), second.size()));  // two free slots only
  EXPECT_EQ(ring.droppedSamples(), 3u);
  std::vector<qint16> out(10, 0);
  ASSERT_EQ(ring.pop(out.data(), 2), 2u);
  EXPECT_TRUE(ring.push(second.data(), second.size()));  // wraps around the end
  ASSERT_EQ(ring.pop(out.data(), out.size()), 4u);
  EXPECT_EQ(std::vector<qint16>(out.begin(), out.begin() + 4), (std::vector<qint16>{3, 4, 5, 6}));
  EXPECT_EQ(ring.pop(out.data(), out.size()), 0u);
  EXPECT_EQ(ring.droppedSamples(), 3u);
}

// A minute of the device's mix, buffer by buffer as the audio callback makes
// it (mix, then hand it to the recorder), on a device clock of our own: the
// noise bed with three callers over it.
TEST(AudioRecorder, AMinuteOfTheDeviceMixIsRecordedSampleForSample) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("run.wav"));
  // This device runs far faster than real time: the ring holds the whole minute.
  constexpr int kBuffers = 60 * VoiceMixer::kSampleRate / kBufferFrames;
  auto recorder = startRecorder(path, kBuffers * kBufferFrames);
  ASSERT_TRUE(recorder);

  VoiceMixer mixer;
  const QByteArray bed = noisePcm(VoiceMixer::kSampleRate, 8000, 1);
  ASSERT_TRUE(mixer.play(bed, 0.3f, true));
  const std::vector<int> callerBuffers{300, 2500, 5000};
  std::vector<QByteArray> callers;
  for (unsigned seed = 2; seed <= 4; ++seed) callers.push_back(noisePcm(12'000, 8000, seed));

  std::vector<qint16> delivered;
  std::vector<qint16> buffer(kBufferFrames);
  for (int index = 0; index < kBuffers; ++index) {
    for (std::size_t caller = 0; caller < callers.size(); ++caller) {
      if (callerBuffers[caller] == index) {
        ASSERT_TRUE(mixer.play(callers[caller], 1.0f, false));
      }
    }
    mixer.mix(buffer.data(), kBufferFrames);
    recorder->capture(buffer.data(), kBufferFrames);
    delivered.insert(delivered.end(), buffer.begin(), buffer.end());
    mixer.collectEnded();
  }
  const AudioRecorder::Result result = recorder->finish();
  EXPECT_FALSE(result.error.has_value());
  EXPECT_EQ(result.droppedSamples, 0u);
  EXPECT_EQ(result.path, path);

  const std::optional<std::vector<qint16>> recorded = wavSamples(bytesOf(path));
  ASSERT_TRUE(recorded.has_value()) << "not a well-formed WAV file";
  EXPECT_EQ(static_cast<qint64>(recorded->size()), result.samples);
  const double seconds = static_cast<double>(recorded->size()) / VoiceMixer::kSampleRate;
  EXPECT_NEAR(seconds, 60.0, 0.1);
  EXPECT_TRUE(*recorded == delivered) << "the file differs from what the device was given";
  // Each caller is in it where he was played, over the bed, and nowhere a buffer off.
  for (std::size_t caller = 0; caller < callers.size(); ++caller) {
    const std::size_t at = static_cast<std::size_t>(callerBuffers[caller]) * kBufferFrames;
    EXPECT_GT(similarityAt(*recorded, callers[caller], at), 0.9) << "caller " << caller;
    EXPECT_LT(std::abs(similarityAt(*recorded, callers[caller], at + kBufferFrames)), 0.1);
  }
}

// The writer empties the ring only every few milliseconds; buffers offered
// faster than that are dropped whole and counted, and `capture` never waits.
TEST(AudioRecorder, BuffersThatFindTheRingFullAreDroppedAndCounted) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("burst.wav"));
  auto recorder = startRecorder(path, kBufferFrames);
  ASSERT_TRUE(recorder);
  constexpr int kBuffers = 200;
  for (int index = 0; index < kBuffers; ++index) {
    const std::vector<qint16> buffer(kBufferFrames, static_cast<qint16>(index));
    recorder->capture(buffer.data(), kBufferFrames);
  }
  const AudioRecorder::Result result = recorder->finish();
  EXPECT_GT(result.droppedSamples, 0u);
  EXPECT_EQ(result.droppedSamples % kBufferFrames, 0u);
  EXPECT_EQ(result.samples + static_cast<qint64>(result.droppedSamples), kBuffers * kBufferFrames);

  // What was kept is whole buffers, in the order they came.
  const std::optional<std::vector<qint16>> recorded = wavSamples(bytesOf(path));
  ASSERT_TRUE(recorded.has_value());
  ASSERT_EQ(static_cast<qint64>(recorded->size()), result.samples);
  for (std::size_t start = 0; start < recorded->size(); start += kBufferFrames) {
    const qint16 index = (*recorded)[start];
    EXPECT_TRUE(start == 0 || index > (*recorded)[start - 1]) << "at " << start;
    for (std::size_t i = start; i < start + kBufferFrames; ++i) ASSERT_EQ((*recorded)[i], index);
  }
}

TEST(AudioRecorder, AFileThatCannotBeCreatedIsReported) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("missing/run.wav"));
  auto started = AudioRecorder::start(path, kBufferFrames);
  const QString* error = std::get_if<QString>(&started);
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->contains(path)) << error->toStdString();
}
