#include "clock/utc_time.h"

#include <gtest/gtest.h>

#include <QString>
#include <optional>

namespace {

using namespace std::chrono;

// 2025-01-31T14:05:09Z.
const UtcTime kBase =
    UtcTime(sys_days(year(2025) / January / 31) + hours(14) + minutes(5) + seconds(9));

struct FormatCase {
  const char* name;
  UtcTime time;
  QString text;
};

class FormatIsoUtc : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatIsoUtc, WritesMillisecondsAndMicrosecondsOnlyWhenNotZero) {
  EXPECT_EQ(formatIsoUtc(GetParam().time), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatIsoUtc,
    ::testing::Values(
        FormatCase{"WholeSecond", kBase, "2025-01-31T14:05:09.000Z"},
        FormatCase{"Milliseconds", kBase + milliseconds(123), "2025-01-31T14:05:09.123Z"},
        FormatCase{"Microseconds", kBase + microseconds(123456), "2025-01-31T14:05:09.123456Z"},
        FormatCase{"OneMicrosecond", kBase + microseconds(1), "2025-01-31T14:05:09.000001Z"},
        FormatCase{"BeforeTheEpoch", UtcTime(milliseconds(-1)), "1969-12-31T23:59:59.999Z"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ParseCase {
  const char* name;
  QString text;
  std::optional<UtcTime> time;
};

class ParseIsoDateTime : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIsoDateTime, ReadsTheInstant) {
  EXPECT_EQ(parseIsoDateTime(GetParam().text), GetParam().time);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIsoDateTime,
    ::testing::Values(
        ParseCase{"Milliseconds", "2025-01-31T14:05:09.123Z", kBase + milliseconds(123)},
        ParseCase{"Microseconds", "2025-01-31T14:05:09.123456Z", kBase + microseconds(123456)},
        ParseCase{"ShortFraction", "2025-01-31T14:05:09.5Z", kBase + milliseconds(500)},
        ParseCase{"DigitsBeyondMicrosecondsDropped", "2025-01-31T14:05:09.1234569Z",
                  kBase + microseconds(123456)},
        ParseCase{"NoFraction", "2025-01-31T14:05:09Z", kBase},
        ParseCase{"NoSecondsAndSpaceSeparator", "2025-01-31 14:05Z", kBase - seconds(9)},
        ParseCase{"PositiveOffset", "2025-01-31T16:05:09+02:00", kBase},
        ParseCase{"NegativeOffsetWithoutColon", "2025-01-31T09:35:09-0430", kBase},
        ParseCase{"ImpossibleDay", "2025-02-30T14:05:09Z", std::nullopt},
        ParseCase{"Hour24", "2025-01-31T24:00:00Z", std::nullopt},
        ParseCase{"DateOnly", "2025-01-31", std::nullopt},
        ParseCase{"TrailingText", "2025-01-31T14:05:09Z tomorrow", std::nullopt},
        ParseCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseIsoDateTime, WithoutZoneReadsLocalTime) {
  const QDateTime local(QDate(2025, 1, 31), QTime(14, 5, 9), Qt::LocalTime);
  EXPECT_EQ(parseIsoDateTime("2025-01-31T14:05:09.250"), toUtcTime(local) + milliseconds(250));
}

TEST(ParseIsoDateTime, ReadsBackWhatFormatWrites) {
  for (const UtcTime time : {kBase, kBase + microseconds(7), UtcTime(microseconds(-1500))}) {
    EXPECT_EQ(parseIsoDateTime(formatIsoUtc(time)), time) << formatIsoUtc(time).toStdString();
  }
}

}  // namespace
