#include "contest_type/jidx/jidx_received_exchange.h"

#include <gtest/gtest.h>

#include "contest_type/jidx/jidx_prefectures.h"
#include "model/contest_type/received_exchange_cases.h"

namespace {

TEST(JidxReceivedExchange, GivesTheExchangeOfTheCallersPlaceWithTheSpecifiedDraws) {
  const GeneratorCase cases[] = {
      {"jidx", receivedJidx, QStringLiteral("JA1ABC"), 8, numbers(10, 17)},
      {"jidx", receivedJidx, QStringLiteral("JA8ABC"), 1, {QStringLiteral("1")}},
      // JD1 callers send their island group's number, by the entity of the call.
      {"jidx", receivedJidx, QStringLiteral("JD1ABC"), 1, {QStringLiteral("48")}},
      {"jidx", receivedJidx, QStringLiteral("JL1WFD/JD1"), 1, {QStringLiteral("48")}},
      {"jidx", receivedJidx, QStringLiteral("JD1BCK"), 1, {QStringLiteral("50")}},
      {"jidx", receivedJidx, QStringLiteral("DL1ABC"), 0, {QStringLiteral("14")}},
      {"jidx", receivedJidx, QStringLiteral("7K1ABC"), 8, numbers(10, 17)},
      {"jidx", receivedJidx, QStringLiteral("7L3ABC"), 8, numbers(10, 17)},
      {"jidx", receivedJidx, QStringLiteral("8N2ABC"), 4, numbers(18, 21)},
      {"jidx", receivedJidx, QStringLiteral("W9XYZ"), 0, {QStringLiteral("4")}},
  };
  expectGeneratedExchanges(cases);
}

TEST(JidxPrefecturesFor, ListsThePrefecturesOfTheCallArea) {
  const struct {
    QString callsign;
    QList<int> expected;
  } cases[] = {
      {QStringLiteral("JA1ABC"), {10, 11, 12, 13, 14, 15, 16, 17}},
      {QStringLiteral("ja0abc"), {8, 9}},
      {QStringLiteral("7K1ABC"), {10, 11, 12, 13, 14, 15, 16, 17}},
      {QStringLiteral("7N4XYZ"), {10, 11, 12, 13, 14, 15, 16, 17}},
      {QStringLiteral("7M3ABC"), {10, 11, 12, 13, 14, 15, 16, 17}},
      {QStringLiteral("7J7ABC"), {2, 3, 4, 5, 6, 7}},
      {QStringLiteral("8J3A"), {22, 23, 24, 25, 26, 27}},
      {QStringLiteral("8N2ABC"), {18, 19, 20, 21}},
      {QStringLiteral("JA1ABC/7"), {2, 3, 4, 5, 6, 7}},
      {QStringLiteral("JH9XYZ"), {28, 29, 30}},
      {QStringLiteral("JA8XYZ"), {1}},
      {QStringLiteral("JD1ABC"), {48, 49, 50}},
      {QStringLiteral("jd1abc"), {48, 49, 50}},
      {QStringLiteral("JL1WFD/JD1"), {48, 49, 50}},
      {QStringLiteral("JD1BNN/3"), {22, 23, 24, 25, 26, 27}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(jidxPrefecturesFor(c.callsign), c.expected) << c.callsign.toStdString();
  }
  QList<int> all;
  for (int n = 1; n <= 50; ++n) {
    all.append(n);
  }
  EXPECT_EQ(jidxPrefecturesFor(QStringLiteral("JAABC")), all);
}

TEST(EntitySets, NameJapan) {
  for (const int entity : {339, 192, 177}) {
    EXPECT_TRUE(isJapanDxcc(entity)) << entity;
  }
  for (const int entity : {291, 1, -1, 0}) {
    EXPECT_FALSE(isJapanDxcc(entity)) << entity;
  }
}

}  // namespace
