#include "contest_type/received_exchange.h"

#include <gtest/gtest.h>

#include "contest_type/station_exchange.h"
#include "dxcc/built_in_dxcc.h"
#include "dxcc/dxcc_manager.h"
#include "random/session_random.h"

namespace {

QStringList words(const char* text) {
  return QString::fromLatin1(text).split(u' ');
}

QStringList numbers(int first, int last) {
  QStringList result;
  for (int n = first; n <= last; ++n) {
    result.append(QString::number(n));
  }
  return result;
}

struct GeneratorCase {
  const char* generatorName;
  ReceivedExchangeGenerator generator;
  QString callsign;
  // The bound of the one draw expected from the exchange stream; 0 for none.
  int drawMax;
  // Without a draw, the one possible exchange; with one, the exchange for each
  // value drawn (1 ... drawMax), in order.
  QStringList outcomes;
};

// Runs each case over several seeds next to a twin stream that makes exactly
// the expected draw: the exchange must be the outcome of the twin's draw, and
// both streams must be in step afterwards.
TEST(ReceivedExchange, GivesTheExchangeOfTheCallersPlaceWithTheSpecifiedDraws) {
  const GeneratorCase cases[] = {
      {"cq zone", receivedCqZone, QStringLiteral("K6ABC"), 0, {QStringLiteral("3")}},
      {"cq zone", receivedCqZone, QStringLiteral("W9XYZ"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("K8ABC"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("N0AB"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("W5ABC"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("W7ABC"), 0, {QStringLiteral("3")}},
      {"cq zone", receivedCqZone, QStringLiteral("W4ABC"), 0, {QStringLiteral("5")}},
      {"cq zone", receivedCqZone, QStringLiteral("w9xyz"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("VE3ABC"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("VE7ABC"), 0, {QStringLiteral("3")}},
      {"cq zone", receivedCqZone, QStringLiteral("UA0ABC"), 0, {QStringLiteral("18")}},
      {"cq zone", receivedCqZone, QStringLiteral("DL1ABC"), 0, {QStringLiteral("14")}},
      {"cq zone", receivedCqZone, QStringLiteral("Q1ABC"), 40, numbers(1, 40)},
      // A digit after the call, or a designator, moves the caller to its call area.
      {"cq zone", receivedCqZone, QStringLiteral("WA1AW/0"), 0, {QStringLiteral("4")}},
      {"cq zone", receivedCqZone, QStringLiteral("K6ABC/1"), 0, {QStringLiteral("5")}},
      {"cq zone", receivedCqZone, QStringLiteral("DL1ABC/W6"), 0, {QStringLiteral("3")}},
      // A digit of another script is no call area: the part names no country.
      {"cq zone", receivedCqZone, QStringLiteral("K6ABC/\u0663"), 40, numbers(1, 40)},
      {"cq zone", receivedCqZone, QStringLiteral("KG4ABC"), 0, {QStringLiteral("5")}},
      {"cq zone", receivedCqZone, QStringLiteral("KG4AB"), 0, {QStringLiteral("8")}},
      {"cq zone", receivedCqZone, QStringLiteral("F/ON4UN"), 0, {QStringLiteral("14")}},
      {"itu zone", receivedItuZone, QStringLiteral("K6ABC"), 0, {QStringLiteral("6")}},
      {"itu zone", receivedItuZone, QStringLiteral("W1XYZ"), 0, {QStringLiteral("8")}},
      {"itu zone", receivedItuZone, QStringLiteral("W9ABC"), 0, {QStringLiteral("8")}},
      {"itu zone", receivedItuZone, QStringLiteral("W9XYZ"), 0, {QStringLiteral("8")}},
      {"itu zone", receivedItuZone, QStringLiteral("G4ABC"), 0, {QStringLiteral("27")}},
      {"itu zone", receivedItuZone, QStringLiteral("Q1ABC"), 90, numbers(1, 90)},
      {"itu zone", receivedItuZone, QStringLiteral("WA1AW/0"), 0, {QStringLiteral("7")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("W6XYZ"), 1, {QStringLiteral("CA")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("W1AW"), 6, words("CT ME MA NH RI VT")},
      {"arrl dx", receivedArrlDx, QStringLiteral("VO1AA"), 0, {QStringLiteral("NF")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VO2AA"), 0, {QStringLiteral("LB")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VY1AB"), 0, {QStringLiteral("YT")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VY2AB"), 0, {QStringLiteral("PE")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VY0AB"), 0, {QStringLiteral("NU")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE3ABC"), 1, {QStringLiteral("ON")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE1ABC"), 1, {QStringLiteral("NS")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VA1ABC"), 1, {QStringLiteral("NS")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE8ABC"), 1, {QStringLiteral("NT")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE9ABC"), 1, {QStringLiteral("NB")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("VE3ABC/1"), 1, {QStringLiteral("NS")}},
      {"arrl dx", receivedArrlDx, QStringLiteral("KI6Y/7"), 8, words("AZ ID MT NV OR UT WA WY")},
      {"arrl dx", receivedArrlDx, QStringLiteral("WA1AW/0"), 8, words("CO IA KS MN MO ND NE SD")},
      {"arrl dx", receivedArrlDx, QStringLiteral("KG4ABC"), 8, words("AL FL GA KY NC SC TN VA")},
      {"arrl dx", receivedArrlDx, QStringLiteral("KG4W"), 8, words("AL FL GA KY NC SC TN VA")},
      {"arrl dx", receivedArrlDx, QStringLiteral("KG4AB"), 6, words("100 200 400 500 1000 1500")},
      {"arrl dx", receivedArrlDx, QStringLiteral("DL1ABC"), 6, words("100 200 400 500 1000 1500")},
      {"arrl dx", receivedArrlDx, QStringLiteral("KH6XX"), 6, words("100 200 400 500 1000 1500")},
      {"arrl dx", receivedArrlDx, QStringLiteral("Q1ABC"), 6, words("100 200 400 500 1000 1500")},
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
  for (const GeneratorCase& c : cases) {
    for (const qint64 seed : {1, 7, 42, 1234, 99999}) {
      SCOPED_TRACE(QStringLiteral("%1 %2 seed %3")
                       .arg(QLatin1String(c.generatorName), c.callsign)
                       .arg(seed)
                       .toStdString());
      SessionRandom random(seed);
      SessionRandom twin(seed);
      const QString exchange = c.generator(random, c.callsign, builtInDxcc());
      const int drawn = c.drawMax > 0 ? twin.nextExchange(c.drawMax) : 1;
      EXPECT_EQ(exchange, c.outcomes.value(drawn - 1));
      EXPECT_EQ(random.nextExchange(1 << 30), twin.nextExchange(1 << 30))
          << "the generator made other draws than expected";
    }
  }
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

TEST(ArrlStateProvince, AcceptsTheListedCodesInAnyCaseAndWithBlanks) {
  EXPECT_EQ(arrlStateProvinceCodes().size(), 63);
  EXPECT_EQ(arrlStateProvinceCodes().first(), QStringLiteral("AL"));
  EXPECT_EQ(arrlStateProvinceCodes()[49], QStringLiteral("AB"));
  for (const char* accepted : {" ma ", "Qc", "DC", "yt", "LB"}) {
    EXPECT_TRUE(isValidArrlStateProvince(QString::fromLatin1(accepted))) << accepted;
  }
  for (const char* rejected : {"AK", "HI", "", " ", "M A", "MAS"}) {
    EXPECT_FALSE(isValidArrlStateProvince(QString::fromLatin1(rejected))) << rejected;
  }
}

TEST(EntitySets, NameWveAndJapan) {
  for (const int entity : {291, 1}) {
    EXPECT_TRUE(isWveDxcc(entity)) << entity;
  }
  for (const int entity : {6, 110, 339, -1, 0}) {
    EXPECT_FALSE(isWveDxcc(entity)) << entity;
  }
  for (const int entity : {339, 192, 177}) {
    EXPECT_TRUE(isJapanDxcc(entity)) << entity;
  }
  for (const int entity : {291, 1, -1, 0}) {
    EXPECT_FALSE(isJapanDxcc(entity)) << entity;
  }
}

}  // namespace
