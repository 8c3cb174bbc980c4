#include "contest_type/cq_wpx/wpx_prefix.h"

#include <gtest/gtest.h>

namespace {

TEST(WpxPrefix, PortableDesignatorsAndMarkersCountByTheContestsRules) {
  const struct {
    const char* callsign;
    const char* prefix;
  } cases[] = {
      {"OH0/OH2AM", "OH0"},  // a designator with its number stands for the call
      {"W1AW/KH6", "KH6"},   {"PA/N8BJQ", "PA0"},  // one without a number gets a zero
      {"9A/S57SU", "9A0"},                         // also when it begins with a digit
      {"5B/G3RWF", "5B0"},                         //
      {"F/ON4UN", "F0"},      // a single letter before the call is a designator
      {"MM/W7YAQ", "MM0"},    // MM and AM before the call are prefixes too
      {"AM/DL1ABC", "AM0"},   //
      {"W7YAQ/MM", "W7"},     // after it, at sea or in the air
      {"DL1ABC/AM", "DL1"},   //
      {"N8BJQ/4", "N4"},      // a call-area digit replaces the call's
      {"KD9NZB/AG", "KD9"},   // licence-class marks are no prefix
      {"KQ4CCE/AE", "KQ4"},   //
      {"W1AW/P", "W1"},       //
      {"KG4ABC/QRP", "KG4"},  //
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wpxPrefix(QString::fromLatin1(c.callsign)), QString::fromLatin1(c.prefix))
        << c.callsign;
  }
}

}  // namespace
