#include "audio/mix_pileup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/pcm_test_signals.h"

namespace {

int limited(double sum) {
  return static_cast<int>(std::round(std::tanh(sum / 32768) * 32767));
}

}  // namespace

TEST(MixPileup, ASingleVoiceAtOnceAndAtFullGainIsReturnedUnlimited) {
  const QByteArray first = constantPcm(100, 32767);
  const QByteArray mixed = mixPileup({{first, 0, 1.0}});
  EXPECT_EQ(mixed, first);
  EXPECT_TRUE(mixed.isSharedWith(first)) << "no copy";
  EXPECT_TRUE(mixPileup({}).isEmpty());
}

TEST(MixPileup, EachVoiceStartsAtItsOwnSampleWithItsOwnGain) {
  // The second to start is the louder one.
  const QByteArray mixed =
      mixPileup({{constantPcm(24000, 2000), 0, 0.5}, {constantPcm(24000, 1000), 7200, 1.0}});
  ASSERT_EQ(pcmSampleCount(mixed), 31200);
  EXPECT_EQ(pcmSampleAt(mixed, 0), limited(1000));
  EXPECT_EQ(pcmSampleAt(mixed, 7199), limited(1000)) << "only the first voice so far";
  EXPECT_EQ(pcmSampleAt(mixed, 7200), limited(2000));
  EXPECT_EQ(pcmSampleAt(mixed, 23999), limited(2000));
  EXPECT_EQ(pcmSampleAt(mixed, 24000), limited(1000)) << "the later voice alone";
  EXPECT_EQ(pcmSampleAt(mixed, 31199), limited(1000));
}

TEST(MixPileup, LengthCoversTheLatestEndAndSilenceLeadsALateStart) {
  struct Case {
    QList<std::pair<qsizetype, qsizetype>> lengthAndStart;
    qsizetype expected;
  };
  const Case cases[] = {
      {{{24000, 0}, {48000, 7200}}, 55200},
      {{{0, 0}, {100, 3600}}, 3700},
      {{{24000, 0}, {100, 3600}, {100, 7200}}, 24000},
      {{{1000, 0}, {5000, 3600}, {100, 7200}}, 8600},
      {{{100, 500}, {100, 9000}}, 9100},
  };
  for (const Case& c : cases) {
    QList<PileVoice> voices;
    for (const auto& [length, start] : c.lengthAndStart) {
      voices.append({constantPcm(length, 100), start, 1.0});
    }
    EXPECT_EQ(pcmSampleCount(mixPileup(voices)), c.expected) << c.lengthAndStart.size();
  }
  const QByteArray late = mixPileup({{QByteArray(), 0, 1.0}, {constantPcm(100, 1000), 3600, 1.0}});
  EXPECT_EQ(pcmSampleAt(late, 3599), 0);
  EXPECT_NE(pcmSampleAt(late, 3600), 0);
}

TEST(MixPileup, OverlapsAreSoftLimitedNotWrapped) {
  const QByteArray square = pcmOf(200, [](qsizetype i) { return i % 20 < 10 ? 32767 : -32768; });
  const QByteArray mixed = mixPileup({{square, 0, 1.0}, {square, 0, 0.5}});
  EXPECT_EQ(pcmSampleAt(mixed, 0), 29659);
  EXPECT_EQ(pcmSampleAt(mixed, 10), -29659);
  EXPECT_EQ(pcmSampleAt(mixPileup({{constantPcm(10, 32767), 0, 1.0}, {QByteArray(), 0, 1.0}}), 0),
            24955);
}
