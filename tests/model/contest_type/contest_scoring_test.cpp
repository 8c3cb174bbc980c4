// Points, multipliers and who may work whom, contest by contest, with the
// contests' published examples (high bands, where the rules differ by band).
#include <gtest/gtest.h>

#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"
#include "model/contest_type/logged_qso.h"

namespace {

std::shared_ptr<const ScoreCalculator> rulesOf(const char* contestId, const char* station) {
  return createContestType(ContestRegistry::byId(QString::fromLatin1(contestId)), builtInDxcc(),
                           QString::fromLatin1(station), StationExchangeConfig())
      ->scoreCalculator();
}

struct ScoringCase {
  const char* contestId;
  const char* station;
  const char* caller;
  const char* exchange;
  bool allowed;
  int points;
  QStringList multipliers;
};

constexpr bool kAllowed = true;
constexpr bool kNotAllowed = false;

TEST(ContestScoring, EachContactEarnsTheContestsPointsAndMultipliers) {
  const ScoringCase cases[] = {
      // CQ WPX: 3 between continents, 2 between North American countries, 1
      // within a continent or a country; the prefix by the WPX rules.
      {"CQ-WPX", "DL1ABC", "W1AW", "1", kAllowed, 3, {"W1"}},
      {"CQ-WPX", "DL1ABC", "F5ABC", "1", kAllowed, 1, {"F5"}},
      {"CQ-WPX", "DL1ABC", "DK2XY", "1", kAllowed, 1, {"DK2"}},
      {"CQ-WPX", "W1AW", "VE3ABC", "1", kAllowed, 2, {"VE3"}},
      {"CQ-WPX", "W1AW", "K6ABC", "1", kAllowed, 1, {"K6"}},
      {"CQ-WPX", "DL1ABC", "W1AW/KH6", "1", kAllowed, 3, {"KH6"}},
      {"CQ-WPX", "DL1ABC", "PA/N8BJQ", "1", kAllowed, 1, {"PA0"}},
      {"CQ-WPX", "DL1ABC", "N8BJQ/4", "1", kAllowed, 3, {"N4"}},
      {"CQ-WPX", "DL1ABC", "W1AW/P", "1", kAllowed, 3, {"W1"}},
      {"CQ-WPX", "DL1ABC", "W1AW/QRP", "1", kAllowed, 3, {"W1"}},
      {"CQ-WPX", "DL1ABC", "RAEM", "1", kAllowed, 3, {"RA0"}},  // Asiatic Russia
      {"CQ-WPX", "DL1ABC", "4U1ITU", "1", kAllowed, 1, {"4U1"}},
      {"CQ-WPX", "DL1ABC", "3DA0RU", "1", kAllowed, 3, {"3DA0"}},
      {"CQ-WPX", "DL1ABC", "Q1ABC", "1", kAllowed, 1, {"Q1"}},
      // CQ WW: 0 within the country; zones and countries are multipliers.
      {"CQ-WW-SSB", "W1AW", "K6ABC", "3", kAllowed, 0, {"zone-3", "dxcc-291"}},
      {"CQ-WW-SSB", "W1AW", "VE3ABC", "4", kAllowed, 2, {"zone-4", "dxcc-1"}},
      {"CQ-WW-SSB", "W1AW", "KL7ABC", "1", kAllowed, 2, {"zone-1", "dxcc-6"}},
      {"CQ-WW-SSB", "W1AW", "DL1ABC", "14", kAllowed, 3, {"zone-14", "dxcc-230"}},
      {"CQ-WW-SSB", "DL1ABC", "F5ABC", "14", kAllowed, 1, {"zone-14", "dxcc-227"}},
      {"CQ-WW-SSB", "DL1ABC", "DK2XY", "14", kAllowed, 0, {"zone-14", "dxcc-230"}},
      // CQ WW countries are the DXCC entities and the WAE countries: Italy and
      // Sicily are two countries, as are Turkey and European Turkey.
      {"CQ-WW-SSB", "I2ABC", "IT9ABC", "15", kAllowed, 1, {"zone-15", "wae-IT9"}},
      {"CQ-WW-SSB", "IT9ABC", "IW9XYZ/P", "15", kAllowed, 0, {"zone-15", "wae-IT9"}},
      {"CQ-WW-SSB", "IT9ABC", "I2ABC", "15", kAllowed, 1, {"zone-15", "dxcc-248"}},
      {"CQ-WW-SSB", "DL1ABC", "IH9ABC", "33", kAllowed, 3, {"zone-33", "wae-IG9"}},
      {"CQ-WW-SSB", "DL1ABC", "TA1ABC", "20", kAllowed, 1, {"zone-20", "wae-TA1"}},
      {"CQ-WW-SSB", "TA1ABC", "TA2ABC", "20", kAllowed, 3, {"zone-20", "dxcc-390"}},
      {"CQ-WW-SSB", "GM4ABC", "GM3ZET", "14", kAllowed, 1, {"zone-14", "wae-GM/s"}},
      {"CQ-WW-SSB", "DL1ABC", "JW0BEA", "40", kAllowed, 1, {"zone-40", "wae-JW/b"}},
      {"CQ-WW-SSB", "DL1ABC", "JW5XYZ", "40", kAllowed, 1, {"zone-40", "dxcc-259"}},
      {"CQ-WW-SSB", "OE1ABC", "4U1VIC", "15", kAllowed, 1, {"zone-15", "wae-4U1V"}},
      // A callsign in no country, unknown or at sea, brings its zone only.
      {"CQ-WW-SSB", "DL1ABC", "Q1ABC", "7", kAllowed, 3, {"zone-7"}},
      {"CQ-WW-SSB", "DL1ABC", "DL2ABC/MM", "14", kAllowed, 3, {"zone-14"}},
      // ARRL DX: W/VE works DX only and DX works W/VE only, 3 points; a DX
      // station multiplies states and provinces, a W/VE station entities.
      {"ARRL-DX", "DL1ABC", "W1AW", "MA", kAllowed, 3, {"state-MA"}},
      {"ARRL-DX", "DL1ABC", "VE3ABC", "ON", kAllowed, 3, {"state-ON"}},
      {"ARRL-DX", "DL1ABC", "F5ABC", "100", kNotAllowed, 3, {}},
      {"ARRL-DX", "DL1ABC", "KH6ABC", "100", kNotAllowed, 3, {}},
      {"ARRL-DX", "DL1ABC", "KL7ABC", "100", kNotAllowed, 3, {}},
      {"ARRL-DX", "W1AW", "DL1ABC", "100", kAllowed, 3, {"dxcc-230"}},
      {"ARRL-DX", "W1AW", "KH6ABC", "100", kAllowed, 3, {"dxcc-110"}},
      {"ARRL-DX", "W1AW", "VE3ABC", "ON", kNotAllowed, 3, {"dxcc-1"}},
      {"ARRL-DX", "VE3ABC", "K6ABC", "CA", kNotAllowed, 3, {"dxcc-291"}},
      {"ARRL-DX", "W1AW", "DL1ABC/MM", "100", kAllowed, 3, {}},
      {"ARRL-DX", "DL1ABC", "W1AW", "ma", kAllowed, 3, {"state-MA"}},
      // IARU HF: 1 within one's ITU zone or with an HQ station, 3 within the
      // continent, 5 between continents; ITU zones and HQ stations multiply.
      {"IARU-HF", "DL1ABC", "DK2XY", "28", kAllowed, 1, {"zone-28"}},
      {"IARU-HF", "DL1ABC", "F5ABC", "27", kAllowed, 3, {"zone-27"}},
      {"IARU-HF", "DL1ABC", "W1AW", "8", kAllowed, 5, {"zone-8"}},
      {"IARU-HF", "DL1ABC", "W1AW", "ARRL", kAllowed, 1, {"hq-ARRL"}},
      {"IARU-HF", "DL1ABC", "DA0HQ", "DARC", kAllowed, 1, {"hq-DARC"}},
      {"IARU-HF", "W1AW", "JA1ABC", "45", kAllowed, 5, {"zone-45"}},
      {"IARU-HF", "DL1ABC", "K1ZZ", "AC", kAllowed, 1, {"hq-AC"}},
      {"IARU-HF", "DL1ABC", "OE1ABC", "R1", kAllowed, 1, {"hq-R1"}},
      // JIDX: Japan works DX only and DX works Japan only; a DX station
      // multiplies prefectures, a Japanese one entities and CQ zones.
      {"JIDX-SSB", "DL1ABC", "JA1ABC", "10", kAllowed, 1, {"prefecture-10"}},
      {"JIDX-SSB", "W1AW", "JD1ABC", "48", kAllowed, 1, {"prefecture-48"}},
      {"JIDX-SSB", "DL1ABC", "W1AW", "5", kNotAllowed, 1, {"prefecture-5"}},
      {"JIDX-SSB", "JA1ABC", "DL1ABC", "14", kAllowed, 1, {"dxcc-230", "zone-14"}},
      {"JIDX-SSB", "JA1ABC", "Q1ABC", "7", kAllowed, 1, {"zone-7"}},
      {"JIDX-SSB", "JA1ABC", "JA2XYZ", "18", kNotAllowed, 1, {"dxcc-339", "zone-18"}},
      {"JIDX-SSB", "JA1ABC", "JD1ABC", "48", kNotAllowed, 1, {"dxcc-192", "zone-48"}},
  };
  for (const ScoringCase& c : cases) {
    SCOPED_TRACE(std::string(c.contestId) + " " + c.station + " works " + c.caller);
    const auto rules = rulesOf(c.contestId, c.station);
    const QsoTableData qso =
        loggedQso(1, QString::fromLatin1(c.caller), QString::fromLatin1(c.exchange));
    EXPECT_EQ(rules->allowsContactWith(qso.callsign), c.allowed);
    if (!c.allowed) {
      EXPECT_EQ(rules->calculateScore({qso}), ScoreData{}) << "a contact not allowed counts";
      continue;
    }
    const ContactValue value = rules->valueOf(qso);
    EXPECT_EQ(value.points, c.points);
    EXPECT_EQ(value.multipliers, c.multipliers);
  }
}

// IARU HF's own zone is the one the operator sends, as he set it or as his
// callsign gives it, not the table's zone of his callsign.
TEST(ContestScoring, IaruOwnZoneIsTheZoneTheOperatorSends) {
  const auto rules =
      createContestType(
          ContestRegistry::byId(QStringLiteral("IARU-HF")), builtInDxcc(), QStringLiteral("W1AW"),
          StationExchangeConfig().withValue(QStringLiteral("ituZone"), QStringLiteral("07")))
          ->scoreCalculator();
  EXPECT_EQ(rules->valueOf(loggedQso(1, QStringLiteral("W5ABC"), QStringLiteral("7"))).points, 1);
  EXPECT_EQ(rules->valueOf(loggedQso(1, QStringLiteral("W1XYZ"), QStringLiteral("8"))).points, 3);
  const auto defaulted = rulesOf("IARU-HF", "W1AW");
  EXPECT_EQ(defaulted->valueOf(loggedQso(1, QStringLiteral("W1XYZ"), QStringLiteral("8"))).points,
            1);
}

TEST(ContestScoring, ScoreIsPointsTimesDistinctMultipliersOverCountedContacts) {
  // Operator W1AW in CQ WW. The repeat of K6ABC does not count; Q1ABC is
  // unknown to the table and brings no country. Zones count as logged: DL1ABC
  // sent 14, the operator typed 15, and the log claims zone 15.
  const QList<QsoTableData> qsos = {
      loggedQso(1, QStringLiteral("K6ABC"), QStringLiteral("3")),
      loggedQso(2, QStringLiteral("DL1ABC"), QStringLiteral("15"), QString(), QStringLiteral("14")),
      loggedQso(3, QStringLiteral("VE3ABC"), QStringLiteral("4")),
      loggedQso(4, QStringLiteral("k6abc"), QStringLiteral("9")),
      loggedQso(5, QStringLiteral("Q1ABC"), QStringLiteral("7")),
      loggedQso(6, QStringLiteral("W9XYZ"), QStringLiteral("4")),
  };
  // dxcc-291, -230, -1 and zone-3, -15, -4, -7: 7 multipliers.
  EXPECT_EQ(rulesOf("CQ-WW-SSB", "W1AW")->calculateScore(qsos),
            (ScoreData{5, 7, 7 * (0 + 3 + 2 + 3 + 0), 0 + 3 + 2 + 3 + 0}));
  EXPECT_EQ(rulesOf("CQ-WW-SSB", "W1AW")->calculateScore({}), ScoreData{});

  // CQ WPX, operator in Europe: W1, K1 and DL1 give 3 multipliers, 3 + 3 + 1 points.
  EXPECT_EQ(rulesOf("CQ-WPX", "G4ABC")
                ->calculateScore({loggedQso(1, QStringLiteral("W1AW"), QStringLiteral("1")),
                                  loggedQso(2, QStringLiteral("K1ABC"), QStringLiteral("2")),
                                  loggedQso(3, QStringLiteral("DL1ABC"), QStringLiteral("3"))}),
            (ScoreData{3, 3, 21, 7}));
}

TEST(ContestScoring, ContactsTheRulesDoNotAllowCountForNothing) {
  // A DX station in ARRL DX: only the two W/VE contacts count.
  const QList<QsoTableData> qsos = {
      loggedQso(1, QStringLiteral("W1AW"), QStringLiteral("MA")),
      loggedQso(2, QStringLiteral("F5ABC"), QStringLiteral("100")),
      loggedQso(3, QStringLiteral("VE3ABC"), QStringLiteral("ON")),
      loggedQso(4, QStringLiteral("KH6ABC"), QStringLiteral("100")),
  };
  const auto rules = rulesOf("ARRL-DX", "DL1ABC");
  EXPECT_EQ(rules->calculateScore(qsos), (ScoreData{2, 2, 2 * 6, 6}));
  EXPECT_EQ(rules->calculateVerifiedScore(qsos), (ScoreData{2, 2, 2 * 6, 6}));
  const QList<QsoTableData> counted = rules->countedQsos(qsos);
  ASSERT_EQ(counted.size(), 2);
  EXPECT_EQ(counted[0].id, 1);
  EXPECT_EQ(counted[1].id, 3);
}

}  // namespace
