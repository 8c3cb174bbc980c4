#include "logging/app_log_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const auto readyTime = sys_days{2024y / May / 1} + 9h + 3min + 7s + 250ms;
const QString readyStamp = QStringLiteral("2024-05-01T09:03:07.250Z");

LogEvent event(LogLevel level, QString tag, QString message, LogFields fields = {}) {
  return LogEvent{level, LogMessage{std::move(tag), std::move(message), std::move(fields)},
                  std::nullopt, std::nullopt, readyTime};
}

QString mainLine(const LogEvent& e) {
  return AppLogPrinter().log(e).value(0);
}

TEST(AppLogPrinter, InfoLineWithIntegerField) {
  const QStringList lines =
      AppLogPrinter().log(event(LogLevel::info, "boot", "ready", {{"durMs", 12}}));

  EXPECT_EQ(lines, QStringList{readyStamp + R"( INFO  boot      msg="ready" durMs=12)"});
}

TEST(AppLogPrinter, TimestampInUtcWithMicrosecondsOnlyWhenPresent) {
  struct Case {
    system_clock::time_point time;
    QString stamp;
  };
  const Case cases[] = {
      {readyTime, "2024-05-01T09:03:07.250Z"},
      {readyTime + 7us, "2024-05-01T09:03:07.250007Z"},
      {readyTime + 999ns, "2024-05-01T09:03:07.250Z"},
      {sys_days{2023y / December / 31} + 23h + 59min + 59s + 999999us,
       "2023-12-31T23:59:59.999999Z"},
      {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
  };
  for (const Case& c : cases) {
    LogEvent e = event(LogLevel::info, "boot", "ready");
    e.time = c.time;
    EXPECT_TRUE(mainLine(e).startsWith(c.stamp + " INFO ")) << mainLine(e).toStdString();
  }
}

TEST(AppLogPrinter, PadsLevelToFiveAndTagToTenWithAtLeastOneSpaceBeforeTheMessage) {
  struct Case {
    LogLevel level;
    QString tag;
    QString rest;
  };
  const Case cases[] = {
      {LogLevel::trace, "db", R"(TRACE db        msg="m")"},
      {LogLevel::debug, "stdout", R"(DEBUG stdout    msg="m")"},
      {LogLevel::warning, "audio", R"(WARN  audio     msg="m")"},
      {LogLevel::error, "0123456789", R"(ERROR 0123456789 msg="m")"},
      {LogLevel::fatal, "audio.player", R"(FATAL audio.player msg="m")"},
      {LogLevel::info, "", R"(INFO            msg="m")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mainLine(event(c.level, c.tag, "m")), readyStamp + " " + c.rest);
  }
}

TEST(AppLogPrinter, EscapesMessageOnOneLine) {
  const QString message = "say \"hi\"\r\nto C:\\x";

  EXPECT_EQ(mainLine(event(LogLevel::info, "t", message)),
            readyStamp + R"( INFO  t         msg="say \"hi\"\nto C:\\x")");
}

TEST(AppLogPrinter, FieldValues) {
  struct Case {
    const char* what;
    LogValue value;
    QString written;
  };
  const Case cases[] = {
      {"absent", LogValue(), ""},
      {"true", true, " k=true"},
      {"false", false, " k=false"},
      {"negative integer", -42, " k=-42"},
      {"large integer", qint64{9007199254740993}, " k=9007199254740993"},
      {"whole real", 1.0, " k=1.0"},
      {"negative whole real", -250.0, " k=-250.0"},
      {"shortest real", 0.1 + 0.2, " k=0.30000000000000004"},
      {"small real", 2.5e-7, " k=2.5e-07"},
      {"huge real", 1e300, " k=1e+300"},
      {"infinity", std::numeric_limits<double>::infinity(), " k=inf"},
      {"text", "a \"b\"\n\\", R"( k="a \"b\"\n\\")"},
      {"empty text", "", R"( k="")"},
      {"list", LogValue::list({"a", 1, true, 1.0, LogValue()}), R"( k="[a, 1, true, 1.0, null]")"},
      {"map", LogValue::map({{"path", "x\\y"}, {"n", LogValue::list({2})}}),
       R"( k="{path: x\\y, n: [2]}")"},
      {"empty list", LogValue::list({}), R"( k="[]")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mainLine(event(LogLevel::info, "t", "m", {{"k", c.value}})),
              readyStamp + R"( INFO  t         msg="m")" + c.written)
        << c.what;
  }
}

TEST(AppLogPrinter, FieldsInMapOrderSkippingAbsentOnes) {
  const LogFields fields{{"z", 1}, {"gone", std::optional<int>()}, {"a", "x"}, {"m", false}};

  EXPECT_EQ(mainLine(event(LogLevel::info, "t", "m", fields)),
            readyStamp + R"( INFO  t         msg="m" z=1 a="x" m=false)");
}

TEST(AppLogPrinter, ErrorRawAndStackTraceTrimmedAndIndented) {
  LogEvent e = event(LogLevel::error, "crash", "failed");
  e.error = "bad \"state\"\nsecond line";
  e.stackTrace = "\n  #0 main (a.cpp:1)\n#1 start  \n\n";

  EXPECT_EQ(AppLogPrinter().log(e), (QStringList{
                                        readyStamp + R"( ERROR crash     msg="failed")",
                                        "    error: bad \"state\"\nsecond line",
                                        "    #0 main (a.cpp:1)",
                                        "    #1 start",
                                    }));
}

TEST(AppLogPrinter, StackTraceWithoutError) {
  LogEvent e = event(LogLevel::warning, "t", "m");
  e.stackTrace = "#0 f";

  EXPECT_EQ(AppLogPrinter().log(e),
            (QStringList{readyStamp + R"( WARN  t         msg="m")", "    #0 f"}));
}

}  // namespace
