#include "audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

QByteArray pcmOf(const std::vector<qint16>& samples) {
  return QByteArray(reinterpret_cast<const char*>(samples.data()),
                    static_cast<qsizetype>(samples.size() * 2));
}

QByteArray ramp(int count) {
  std::vector<qint16> samples(count);
  for (int i = 0; i < count; ++i) samples[i] = static_cast<qint16>(i + 1);
  return pcmOf(samples);
}

QByteArray constant(int count, qint16 value) {
  return pcmOf(std::vector<qint16>(count, value));
}

std::vector<qint16> mixFrames(VoiceMixer& mixer, int frames) {
  std::vector<qint16> out(frames, -1);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(AudioVoiceMixer, OneShotVoicePlaysItsDataOnceAndEndsWithIt) {
  VoiceMixer mixer;
  const auto id = mixer.play(ramp(700), 1.0f, false);
  ASSERT_TRUE(id);
  EXPECT_TRUE(mixer.isLive(*id));

  const auto first = mixFrames(mixer, 512);
  EXPECT_EQ(first.front(), 1);
  EXPECT_EQ(first.back(), 512);
  EXPECT_TRUE(mixer.collectEnded().empty());

  const auto second = mixFrames(mixer, 512);
  EXPECT_EQ(second[0], 513);
  EXPECT_EQ(second[187], 700);
  EXPECT_EQ(second[188], 0);
  EXPECT_EQ(second.back(), 0);
  EXPECT_EQ(mixer.collectEnded(), std::vector<VoiceMixer::VoiceId>{*id});
  EXPECT_FALSE(mixer.isLive(*id));
  EXPECT_EQ(mixer.liveCount(), 0u);
}

TEST(AudioVoiceMixer, VoiceEndingExactlyWithABlockAndEmptyVoicesEndInThatBlock) {
  for (const int count : {0, 1, 256, 512}) {
    SCOPED_TRACE(count);
    VoiceMixer mixer;
    const auto id = mixer.play(ramp(count), 1.0f, false);
    const auto out = mixFrames(mixer, 512);
    if (count > 0) {
      EXPECT_EQ(out[count - 1], count);
    }
    EXPECT_EQ(mixer.collectEnded(), std::vector<VoiceMixer::VoiceId>{*id});
  }
}

TEST(AudioVoiceMixer, LoopingVoiceWrapsWithoutAGapAndNeverEnds) {
  VoiceMixer mixer;
  mixer.play(ramp(300), 1.0f, true);
  std::vector<qint16> played;
  for (int block = 0; block < 5; ++block) {
    const auto out = mixFrames(mixer, 333);
    played.insert(played.end(), out.begin(), out.end());
  }
  for (std::size_t i = 0; i < played.size(); ++i) {
    ASSERT_EQ(played[i], static_cast<qint16>(i % 300 + 1)) << "at " << i;
  }
  EXPECT_TRUE(mixer.collectEnded().empty());
  EXPECT_EQ(mixer.liveCount(), 1u);
}

TEST(AudioVoiceMixer, FadeMovesLinearlyToTheTargetOverTheRequestedSamples) {
  VoiceMixer mixer;
  const auto id = mixer.play(constant(100, 10000), 0.8f, true);
  mixFrames(mixer, 10);
  mixer.fade(*id, 0.2f, 1200);
  const auto down = mixFrames(mixer, 1500);
  for (int k = 0; k < 1200; ++k) {
    const double expected = 10000 * (0.8 + (0.2 - 0.8) * k / 1200.0);
    ASSERT_NEAR(down[k], expected, 2.0) << "at " << k;
  }
  for (int k = 1200; k < 1500; ++k) ASSERT_EQ(down[k], 2000) << "at " << k;

  // A fade starts from wherever the volume is; a zero-length fade jumps.
  mixer.fade(*id, 1.0f, 480);
  mixFrames(mixer, 240);
  mixer.fade(*id, 0.0f, 0);
  const auto silent = mixFrames(mixer, 64);
  EXPECT_EQ(silent, std::vector<qint16>(64, 0));
}

TEST(AudioVoiceMixer, StopEndsTheVoiceAtTheNextBlockAndUnknownVoicesAreIgnored) {
  VoiceMixer mixer;
  const auto kept = mixer.play(constant(10, 100), 1.0f, true);
  const auto stopped = mixer.play(constant(10, 1000), 1.0f, true);
  EXPECT_EQ(mixFrames(mixer, 8)[0], 1100);
  mixer.stop(*stopped);
  mixer.stop(9999);
  EXPECT_EQ(mixFrames(mixer, 8), std::vector<qint16>(8, 100));
  EXPECT_EQ(mixer.collectEnded(), std::vector<VoiceMixer::VoiceId>{*stopped});
  EXPECT_TRUE(mixer.isLive(*kept));
  EXPECT_FALSE(mixer.isLive(*stopped));
}

TEST(AudioVoiceMixer, VoicesAddAtTheirVolumes) {
  struct Case {
    qint16 a;
    float volumeA;
    qint16 b;
    float volumeB;
    qint16 expected;
  };
  const Case cases[] = {
      {1000, 0.5f, 2000, 0.25f, 1000},
      {12000, 1.0f, 12000, 1.0f, 24000},
      {-20000, 1.0f, 8000, 0.5f, -16000},
      {3, 0.5f, 0, 1.0f, 2},  // 1.5 rounds to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    VoiceMixer mixer;
    mixer.play(constant(4, c.a), c.volumeA, false);
    mixer.play(constant(4, c.b), c.volumeB, false);
    EXPECT_EQ(mixFrames(mixer, 4), std::vector<qint16>(4, c.expected));
  }
}

TEST(AudioVoiceMixer, ASumNearFullScaleIsBentBelowItNeverClipped) {
  // Ascending sums from three quarters of full scale to far beyond it.
  std::vector<qint16> previous = {24576, -24576};
  for (const qint16 each : {13000, 16384, 20000, 32767}) {
    SCOPED_TRACE(each);
    VoiceMixer mixer;
    const QByteArray both = pcmOf({each, static_cast<qint16>(-each - 1)});
    mixer.play(both, 1.0f, false);
    mixer.play(both, 1.0f, false);
    const std::vector<qint16> mixed = mixFrames(mixer, 2);
    EXPECT_GT(mixed[0], previous[0]);
    EXPECT_LT(mixed[0], 32767);
    EXPECT_LT(mixed[1], previous[1]);
    EXPECT_GT(mixed[1], -32767);
    previous = mixed;
  }
}

TEST(AudioVoiceMixer, RefusesVoicesBeyondCapacityUntilEndedOnesAreCollected) {
  VoiceMixer mixer;
  for (int i = 0; i < VoiceMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.play(ramp(4), 1.0f, false));
  EXPECT_FALSE(mixer.play(ramp(4), 1.0f, false));
  mixFrames(mixer, 8);
  EXPECT_FALSE(mixer.play(ramp(4), 1.0f, false));  // ended, but not collected yet
  EXPECT_EQ(mixer.collectEnded().size(), static_cast<std::size_t>(VoiceMixer::kMaxVoices));
  EXPECT_TRUE(mixer.play(ramp(4), 1.0f, false));
}

TEST(AudioVoiceMixer, CommandsBeyondTheQueueAreKeptAndAppliedInOrder) {
  VoiceMixer mixer;
  const auto id = mixer.play(constant(10, 10000), 1.0f, true);
  for (int i = 1; i <= 1000; ++i) mixer.fade(*id, static_cast<float>(i) / 1000, 0);
  mixer.fade(*id, 0.25f, 0);
  // The queue takes a part; the rest waits for the next collection.
  mixFrames(mixer, 4);
  for (int round = 0; round < 10; ++round) {
    mixer.collectEnded();
    mixFrames(mixer, 4);
  }
  EXPECT_EQ(mixFrames(mixer, 4), std::vector<qint16>(4, 2500));
}

TEST(AudioVoiceMixer, ReleaseAllTakesBackVoicesTheMixingSideStillHolds) {
  VoiceMixer mixer;
  const auto mixing = mixer.play(ramp(10), 1.0f, true);
  mixFrames(mixer, 4);
  const auto queued = mixer.play(ramp(10), 1.0f, false);
  auto released = mixer.releaseAll();
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<VoiceMixer::VoiceId>{*mixing, *queued}));
  EXPECT_EQ(mixer.liveCount(), 0u);
}

// Voices handed over and back while another thread mixes: every voice comes
// back exactly once (the sanitizer build watches the memory).
TEST(AudioVoiceMixer, HandsVoicesToAMixingThreadAndBackWithoutLoss) {
  VoiceMixer mixer;
  std::atomic<bool> running{true};
  std::thread audio([&] {
    std::vector<qint16> out(256);
    while (running.load()) mixer.mix(out.data(), 256);
  });
  std::vector<VoiceMixer::VoiceId> started;
  std::vector<VoiceMixer::VoiceId> ended;
  const QByteArray pcm = ramp(100);
  while (started.size() < 2000) {
    // Every fifth voice loops until it is stopped; the others end by themselves.
    const bool looping = started.size() % 5 == 0;
    if (auto id = mixer.play(pcm, 1.0f, looping)) {
      started.push_back(*id);
      mixer.fade(*id, 0.5f, 50);
      if (looping) mixer.stop(*id);
    }
    for (auto id : mixer.collectEnded()) ended.push_back(id);
  }
  for (auto id : started) mixer.stop(id);
  for (int spins = 0; ended.size() < started.size() && spins < 100000; ++spins) {
    for (auto id : mixer.collectEnded()) ended.push_back(id);
    std::this_thread::yield();
  }
  running = false;
  audio.join();
  std::sort(ended.begin(), ended.end());
  EXPECT_EQ(ended, started);
  EXPECT_EQ(mixer.liveCount(), 0u);
}

}  // namespace
