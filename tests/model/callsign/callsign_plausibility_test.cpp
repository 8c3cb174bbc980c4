#include "callsign/callsign_plausibility.h"

#include <gtest/gtest.h>

TEST(CallsignPlausibility, AcceptsCallsAndSaysWhyOtherTextIsNone) {
  for (const char* call : {"K1A", "DL1ABC", "3DA0RS", "W6/DL1ABC", "N8BJQ/4"}) {
    EXPECT_EQ(callsignRefusal(QString::fromLatin1(call)), std::nullopt) << call;
    EXPECT_TRUE(isPlausibleCallsign(QString::fromLatin1(call))) << call;
  }
  const struct {
    const char* text;
    const char* reason;
  } refused[] = {
      {"", "too short for a call"},       {"J", "too short for a call"},
      {"K1", "too short for a call"},     {"JHAUS", "a call has a digit"},
      {"2996", "a call has a letter"},    {"K5?", "a query, not a call"},
      {"DL1ABC?", "a query, not a call"}, {"?", "a query, not a call"},
  };
  for (const auto& [text, reason] : refused) {
    EXPECT_EQ(callsignRefusal(QString::fromLatin1(text)), QString::fromLatin1(reason)) << text;
    EXPECT_FALSE(isPlausibleCallsign(QString::fromLatin1(text))) << text;
  }
}
