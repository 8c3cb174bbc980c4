#include "training/session_review.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/virtual_scheduler.h"
#include "contest_type/contest_registry.h"
#include "contest_type/contest_type.h"
#include "contest_type/station_exchange_config.h"
#include "dxcc/built_in_dxcc.h"

namespace {

using namespace std::chrono;

// 2025-01-31T14:05:09.123Z.
const UtcTime kStart =
    UtcTime(sys_days(year(2025) / January / 31) + hours(14) + minutes(5) + milliseconds(9123));

TrainingRunMetadata metadata(UtcTime startedAt = kStart) {
  return TrainingRunMetadata("5f0c7e0a-3b9d-4c57-9a62-0d8f3e1b7c44", "CQ-WPX", "CQ WPX", "run",
                             "standard", 42, 7, "", startedAt);
}

TrainingRunReview review(UtcTime endedAt = kStart + minutes(30) + microseconds(456)) {
  return TrainingRunReview(metadata(), endedAt, 20, 17, 2, 3, 1234, 4, "duration_elapsed", 1100);
}

// The rules of an ARRL DX run of a station outside W/VE: only W/VE stations
// count, 3 points each, states and provinces as multipliers.
std::shared_ptr<const ScoreCalculator> dxStationInArrlDx() {
  return ContestRegistry::byId("ARRL-DX")
      .createContestType(builtInDxcc(), "DL1ABC", StationExchangeConfig())
      ->scoreCalculator();
}

QsoTableData row(qint64 id, const QString& callsign, const QString& callsignCorrect,
                 const QString& exchange = "001", const QString& exchangeCorrect = "001") {
  return QsoTableData{id,       id * 10,         "run-a",  "N0CALL",
                      callsign, callsignCorrect, exchange, exchangeCorrect};
}

struct CountCase {
  const char* name;
  QList<QsoTableData> rows;
  qint64 qsoCount;
  qint64 duplicateCount;
  qint64 correctCount;
  qint64 callsignErrors;
  qint64 exchangeErrors;
};

class ReviewCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(ReviewCounts, CountOnlyTheFirstContactPerCallsign) {
  const CountCase& c = GetParam();
  VirtualScheduler clock;
  const TrainingRunReview result =
      TrainingRunReview::fromQsos("stopped", metadata(), c.rows, *dxStationInArrlDx(), clock);
  EXPECT_EQ(result.qsoCount(), c.qsoCount);
  EXPECT_EQ(result.duplicateCount(), c.duplicateCount);
  EXPECT_EQ(result.correctCount(), c.correctCount);
  EXPECT_EQ(result.callsignErrors(), c.callsignErrors);
  EXPECT_EQ(result.exchangeErrors(), c.exchangeErrors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewCounts,
    ::testing::Values(
        CountCase{"NoRows", {}, 0, 0, 0, 0, 0},
        CountCase{"RepeatedCallsign",
                  {row(1, "K1ABC", "K1ABC"), row(2, "W1AW", "W1AW"), row(3, "K1ABC", "K1ABC")},
                  2,
                  1,
                  2,
                  0,
                  0},
        CountCase{"BothWrongCountsInBothErrors",
                  {row(1, "K1ABD", "K1ABC", "002", "001"), row(2, "W1AW", "W1AW")},
                  2,
                  0,
                  1,
                  1,
                  1},
        CountCase{"OnlyExchangeWrong", {row(1, "W1AW", "W1AW", "14", "15")}, 1, 0, 0, 0, 1},
        // A station the rules do not allow is logged but not counted.
        CountCase{"NotAllowedLeftOut",
                  {row(1, "W1AW", "W1AW"), row(2, "F5ABC", "F5ABC", "002", "001")},
                  1,
                  1,
                  1,
                  0,
                  0},
        // The repeat is judged by its normalised callsign and then ignored, errors and all.
        CountCase{"WrongRepeatIgnored",
                  {row(1, "K1ABC", "K1ABC"), row(2, " k1abc", "K1ABC", "999", "001")},
                  1,
                  1,
                  1,
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrainingRunReview, FromQsosTakesTheEndFromTheClockTheScoreFromTheRulesAndKeepsTheReason) {
  VirtualScheduler clock(QDateTime(QDate(2025, 1, 31), QTime(14, 30), Qt::UTC));
  clock.advance(milliseconds(250));
  const QList<QsoTableData> rows = {row(1, "W1AW", "W1AW", "MA", "MA"),
                                    row(2, "VE3ABC", "VE3ABC", "ON", "ON"),
                                    row(3, "F5ABC", "F5ABC", "100", "100")};
  const TrainingRunReview result = TrainingRunReview::fromQsos("replay_completed", metadata(), rows,
                                                               *dxStationInArrlDx(), clock);
  EXPECT_EQ(formatIsoUtc(result.endedAt()), "2025-01-31T14:30:00.250Z");
  EXPECT_EQ(result.score(), 2 * 6);
  EXPECT_EQ(result.score(), dxStationInArrlDx()->calculateScore(rows).score);
  EXPECT_EQ(result.endReason(), "replay_completed");
  EXPECT_EQ(result.metadata(), metadata());
}

TEST(TrainingRunReview, FromQsosKeepsTheVerifiedScoreOfTheRules) {
  VirtualScheduler clock;
  // VE7ABD is logged for VE7ABC: counted for the claimed score, penalised in
  // the verified one.
  const QList<QsoTableData> rows = {row(1, "W1AW", "W1AW", "MA", "MA"),
                                    row(2, "VE3ABC", "VE3ABC", "ON", "ON"),
                                    row(3, "VE7ABD", "VE7ABC", "BC", "BC")};
  const auto rules = dxStationInArrlDx();
  const TrainingRunReview result =
      TrainingRunReview::fromQsos("stopped", metadata(), rows, *rules, clock);
  EXPECT_EQ(result.score(), rules->calculateScore(rows).score);
  ASSERT_TRUE(result.verifiedScore().has_value());
  EXPECT_EQ(*result.verifiedScore(), rules->calculateVerifiedScore(rows).score);
  EXPECT_LT(*result.verifiedScore(), result.score());
}

struct RateCase {
  const char* name;
  microseconds length;
  qint64 qsoCount;
  double perHour;
};

class ReviewRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(ReviewRate, UsesTheRunsWholeSeconds) {
  const RateCase& c = GetParam();
  const TrainingRunReview result(metadata(), kStart + c.length, c.qsoCount, 0, 0, 0, 0, 0,
                                 "stopped", std::nullopt);
  EXPECT_EQ(result.duration(), c.length);
  EXPECT_DOUBLE_EQ(result.qsosPerHour(), c.perHour);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviewRate,
                         ::testing::Values(RateCase{"UnderOneSecond", milliseconds(500), 3, 0.0},
                                           RateCase{"HalfAnHour", minutes(30), 20, 40.0},
                                           RateCase{"FractionDropped", milliseconds(1999), 1,
                                                    3600.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TrainingRunReview, EncodesItsMembersInOrderWithTheVerifiedScoreLast) {
  EXPECT_EQ(review().encode(),
            R"({"runId":"5f0c7e0a-3b9d-4c57-9a62-0d8f3e1b7c44","contestId":"CQ-WPX",)"
            R"("contestName":"CQ WPX","modeId":"run","difficultyId":"standard",)"
            R"("questionSeed":42,"audioSeed":7,"appVersion":"",)"
            R"("startedAt":"2025-01-31T14:05:09.123Z","endedAt":"2025-01-31T14:35:09.123456Z",)"
            R"("qsoCount":20,"correctCount":17,"callsignErrors":2,"exchangeErrors":3,)"
            R"("score":1234,"duplicateCount":4,"endReason":"duration_elapsed",)"
            R"("verifiedScore":1100})");
}

TEST(TrainingRunReview, DecodingTheEncodedTextGivesTheSameReview) {
  for (const std::optional<qint64> verifiedScore :
       {std::optional<qint64>(-7), std::optional<qint64>()}) {
    const TrainingRunReview original(
        TrainingRunMetadata("id", "CQ-WW-SSB", "CQ WW DX — SSB", "search-and-pounce", "advanced",
                            2147483647, 0, "0.1.0", kStart),
        kStart + microseconds(1), 3, 1, 1, 2, -5, 0, "callsign_pool_exhausted", verifiedScore);
    EXPECT_EQ(TrainingRunReview::decode(original.encode()), original);
  }
}

TEST(TrainingRunReview, AnOlderEntryWithoutTheVerifiedScoreDecodesAndEncodesWithoutIt) {
  nlohmann::ordered_json json = review().toJson();
  json.erase("verifiedScore");
  const TrainingRunReview decoded = TrainingRunReview::decode(QString::fromStdString(json.dump()));
  EXPECT_EQ(decoded.verifiedScore(), std::nullopt);
  EXPECT_EQ(decoded.score(), 1234);
  EXPECT_EQ(decoded.toJson(), json) << "its seventeen members, as it was stored";
}

nlohmann::ordered_json encodedJson() {
  return review().toJson();
}

QString text(const nlohmann::ordered_json& json) {
  return QString::fromStdString(json.dump());
}

TEST(TrainingRunReview, DecodesTheOlderSingleSeed) {
  nlohmann::ordered_json json = encodedJson();
  json.erase("questionSeed");
  json.erase("audioSeed");
  json["seed"] = 42;
  TrainingRunReview decoded = TrainingRunReview::decode(text(json));
  EXPECT_EQ(decoded.metadata().questionSeed(), 42);
  EXPECT_EQ(decoded.metadata().audioSeed(), 42);

  json["questionSeed"] = 9;
  decoded = TrainingRunReview::decode(text(json));
  EXPECT_EQ(decoded.metadata().questionSeed(), 9);
  EXPECT_EQ(decoded.metadata().audioSeed(), 42);
}

TEST(TrainingRunReview, DecodesMissingOptionalMembersWithTheirDefaults) {
  nlohmann::ordered_json json = encodedJson();
  for (const char* name : {"questionSeed", "audioSeed", "appVersion", "duplicateCount"}) {
    json.erase(name);
  }
  json["endReason"] = nullptr;
  const TrainingRunReview decoded = TrainingRunReview::decode(text(json));
  EXPECT_EQ(decoded.metadata().questionSeed(), 0);
  EXPECT_EQ(decoded.metadata().audioSeed(), 0);
  EXPECT_EQ(decoded.metadata().appVersion(), "");
  EXPECT_EQ(decoded.duplicateCount(), 0);
  EXPECT_EQ(decoded.endReason(), "stopped");
  EXPECT_EQ(decoded.qsoCount(), 20);
}

struct BrokenCase {
  const char* name;
  const char* member;
  nlohmann::ordered_json value;  // null: the member is removed
};

class ReviewDecodeRejects : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ReviewDecodeRejects, AMissingOrMistypedMember) {
  nlohmann::ordered_json json = encodedJson();
  if (GetParam().value.is_null()) {
    json.erase(GetParam().member);
  } else {
    json[GetParam().member] = GetParam().value;
  }
  EXPECT_THROW(TrainingRunReview::decode(text(json)), TrainingRunReviewDecodeError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewDecodeRejects,
    ::testing::Values(BrokenCase{"RunIdMissing", "runId", nullptr},
                      BrokenCase{"EndedAtMissing", "endedAt", nullptr},
                      BrokenCase{"ScoreMissing", "score", nullptr},
                      BrokenCase{"ContestNameNumber", "contestName", 5},
                      BrokenCase{"QsoCountText", "qsoCount", "20"},
                      BrokenCase{"ScoreReal", "score", 12.5},
                      BrokenCase{"CountBeyond64Bits", "correctCount", 18446744073709551615ULL},
                      BrokenCase{"StartedAtNotADate", "startedAt", "yesterday"},
                      BrokenCase{"QuestionSeedText", "questionSeed", "42"},
                      BrokenCase{"LegacySeedReal", "seed", 4.2},
                      BrokenCase{"EndReasonNumber", "endReason", 1},
                      BrokenCase{"DuplicateCountBoolean", "duplicateCount", true},
                      BrokenCase{"VerifiedScoreText", "verifiedScore", "1100"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrainingRunReview, DecodeRejectsTextThatIsNoObject) {
  for (const char* bad : {"", "{", "[]", "42", "null"}) {
    EXPECT_THROW(TrainingRunReview::decode(bad), TrainingRunReviewDecodeError) << bad;
  }
}

}  // namespace
