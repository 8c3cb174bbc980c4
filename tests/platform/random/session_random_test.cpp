#include "random/session_random.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringView>
#include <array>
#include <climits>
#include <ostream>
#include <vector>

namespace {

constexpr std::array<QStringView, 4> kStreams = {
    SessionRandom::kCallsignStream, SessionRandom::kExchangeStream, SessionRandom::kPhonicStream,
    SessionRandom::kAudioStream};

std::array<int, 4> derivedSeeds(qint64 seed) {
  std::array<int, 4> seeds{};
  for (std::size_t i = 0; i < kStreams.size(); ++i) {
    seeds[i] = SessionRandom::derive(seed, kStreams[i]);
  }
  return seeds;
}

TEST(SessionRandomDerive, GivesTheWorkedValues) {
  EXPECT_EQ(derivedSeeds(0), (std::array{1975777563, 1989774883, 1158443313, 93166550}));
  EXPECT_EQ(derivedSeeds(12345), (std::array{1305534548, 1319531868, 929813162, 1332717373}));
}

TEST(SessionRandomDerive, KeepsOnlyTheLow31BitsOfTheSeed) {
  EXPECT_EQ(derivedSeeds(2147483653), derivedSeeds(5));
  EXPECT_EQ(derivedSeeds(-1), derivedSeeds(2147483647));
  EXPECT_EQ(derivedSeeds(LLONG_MIN), derivedSeeds(0));
}

TEST(SessionRandomDerive, ReplacesAZeroHashByOne) {
  // 1257225189 is the one 31-bit seed whose "callsign" hash is 0.
  EXPECT_EQ(SessionRandom::derive(1257225189, SessionRandom::kCallsignStream), 1);
  EXPECT_EQ(SessionRandom::derive(0, u""), 1);
}

TEST(SessionRandom, SeedsDifferingAboveBit30GiveIdenticalStreams) {
  SessionRandom low(5);
  SessionRandom high(2147483653);
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(low.nextCallsignIndex(1000), high.nextCallsignIndex(1000));
    ASSERT_EQ(low.nextExchange(1000), high.nextExchange(1000));
    ASSERT_EQ(low.nextPhonicType(1000), high.nextPhonicType(1000));
    ASSERT_EQ(low.audioRandom().nextDouble(), high.audioRandom().nextDouble());
  }
}

TEST(SessionRandom, SingleChoiceDrawsAreFixed) {
  SessionRandom random(12345);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(random.nextExchange(1), 1);
    ASSERT_EQ(random.nextCallsignIndex(1), 0);
    ASSERT_EQ(random.nextPhonicType(1), 0);
  }
}

TEST(SessionRandom, EachStreamIsItsNamedGeneratorAndIgnoresTheOthers) {
  constexpr qint64 kSeed = 987654321;
  SeededRandom callsign(SessionRandom::derive(kSeed, SessionRandom::kCallsignStream));
  SeededRandom exchange(SessionRandom::derive(kSeed, SessionRandom::kExchangeStream));
  SeededRandom phonic(SessionRandom::derive(kSeed, SessionRandom::kPhonicStream));
  SeededRandom audio(SessionRandom::derive(kSeed, SessionRandom::kAudioStream));

  // Draws interleaved unevenly across the streams, direct draws included.
  SessionRandom session(kSeed);
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < round % 3; ++i) {
      ASSERT_EQ(session.nextExchange(12), exchange.nextInt(12) + 1);
    }
    ASSERT_EQ(session.nextCallsignIndex(500), callsign.nextInt(500));
    ASSERT_EQ(session.callsignRandom().nextInt(7), callsign.nextInt(7));
    for (int i = 0; i < round % 4; ++i) {
      ASSERT_EQ(session.audioRandom().nextDouble(), audio.nextDouble());
    }
    ASSERT_EQ(session.nextPhonicType(5), phonic.nextInt(5));
  }
}

// Pins the generator algorithm and both draws: a change here breaks the replay
// of every stored run.
struct GoldenStream {
  qint64 seed;
  QStringView stream;
  std::array<int, 8> intsBelow1000;
  std::array<double, 3> reals;
};

void PrintTo(const GoldenStream& golden, std::ostream* os) {
  *os << golden.seed << ' ' << golden.stream.toString().toStdString();
}

class SessionRandomGolden : public ::testing::TestWithParam<GoldenStream> {};

TEST_P(SessionRandomGolden, FirstDrawsNeverChange) {
  const GoldenStream& golden = GetParam();
  SeededRandom random(SessionRandom::derive(golden.seed, golden.stream));
  std::array<int, 8> ints{};
  for (int& value : ints) {
    value = random.nextInt(1000);
  }
  std::array<double, 3> reals{};
  for (double& value : reals) {
    value = random.nextDouble();
  }
  EXPECT_EQ(ints, golden.intsBelow1000);
  EXPECT_EQ(reals, golden.reals);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, SessionRandomGolden,
    ::testing::Values(GoldenStream{0,
                                   SessionRandom::kCallsignStream,
                                   {792, 505, 408, 200, 325, 889, 93, 594},
                                   {0.24738511631969817, 0.5689160065667888, 0.06631864719281544}},
                      GoldenStream{0,
                                   SessionRandom::kExchangeStream,
                                   {699, 397, 321, 634, 996, 869, 262, 370},
                                   {0.4423310897001115, 0.24216111165562215, 0.6573100627396969}},
                      GoldenStream{0,
                                   SessionRandom::kPhonicStream,
                                   {906, 888, 995, 235, 79, 507, 198, 766},
                                   {0.49601772331179317, 0.6489330976928829, 0.19071876766657414}},
                      GoldenStream{0,
                                   SessionRandom::kAudioStream,
                                   {60, 547, 453, 432, 724, 581, 762, 885},
                                   {0.8313244934149195, 0.7535373512700801, 0.6222740191392163}},
                      GoldenStream{12345,
                                   SessionRandom::kCallsignStream,
                                   {257, 153, 650, 623, 607, 676, 81, 657},
                                   {0.5930025655480561, 0.3148511229444997, 0.5343310506318661}},
                      GoldenStream{12345,
                                   SessionRandom::kExchangeStream,
                                   {575, 227, 94, 492, 259, 583, 605, 408},
                                   {0.8237925343426177, 0.26252361917109923, 0.8631598056508484}},
                      GoldenStream{12345,
                                   SessionRandom::kPhonicStream,
                                   {663, 174, 159, 546, 76, 56, 534, 268},
                                   {0.926152792454634, 0.28144428873387295, 0.18515072081759676}},
                      GoldenStream{12345,
                                   SessionRandom::kAudioStream,
                                   {448, 573, 181, 322, 557, 355, 970, 615},
                                   {0.3105045244131699, 0.8405743328124211, 0.5731615067761033}}));

}  // namespace
