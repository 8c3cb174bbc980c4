#include "contest_type/station_exchange_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(StationExchangeConfig, KeepsOnlyTextMembersOfValues) {
  const StationExchangeConfig config = StationExchangeConfig::fromJsonText(QStringLiteral(
      R"({"values":{"cqZone":"5","power":100,"x":null,"list":["MA"],"stateProvince":"MA"},"other":1})"));
  EXPECT_EQ(config.values(),
            (QMap<QString, QString>{{QStringLiteral("cqZone"), QStringLiteral("5")},
                                    {QStringLiteral("stateProvince"), QStringLiteral("MA")}}));
  EXPECT_EQ(config.value(QStringLiteral("cqZone")), QStringLiteral("5"));
  EXPECT_EQ(config.value(QStringLiteral("power")), std::nullopt);
}

TEST(StationExchangeConfig, UnreadableStoredTextIsEmpty) {
  for (const char* text :
       {"", "not json", "{\"values\":", R"({"values":["5"]})", R"({"values":"5"})",
        R"({"other":{"cqZone":"5"}})", R"(["values"])", "null"}) {
    EXPECT_EQ(StationExchangeConfig::fromJsonText(QString::fromUtf8(text)), StationExchangeConfig())
        << text;
  }
}

TEST(StationExchangeConfig, WithValueTrimsAndRemovesBlankValuesLeavingTheReceiverAlone) {
  const StationExchangeConfig original =
      StationExchangeConfig().withValue(QStringLiteral("cqZone"), QStringLiteral(" 14 "));
  EXPECT_EQ(original.value(QStringLiteral("cqZone")), QStringLiteral("14"));

  const StationExchangeConfig cleared =
      original.withValue(QStringLiteral("cqZone"), QStringLiteral("  "));
  EXPECT_EQ(cleared.value(QStringLiteral("cqZone")), std::nullopt);
  EXPECT_TRUE(cleared.values().isEmpty());
  EXPECT_EQ(original.value(QStringLiteral("cqZone")), QStringLiteral("14"));
}

TEST(StationExchangeConfig, StoredTextIsTheCompactJsonOfValues) {
  EXPECT_EQ(StationExchangeConfig().toJsonText(), QStringLiteral(R"({"values":{}})"));
  const StationExchangeConfig config =
      StationExchangeConfig().withValue(QStringLiteral("cqZone"), QStringLiteral("5"));
  EXPECT_EQ(config.toJsonText(), QStringLiteral(R"({"values":{"cqZone":"5"}})"));
  EXPECT_EQ(StationExchangeConfig::fromJson(config.toJson()), config);

  const StationExchangeConfig unicode =
      config.withValue(QStringLiteral("power"), QStringLiteral("Ünïcode \"quoted\""));
  EXPECT_EQ(StationExchangeConfig::fromJsonText(unicode.toJsonText()), unicode);
}

}  // namespace
