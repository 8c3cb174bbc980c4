#include "dxcc/prefix_map.h"

#include <gtest/gtest.h>

#include <QHash>
#include <algorithm>
#include <memory>
#include <utility>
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

TEST(PrefixMap, BuiltInTableResolvesCallsignsAsLoggersReadTheCountryFile) {
  constexpr auto none = std::nullopt;
  for (const Expected& expected : std::vector<Expected>{
           {"W1AW", 291, "NA", 5, 8},      // W1 is no key: W
           {"VE2XYZ", 1, "NA", 5, 4},      // VE2 changes only the ITU zone
           {"VE3XYZ", 1, "NA", 4, 4},      // VE3 is a key of its own
           {"VE8ABC", 1, "NA", 1, 3},      // VE8 overrides both zones
           {"UA9ABC", 15, "AS", 17, 30},   // the digit moves the prefix to Asia
           {"UA9XYZ", 54, "EU", 17, 20},   // UA9X (Komi) is back in Europe
           {"R9ABC", 15, "AS", 17, 30},    //
           {"UA3ABC", 54, "EU", 16, 29},   // UA3 is no key: UA
           {"KL7XX", 6, "NA", 1, 1},       // KL7 is no key: KL
           {"KH6ABC", 110, "OC", 31, 61},  //
           {"KP4ABC", 202, "NA", 8, 11},   //
           {"JA1ABC", 339, "AS", 25, 45},  // JA1 is no key: JA
           {"JD1ABC", 192, "AS", 27, 45},  // island entity under J
           {"4X6TT", 336, "AS", 20, 39},   // digit-letter prefix
           // Keys going on after their digit are reached by the whole callsign.
           {"VP2EAA", 12, "NA", 8, 11},    // Anguilla
           {"VP2MAA", 96, "NA", 8, 11},    // Montserrat
           {"VP2VAA", 65, "NA", 8, 11},    // British Virgin Islands
           {"3DA0RU", 468, "AF", 38, 57},  // Eswatini, not DA0: Germany
           // KG4 is Guantanamo Bay with two letters after the digit only.
           {"KG4AB", 105, "NA", 8, 11},     //
           {"KG4AB/P", 105, "NA", 8, 11},   //
           {"KG4ABC", 291, "NA", 5, 8},     // US fourth call area
           {"KG4W", 291, "NA", 5, 8},       //
           {"KG4W/P", 291, "NA", 5, 8},     //
           {"W1AW/KG4", 105, "NA", 8, 11},  // a designator is no home call
           {"KC4AAA", 13, "SA", 39, 74},    // Antarctica
           {"RI1ANZ", 13, "SA", 39, 69},    //
           // Whole-call keys.
           {"4U1ITU", 117, "EU", 14, 28},  // ITU HQ
           {"4U1UN", 289, "NA", 5, 8},     // United Nations HQ
           {"3D2CR", 489, "OC", 32, 56},   // Conway Reef
           // Portable designators before or after the call.
           {"5B/G3RWF", 215, "AS", 20, 39},   // Cyprus
           {"K1ABC/KH6", 110, "OC", 31, 61},  // Hawaii
           {"KH6/K1ABC", 110, "OC", 31, 61},  //
           {"DL/W1AW", 230, "EU", 14, 28},    //
           {"PA/N8BJQ", 263, "EU", 14, 27},   //
           {"F/ON4UN", 227, "EU", 14, 27},    // one-letter designators
           {"I/G4BJM", 248, "EU", 15, 28},    //
           {"G/DL1ABC", 223, "EU", 14, 27},   //
           {"K/DL1ABC", 291, "NA", 5, 8},     //
           {"F/ON4UN/P", 227, "EU", 14, 27},  //
           {"ON4UN/F", 209, "EU", 14, 27},    // a letter after the call is a marker
           {"VE3ABC/1", 1, "NA", 5, 9},       // call area 1 of Canada
           {"W1AW/P", 291, "NA", 5, 8},       // no designators
           {"W1AW/M", 291, "NA", 5, 8},       //
           {"W1AW/QRP", 291, "NA", 5, 8},     //
           {"G4BJM/AE", 223, "EU", 14, 27},   // licence-class marks
           {"DL1ABC/AG", 230, "EU", 14, 28},  //
           {"G0GDA/70", 223, "EU", 14, 27},   //
           {"W1AW/MM", -1, "", none, none},   // at sea: no entity
           {"W1AW/AM", -1, "", none, none},   // in the air: no entity
           {"DL1ABC/MM", -1, "", none, none},
           {"MM/W1AW/MM", -1, "", none, none},  // Scottish prefix, but at sea
           // MM and AM before the call are prefixes: Scotland and Spain.
           {"MM/DL1ABC", 279, "EU", 14, 27},    //
           {"MM/DL1ABC/P", 279, "EU", 14, 27},  //
           {"MM/W7YAQ", 279, "EU", 14, 27},     //
           {"AM/DL1ABC", 281, "EU", 14, 37},    //
           {"AM/G4BJM/P", 281, "EU", 14, 37},   //
           // Written as typed.
           {"w1aw", 291, "NA", 5, 8},
           {" dl1abc ", 230, "EU", 14, 28},
           {"VE3ABCDEFGHIJKLMNOPQ", 1, "NA", 4, 4},  // 20 characters
           {"K", -1, "", none, none},                // no key
           {"", -1, "", none, none},
           {"/", -1, "", none, none},
           {"Q1ABC", -1, "", none, none},
       }) {
    expectLookup(builtInMap(), expected);
  }
}

// Every entity of the built-in table is reached by a callsign made of one of
// its own keys: a prefix key as a callsign by itself, a whole-call key's call.
TEST(PrefixMap, EveryEntityOfTheBuiltInTableIsReachable) {
  QHash<int, QStringList> keysByEntity;
  for (const PrefixRow& row : builtInMap().rows()) {
    keysByEntity[row.dxccId].append(row.call.startsWith(u'=') ? row.call.mid(1) : row.call);
  }
  ASSERT_GT(keysByEntity.size(), 330);
  QStringList unreachable;
  for (auto entity = keysByEntity.cbegin(); entity != keysByEntity.cend(); ++entity) {
    const QStringList& keys = entity.value();
    const bool reached = std::any_of(keys.cbegin(), keys.cend(), [&](const QString& key) {
      return builtInMap().findCallsignDxccId(key) == entity.key();
    });
    if (!reached) unreachable.append(QString::number(entity.key()));
  }
  EXPECT_EQ(unreachable, QStringList());
}

TEST(PrefixMap, WholeCallKeysWinOverPrefixesAndDesignators) {
  PrefixMap map;
  map.assign({{QStringLiteral("K"), 291, QStringLiteral("NA"), 5, 8},
              {QStringLiteral("KH6"), 110, QStringLiteral("OC"), 31, 61},
              {QStringLiteral("=K1ABC/KH6"), 291, QStringLiteral("NA"), 5, 8},
              {QStringLiteral("=K6XYZ"), 110, QStringLiteral("OC"), 31, 61}});
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("K1ABC/KH6")), 291);
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("K2ABC/KH6")), 110);
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("K6XYZ")), 110);
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("K6XYZ/P")), 110);
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("K6XYZA")), 291);
  // A whole-call key is never a prefix.
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("=K6XYZ")), -1);
}

TEST(PrefixMap, EmptyMapFindsNothing) {
  const PrefixMap map;
  expectLookup(map, {"W1AW", -1, "", std::nullopt, std::nullopt});
  EXPECT_EQ(map.findMatch(QStringLiteral("W1AW")), nullptr);
}

TEST(PrefixMap, AssignReplacesTheWholeMap) {
  PrefixMap map;
  map.assign({{QStringLiteral("K"), 291, QStringLiteral("NA"), 5, 8}});
  // Answers remembered from the old map are forgotten with it.
  EXPECT_EQ(map.findCallsignDxccId(QStringLiteral("K1ABC")), 291);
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

TEST(PrefixMap, AnEntitysPrefixIsItsFirstKeyThatIsNoWholeCallsign) {
  PrefixMap map;
  map.assign({{"=DL0XX", 230, "EU", 14, 28},
              {"DL", 230, "EU", 14, 28},
              {"DA", 230, "EU", 14, 28},
              {"KH6", 110, "OC", 31, 61}});
  EXPECT_EQ(map.entityPrefix(230), QStringLiteral("DL"));
  EXPECT_EQ(map.entityPrefix(110), QStringLiteral("KH6"));
  EXPECT_EQ(map.entityPrefix(291), QString());

  // The built-in table lists each entity's main prefix first.
  for (const auto& [entity, prefix] :
       {std::pair{15, "UA9"}, std::pair{54, "UA"}, std::pair{126, "UA2"}, std::pair{291, "K"},
        std::pair{1, "VE"}, std::pair{339, "JA"}}) {
    EXPECT_EQ(builtInMap().entityPrefix(entity), QString::fromLatin1(prefix)) << entity;
  }
}
