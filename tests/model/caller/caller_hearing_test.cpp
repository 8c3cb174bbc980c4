#include "caller/caller_hearing.h"

#include <gtest/gtest.h>

namespace {

// K1ABC and W9XYZ answer; W1AW, recorded as the companion of an old pile-up,
// never does.
const Pile kPile = {{"K1ABC", "1", 0, 0, false, true},
                    {"W1AW", "", 100, 0, false, false},
                    {"W9XYZ", "2", 300, -6, false, true},
                    {"K1ABD", "3", 500, -9, false, true}};

}  // namespace

TEST(CallerHearing, EachCallerJudgesTheCallHeHeard) {
  EXPECT_EQ(hearing("K1ABC", "K1ABC"), Hearing::exact);
  EXPECT_EQ(hearing("K1ABC", "K1ABD"), Hearing::close);
  EXPECT_EQ(hearing("K1ABC", "K1"), Hearing::close);
  EXPECT_EQ(hearing("K1ABC", "W9XYZ"), Hearing::far);
  EXPECT_EQ(hearing("K1ABC", ""), Hearing::far);
}

TEST(CallerHearing, APileRepliesToWhatWasSent) {
  using Kind = PileReply::Kind;
  const struct {
    const char* sent;
    PileReply reply;
  } cases[] = {
      {"K1ABD", {Kind::answers, {3}}},         {"W9XYZ", {Kind::answers, {2}}},
      {"W9XYY", {Kind::repeats, {2}}},         {"9XY", {Kind::repeats, {2}}},
      {"W9?", {Kind::repeats, {2}}},           {"K1AB", {Kind::someCallAgain, {0, 3}}},
      {"1AB?", {Kind::someCallAgain, {0, 3}}}, {"?", {Kind::allCallAgain, {}}},
      {"", {Kind::allCallAgain, {}}},          {"K1ABC?", {Kind::repeats, {0}}},
      {"W1AW", {Kind::noneMatch, {}}},         {"JA7QQQ", {Kind::noneMatch, {}}},
      {"Q?", {Kind::noneMatch, {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replyTo(kPile, c.sent), c.reply) << c.sent;
  }
  EXPECT_TRUE(isQuery("VK4?"));
  EXPECT_EQ(fragmentOf("VK4??"), "VK4");
}
