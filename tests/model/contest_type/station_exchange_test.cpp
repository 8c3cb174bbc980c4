#include "contest_type/station_exchange.h"

#include <gtest/gtest.h>

#include "contest_type/arrl_dx/arrl_dx_exchange_fields.h"
#include "contest_type/contest_registry.h"
#include "contest_type/station_exchange_builder.h"
#include "contest_type/station_exchange_config.h"
#include "contest_type/station_exchange_fields.h"
#include "dxcc/built_in_dxcc.h"

namespace {

StationExchangeConfig configOf(std::initializer_list<std::pair<const char*, const char*>> values) {
  StationExchangeConfig config;
  for (const auto& [fieldId, value] : values) {
    config = config.withValue(QString::fromLatin1(fieldId), QString::fromUtf8(value));
  }
  return config;
}

struct ExchangeCase {
  const char* contestId;
  QString stationCallsign;
  StationExchangeConfig config;
  std::optional<QString> problem;  // what validation reports
  QString built;                   // the exchange built for serial number 1
};

TEST(StationExchange, ValidatesAndBuildsTheOperatorsExchange) {
  const ExchangeCase cases[] = {
      {"CQ-WW-SSB", QStringLiteral("W1AW"), {}, std::nullopt, QStringLiteral("05")},
      {"CQ-WW-SSB", QStringLiteral("W1AW"), configOf({{"cqZone", "14"}}), std::nullopt,
       QStringLiteral("14")},
      {"CQ-WW-SSB", QStringLiteral("W1AW"), configOf({{"cqZone", "005"}}), std::nullopt,
       QStringLiteral("05")},
      {"CQ-WW-SSB", QStringLiteral("Q1ABC"), {}, QStringLiteral("Please set CQ Zone"), QString()},
      {"CQ-WW-SSB", QStringLiteral("W1AW"), configOf({{"cqZone", "41"}}),
       QStringLiteral("CQ Zone must be between 1 and 40"), QStringLiteral("41")},
      {"CQ-WW-SSB", QStringLiteral("W1AW"), configOf({{"cqZone", "0"}}),
       QStringLiteral("CQ Zone must be between 1 and 40"), QStringLiteral("00")},
      {"CQ-WW-SSB", QStringLiteral("W1AW"), configOf({{"cqZone", "abc"}}),
       QStringLiteral("Please enter a valid CQ Zone"), QStringLiteral("abc")},
      {"IARU-HF", QStringLiteral("G4ABC"), {}, std::nullopt, QStringLiteral("27")},
      {"IARU-HF", QStringLiteral("G4ABC"), configOf({{"ituZone", "91"}}),
       QStringLiteral("ITU Zone must be between 1 and 90"), QStringLiteral("91")},
      {"ARRL-DX", QStringLiteral("W1AW"), configOf({{"stateProvince", "ma"}}), std::nullopt,
       QStringLiteral("ma")},
      {"ARRL-DX",
       QStringLiteral("W1AW"),
       {},
       QStringLiteral("Please set State/Province"),
       QString()},
      {"ARRL-DX", QStringLiteral("VE3ABC"), configOf({{"stateProvince", "XX"}}),
       QStringLiteral("Please enter a valid State/Province"), QStringLiteral("XX")},
      {"ARRL-DX", QStringLiteral("DL1ABC"), configOf({{"power", "0100"}}), std::nullopt,
       QStringLiteral("100")},
      {"ARRL-DX", QStringLiteral("DL1ABC"), configOf({{"power", "2000"}}),
       QStringLiteral("Power must be between 1 and 1500"), QStringLiteral("2000")},
      // A value of a field the station's plan no longer has is ignored.
      {"ARRL-DX", QStringLiteral("DL1ABC"), configOf({{"stateProvince", "MA"}}),
       QStringLiteral("Please set Power"), QString()},
      {"JIDX-SSB", QStringLiteral("JA1ABC"), configOf({{"prefecture", "09"}}),
       QStringLiteral("Prefecture must be between 10 and 17"), QStringLiteral("09")},
      {"JIDX-SSB", QStringLiteral("JA1ABC"), configOf({{"prefecture", "12"}}), std::nullopt,
       QStringLiteral("12")},
      {"JIDX-SSB",
       QStringLiteral("JA1ABC"),
       {},
       QStringLiteral("Please set Prefecture"),
       QString()},
      {"JIDX-SSB", QStringLiteral("DL1ABC"), {}, std::nullopt, QStringLiteral("14")},
      {"CQ-WPX", QString(), configOf({{"cqZone", "abc"}}), std::nullopt, QStringLiteral("001")},
  };
  for (const ExchangeCase& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                     .arg(QLatin1String(c.contestId), c.stationCallsign, c.config.toJsonText())
                     .toStdString());
    const MyExchangePlan plan = ContestRegistry::byId(QLatin1String(c.contestId))
                                    .myExchangePlan(builtInDxcc(), c.stationCallsign);
    EXPECT_EQ(validateStationExchange(c.config, builtInDxcc(), plan, c.stationCallsign), c.problem);
    const StationExchangeBuilder builder(plan, c.config, c.stationCallsign, builtInDxcc(), 2);
    EXPECT_EQ(builder.buildMyExchange(1), c.built);
  }
}

TEST(StationExchange, ReportsOnlyTheFirstProblemInPlanOrder) {
  MyExchangePlan plan;
  plan.fields = {powerField(), cqZoneField()};
  EXPECT_EQ(validateStationExchange(configOf({{"power", "9999"}}), builtInDxcc(), plan,
                                    QStringLiteral("Q1ABC")),
            QStringLiteral("Power must be between 1 and 1500"));
  EXPECT_EQ(validateStationExchange(configOf({{"power", "100"}}), builtInDxcc(), plan,
                                    QStringLiteral("Q1ABC")),
            QStringLiteral("Please set CQ Zone"));

  const StationExchangeBuilder builder(plan, configOf({{"power", "100"}, {"cqZone", "5"}}),
                                       QStringLiteral("Q1ABC"), builtInDxcc(), 0);
  EXPECT_EQ(builder.buildMyExchange(1), QStringLiteral("100 05"));
}

TEST(StationExchange, ResolvesTheStoredValueElseTheCallsignsDefault) {
  const StationExchangeField field = cqZoneField();
  const QString station = QStringLiteral("W1AW");
  const StationExchangeConfig stored = configOf({{"cqZone", "14"}});
  EXPECT_EQ(resolveExchangeValue(field, stored, station, builtInDxcc()), QStringLiteral("14"));
  const StationExchangeConfig cleared =
      stored.withValue(QStringLiteral("cqZone"), QStringLiteral(" "));
  EXPECT_EQ(resolveExchangeValue(field, cleared, station, builtInDxcc()), QStringLiteral("5"));
  // A blank value that reached the store by hand counts as none.
  const StationExchangeConfig blank =
      StationExchangeConfig::fromJsonText(QStringLiteral(R"({"values":{"cqZone":"  "}})"));
  EXPECT_EQ(resolveExchangeValue(field, blank, station, builtInDxcc()), QStringLiteral("5"));
  EXPECT_EQ(resolveExchangeValue(ituZoneField(), blank, station, builtInDxcc()),
            QStringLiteral("8"));
  EXPECT_EQ(resolveExchangeValue(powerField(), blank, station, builtInDxcc()), std::nullopt);
  EXPECT_EQ(resolveExchangeValue(field, {}, QStringLiteral("Q1ABC"), builtInDxcc()), std::nullopt);
}

TEST(StationExchange, BuildsSerialNumbersToTheirWidth) {
  const StationExchangeBuilder builder(serialNumberPlan(), {}, QString(), builtInDxcc(), 3);
  EXPECT_EQ(builder.buildMyExchange(1), QStringLiteral("001"));
  EXPECT_EQ(builder.buildMyExchange(7), QStringLiteral("007"));
  EXPECT_EQ(builder.buildMyExchange(1000), QStringLiteral("1000"));
  EXPECT_EQ(builder.buildMyExchange(1234), QStringLiteral("1234"));
}

TEST(FormatExchangeNumber, DropsLeadingZerosAndPadsToWidth) {
  const struct {
    QString value;
    int width;
    QString expected;
  } cases[] = {
      {QStringLiteral("000"), 2, QStringLiteral("00")},
      {QStringLiteral(" 7 "), 0, QStringLiteral("7")},
      {QStringLiteral("5"), 2, QStringLiteral("05")},
      {QStringLiteral("005"), 2, QStringLiteral("05")},
      {QStringLiteral("0100"), 0, QStringLiteral("100")},
      {QStringLiteral("1234"), 3, QStringLiteral("1234")},
      {QStringLiteral("0"), 0, QStringLiteral("0")},
      {QStringLiteral("A"), 2, QStringLiteral("0A")},
      {QStringLiteral(""), 3, QStringLiteral("")},
      {QStringLiteral("  "), 3, QStringLiteral("")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatExchangeNumber(c.value, c.width), c.expected)
        << '"' << c.value.toStdString() << "\" width " << c.width;
  }
}

TEST(FormatExchangeForAudio, PadsAllDigitExchangesToTheSpeechWidth) {
  const StationExchangeBuilder width2(serialNumberPlan(), {}, QString(), builtInDxcc(), 2);
  const StationExchangeBuilder width0(serialNumberPlan(), {}, QString(), builtInDxcc(), 0);
  const struct {
    const StationExchangeBuilder& builder;
    QString exchange;
    QString expected;
  } cases[] = {
      {width2, QStringLiteral("5"), QStringLiteral("05")},
      {width2, QStringLiteral("14"), QStringLiteral("14")},
      {width2, QStringLiteral(" 005 "), QStringLiteral("05")},
      {width2, QStringLiteral("MA"), QStringLiteral("MA")},
      {width2, QStringLiteral("5A"), QStringLiteral("5A")},
      {width2, QStringLiteral(" 0A "), QStringLiteral("0A")},
      {width2, QStringLiteral(""), QStringLiteral("")},
      {width0, QStringLiteral("0100"), QStringLiteral("100")},
      {width0, QStringLiteral("5"), QStringLiteral("5")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.builder.formatExchangeForAudio(c.exchange), c.expected)
        << '"' << c.exchange.toStdString() << '"';
  }
}

}  // namespace
