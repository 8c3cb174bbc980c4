#include "audio/mix_pileup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/pcm_test_signals.h"

TEST(MixPileup, WithoutCompanionsTheFirstBufferIsReturnedUnlimited) {
  const QByteArray first = constantPcm(100, 32767);
  const QByteArray mixed = mixPileup(first, {}, 7200);
  EXPECT_EQ(mixed, first);
  EXPECT_TRUE(mixed.isSharedWith(first)) << "no copy";
}

TEST(MixPileup, CompanionsStartOneStaggerApartAtHalfLevel) {
  const QByteArray mixed = mixPileup(constantPcm(24000, 1000), {constantPcm(24000, 2000)}, 7200);
  ASSERT_EQ(pcmSampleCount(mixed), 31200);
  const auto limited = [](double sum) {
    return static_cast<int>(std::round(std::tanh(sum / 32768) * 32767));
  };
  EXPECT_EQ(pcmSampleAt(mixed, 0), limited(1000));
  EXPECT_EQ(pcmSampleAt(mixed, 7199), limited(1000)) << "only the first station so far";
  EXPECT_EQ(pcmSampleAt(mixed, 7200), limited(2000));
  EXPECT_EQ(pcmSampleAt(mixed, 23999), limited(2000));
  EXPECT_EQ(pcmSampleAt(mixed, 24000), limited(1000)) << "the companion alone at half level";
  EXPECT_EQ(pcmSampleAt(mixed, 31199), limited(1000));
}

TEST(MixPileup, LengthCoversTheLatestCompanion) {
  struct Case {
    qsizetype first;
    QList<qsizetype> others;
    int stagger;
    qsizetype expected;
  };
  const Case cases[] = {
      {24000, {48000}, 7200, 55200},
      {0, {100}, 3600, 3700},
      {24000, {100, 100}, 3600, 24000},
      {1000, {5000, 100}, 3600, 8600},
  };
  for (const Case& c : cases) {
    QList<QByteArray> others;
    for (const qsizetype length : c.others) others.append(constantPcm(length, 100));
    const QByteArray mixed = mixPileup(constantPcm(c.first, 100), others, c.stagger);
    EXPECT_EQ(pcmSampleCount(mixed), c.expected) << c.first << " + " << c.others.size();
  }
  const QByteArray late = mixPileup({}, {constantPcm(100, 1000)}, 3600);
  EXPECT_EQ(pcmSampleAt(late, 3599), 0);
  EXPECT_NE(pcmSampleAt(late, 3600), 0);
}

TEST(MixPileup, OverlapsAreSoftLimitedNotWrapped) {
  const QByteArray square = pcmOf(200, [](qsizetype i) { return i % 20 < 10 ? 32767 : -32768; });
  const QByteArray mixed = mixPileup(square, {square}, 0);
  EXPECT_EQ(pcmSampleAt(mixed, 0), 29659);
  EXPECT_EQ(pcmSampleAt(mixed, 10), -29659);
  EXPECT_EQ(pcmSampleAt(mixPileup(constantPcm(10, 32767), {QByteArray()}, 0), 0), 24955);
}
