#include "contest_type/contest_registry.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "dxcc/built_in_dxcc.h"

namespace {

TEST(ContestRegistry, HoldsTheContestsInOrder) {
  QStringList rows;
  for (const ContestDefinition* definition : ContestRegistry::definitions()) {
    rows.append(definition->id() + u'|' + definition->name() + u'|' + definition->exchangeLabel());
  }
  EXPECT_EQ(rows,
            QStringList({
                QStringLiteral("CQ-WPX|CQ WPX|59 #"),
                QStringLiteral("CQ-WW-SSB|CQ WW|59 Zone"),
                QStringLiteral("ARRL-DX|ARRL DX|59 State/Province (W/VE) / 59 Power (DX)"),
                QStringLiteral("IARU-HF|IARU HF|59 ITU Zone"),
                QStringLiteral("JIDX-SSB|JIDX|59 Prefecture / CQ Zone"),
                QStringLiteral("ARRL-SS-SSB|ARRL Sweepstakes|# Prec Call Check Section"),
                QStringLiteral("ARRL-FD|ARRL Field Day|Class Section"),
                QStringLiteral("NAQP-SSB|NAQP|Name, State/Province (NA)"),
                QStringLiteral("ARRL-10|ARRL 10 Meter|59 State/Province (W/VE/XE) / 59 # (DX)"),
                QStringLiteral("CQ-160-SSB|CQ 160|59 State/Province (W/VE) / 59 Prefix (DX)"),
                QStringLiteral("RDXC|Russian DX|59 Oblast (Russia) / 59 # (others)"),
                QStringLiteral("AA-SSB|All Asian|59 Age"),
            }));
}

TEST(ContestRegistry, ByIdMatchesExactlyAndFallsBackToCqWpx) {
  for (const ContestDefinition* definition : ContestRegistry::definitions()) {
    EXPECT_EQ(&ContestRegistry::byId(definition->id()), definition);
  }
  for (const char* unknown : {"cq-ww-ssb", "", "CQ-WW", "CQ-WW-SSB "}) {
    EXPECT_EQ(ContestRegistry::byId(QString::fromLatin1(unknown)).id(), QStringLiteral("CQ-WPX"))
        << unknown;
  }
}

struct PlanCase {
  const char* contestId;
  QString stationCallsign;
  QString fieldId;  // empty for the serial-number plan
  std::optional<qint64> min;
  std::optional<qint64> max;
};

TEST(ContestDefinition, PlansTheOperatorsExchangeForWhereTheStationIs) {
  const PlanCase cases[] = {
      {"CQ-WPX", QStringLiteral("W1AW"), QString(), std::nullopt, std::nullopt},
      {"CQ-WW-SSB", QStringLiteral("W1AW"), QStringLiteral("cqZone"), 1, 40},
      {"IARU-HF", QStringLiteral("DL1ABC"), QStringLiteral("ituZone"), 1, 90},
      {"ARRL-DX", QStringLiteral("W1AW"), QStringLiteral("stateProvince"), std::nullopt,
       std::nullopt},
      {"ARRL-DX", QStringLiteral("VE3ABC"), QStringLiteral("stateProvince"), std::nullopt,
       std::nullopt},
      {"ARRL-DX", QStringLiteral("KL7XX"), QStringLiteral("power"), 1, 1500},
      {"ARRL-DX", QStringLiteral("KH6XX"), QStringLiteral("power"), 1, 1500},
      {"ARRL-DX", QStringLiteral("DL1ABC"), QStringLiteral("power"), 1, 1500},
      {"JIDX-SSB", QStringLiteral("JD1ABC"), QStringLiteral("prefecture"), 48, 50},
      {"JIDX-SSB", QStringLiteral("JA8XYZ"), QStringLiteral("prefecture"), 1, 1},
      {"JIDX-SSB", QStringLiteral("JA1ABC"), QStringLiteral("prefecture"), 10, 17},
      {"JIDX-SSB", QStringLiteral("DL1ABC"), QStringLiteral("cqZone"), 1, 40},
      {"JIDX-SSB", QStringLiteral("Q1ABC"), QStringLiteral("cqZone"), 1, 40},
      {"CQ-160-SSB", QStringLiteral("W1AW"), QStringLiteral("stateProvince"), std::nullopt,
       std::nullopt},
      {"CQ-160-SSB", QStringLiteral("KH6XX"), QStringLiteral("dxPrefix"), std::nullopt,
       std::nullopt},
      {"RDXC", QStringLiteral("DL1ABC"), QString(), std::nullopt, std::nullopt},
      {"RDXC", QStringLiteral("UA9ABC"), QStringLiteral("oblast"), std::nullopt, std::nullopt},
      {"AA-SSB", QStringLiteral("JA1ABC"), QStringLiteral("age"), 0, 99},
      {"AA-SSB", QStringLiteral("DL1ABC"), QStringLiteral("age"), 0, 99},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("%1 %2").arg(QLatin1String(c.contestId), c.stationCallsign).toStdString());
    const MyExchangePlan plan = ContestRegistry::byId(QString::fromLatin1(c.contestId))
                                    .myExchangePlan(builtInDxcc(), c.stationCallsign);
    EXPECT_EQ(plan.serialNumberWidth, 3);
    EXPECT_EQ(plan.serialNumber, c.fieldId.isEmpty());
    if (c.fieldId.isEmpty()) {
      EXPECT_TRUE(plan.fields.isEmpty());
      continue;
    }
    ASSERT_EQ(plan.fields.size(), 1);
    EXPECT_EQ(plan.fields[0].id, c.fieldId);
    EXPECT_EQ(plan.fields[0].min, c.min);
    EXPECT_EQ(plan.fields[0].max, c.max);
  }
}

TEST(ContestDefinition, FieldsCarryTheirLabelsHintsAndWidths) {
  const struct {
    const char* contestId;
    QString stationCallsign;
    QString label;
    bool numeric;
    int padWidth;
    std::optional<QString> hint;
  } cases[] = {
      {"CQ-WW-SSB", QStringLiteral("W1AW"), QStringLiteral("CQ Zone"), true, 2, std::nullopt},
      {"IARU-HF", QStringLiteral("W1AW"), QStringLiteral("ITU Zone"), true, 2, std::nullopt},
      {"ARRL-DX", QStringLiteral("W1AW"), QStringLiteral("State/Province"), false, 0,
       QStringLiteral("Two-letter state or province code")},
      {"ARRL-DX", QStringLiteral("DL1ABC"), QStringLiteral("Power"), true, 0,
       QStringLiteral("Transmitter output in watts")},
      {"JIDX-SSB", QStringLiteral("JA1ABC"), QStringLiteral("Prefecture"), true, 2,
       QStringLiteral("Prefecture number for your call area")},
      {"CQ-160-SSB", QStringLiteral("DL1ABC"), QStringLiteral("Prefix"), false, 0, std::nullopt},
      {"RDXC", QStringLiteral("UA3ABC"), QStringLiteral("Oblast"), false, 0, std::nullopt},
      {"AA-SSB", QStringLiteral("JA1ABC"), QStringLiteral("Age"), true, 2,
       QStringLiteral("Your age, or 00 if you would rather not say")},
  };
  for (const auto& c : cases) {
    const StationExchangeField field = ContestRegistry::byId(QString::fromLatin1(c.contestId))
                                           .myExchangePlan(builtInDxcc(), c.stationCallsign)
                                           .fields.value(0);
    EXPECT_EQ(field.label, c.label);
    EXPECT_EQ(field.numeric, c.numeric) << c.label.toStdString();
    EXPECT_EQ(field.padWidth, c.padWidth) << c.label.toStdString();
    EXPECT_EQ(field.hint, c.hint) << c.label.toStdString();
  }
}

}  // namespace
