#include "contest_type/arrl_section/arrl_sections.h"

#include <gtest/gtest.h>

#include <QSet>

#include "contest_type/arrl_section/arrl_section_field.h"
#include "dxcc/built_in_dxcc.h"
#include "model/contest_type/received_exchange_cases.h"

namespace {

TEST(ArrlSections, ListsTheEightyFiveSectionsOnce) {
  const QStringList& all = arrlSections();
  EXPECT_EQ(all.size(), 85);
  EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
  for (const char* accepted : {"WTX", " ema ", "PAC", "GH", "TER", "PE"}) {
    EXPECT_TRUE(isValidArrlSection(QString::fromLatin1(accepted))) << accepted;
  }
  for (const char* rejected : {"TX", "DX", "ON", "", "W TX"}) {
    EXPECT_FALSE(isValidArrlSection(QString::fromLatin1(rejected))) << rejected;
  }
}

TEST(ArrlSections, AreThoseOfTheCallAreaTheStationIsIn) {
  const struct {
    const char* callsign;
    QStringList sections;
  } cases[] = {
      {"K5ABC", words("AR LA MS NM NTX OK STX WTX")},
      {"W1AW", words("CT EMA ME NH RI VT WMA")},
      {"N6XI", words("EB LAX ORG SB SCV SDG SF SJV SV")},
      {"KI6Y/7", words("AZ EWA ID MT NV OR UT WWA WY")},
      {"W6/DL1ABC", words("EB LAX ORG SB SCV SDG SF SJV SV")},
      {"VE3EJ", words("GH ONE ONN ONS")},
      {"VA7ABC", words("BC")},
      {"VE8ABC", words("TER")},
      {"VY1AB", words("TER")},
      {"VY2AB", words("PE")},
      {"VO1AA", words("NL")},
      {"VO2AA", words("NL")},
      {"VE3ABC/1", words("NS")},
      {"KL7RA", words("AK")},
      {"KH6LC", words("PAC")},
      {"KH2A", words("PAC")},
      {"KP4AA", words("PR")},
      {"KP2A", words("VI")},
      {"DL1ABC", {}},
      {"XE1ABC", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(arrlSectionsOf(QString::fromLatin1(c.callsign), builtInDxcc()), c.sections)
        << c.callsign;
    const std::optional<QString> told =
        arrlSectionFromCallsign(QString::fromLatin1(c.callsign), builtInDxcc());
    EXPECT_EQ(told, c.sections.size() == 1 ? std::optional(c.sections.first()) : std::nullopt)
        << c.callsign;
  }
}

TEST(ArrlSectionField, DefaultsWhereTheCallsignTellsAndOffersDxOnlyWhereAsked) {
  const StationExchangeField manitoba = arrlSectionField(builtInDxcc(), "VE4ABC", false);
  ASSERT_TRUE(manitoba.defaultValue);
  EXPECT_EQ(manitoba.defaultValue("VE4ABC", builtInDxcc()), QStringLiteral("MB"));
  EXPECT_FALSE(manitoba.hint) << "the column says Default from callsign";

  const StationExchangeField texas = arrlSectionField(builtInDxcc(), "K5ABC", false);
  EXPECT_FALSE(texas.defaultValue);
  EXPECT_TRUE(texas.hint);
  EXPECT_FALSE(texas.validator(QStringLiteral("DX")));

  const StationExchangeField abroad = arrlSectionField(builtInDxcc(), "DL1ABC", true);
  ASSERT_TRUE(abroad.defaultValue);
  EXPECT_EQ(abroad.defaultValue("DL1ABC", builtInDxcc()), QStringLiteral("DX"));
  EXPECT_TRUE(abroad.validator(QStringLiteral("dx")));
  EXPECT_TRUE(abroad.validator(QStringLiteral("WTX")));
  EXPECT_FALSE(abroad.validator(QStringLiteral("TX")));
}

}  // namespace
