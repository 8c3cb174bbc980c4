#include "dxcc/prefix_map.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dxcc/prefix_data.h"
#include "support/log_capture.h"

namespace {

struct Expected {
  const char* callsign;
  int dxccId;
  const char* continent;
  std::optional<int> cqz;
  std::optional<int> ituz;
};

void expectLookup(const PrefixMap& map, const Expected& expected) {
  SCOPED_TRACE(expected.callsign);
  const QString callsign = QString::fromUtf8(expected.callsign);
  EXPECT_EQ(map.findCallsignDxccId(callsign), expected.dxccId);
  EXPECT_EQ(map.findCallSignContinent(callsign), QString::fromUtf8(expected.continent));
  EXPECT_EQ(map.findCallsignCqZone(callsign), expected.cqz);
  EXPECT_EQ(map.findCallsignItuZone(callsign), expected.ituz);
}

const PrefixMap& builtInMap() {
  static const PrefixMap map = [] {
    PrefixMap built;
    built.assign(parsePrefixRows());
    return built;
  }();
  return map;
}

TEST(PrefixMap, BuiltInTableResolvesTheLongestLeadingKeyOfThePrefix) {
  constexpr auto none = std::nullopt;
  for (const Expected& expected : std::vector<Expected>{
           {"W1AW", 291, "NA", 5, 8},      // W1 is no key: W
           {"VE2XYZ", 1, "NA", 5, 4},      // VE2 changes only the ITU zone
           {"VE3XYZ", 1, "NA", 4, 4},      // VE3 is a key of its own
           {"VE8ABC", 1, "NA", 1, 3},      // VE8 overrides both zones
           {"UA9ABC", 15, "AS", 17, 30},   // the digit moves the prefix to Asia
           {"UA3ABC", 54, "EU", 16, 29},   // UA3 is no key: UA
           {"KL7XX", 6, "NA", 1, 1},       // KL7 is no key: KL
           {"JA1ABC", 339, "AS", 25, 45},  // JA1 is no key: JA
           {"JD1ABC", 192, "AS", 27, 45},  // island entity under J
           {"4X6TT", 336, "AS", 20, 39},   // digit-letter prefix
           {"DL/W1AW", 291, "NA", 5, 8},   // the prefix after the portable designator
           {"K", -1, "", none, none},      // no digit, no prefix
           {"", -1, "", none, none},       //
           {"w1aw", -1, "", none, none},   // lookups take upper-case callsigns
           {"3D2CR", 176, "OC", 32, 56},   // slash keys are never reached
           {"RI1ANZ", 54, "EU", 16, 29},   // nor keys going on after their digit
       }) {
    expectLookup(builtInMap(), expected);
  }
}

TEST(PrefixMap, EmptyMapFindsNothing) {
  const PrefixMap map;
  expectLookup(map, {"W1AW", -1, "", std::nullopt, std::nullopt});
  EXPECT_EQ(map.findMatch(QStringLiteral("W1AW")), nullptr);
}

TEST(PrefixMap, AssignReplacesTheWholeMap) {
  PrefixMap map;
  map.assign({{QStringLiteral("K"), 291, QStringLiteral("NA"), 5, 8}});
  map.assign({{QStringLiteral("G"), 223, QStringLiteral("EU"), 14, 27}});
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("K1ABC")), -1);
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("G4ABC")), 223);
  map.assign({});
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("G4ABC")), -1);
}

TEST(PrefixMap, FirstRowOfAKeyWinsAndEachRepeatIsWarned) {
  LogCapture log;
  PrefixMap map;
  map.assign({{QStringLiteral("KH6"), 110, QStringLiteral("OC"), 31, 61},
              {QStringLiteral("K"), 291, QStringLiteral("NA"), 5, 8},
              {QStringLiteral("KH6"), 291, QStringLiteral("NA"), 5, 8}});

  EXPECT_EQ(map.rows().size(), 2);
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("KH6ABC")), 110);
  EXPECT_EQ(map.findCallSignContinent(QStringLiteral("KH6ABC")), QStringLiteral("OC"));
  const QStringList warnings = log.linesWithMessage(QStringLiteral("duplicate dxcc prefix"));
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral(" WARN  dxcc      msg=")) &&
              warnings[0].contains(QStringLiteral("call=\"KH6\"")))
      << warnings[0].toStdString();
}

}  // namespace
