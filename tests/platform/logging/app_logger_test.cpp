#include "logging/app_logger.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "platform/logging/scoped_environment.h"

namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const QString stamp = QStringLiteral("2024-05-01T09:03:07.250Z");

struct CapturedEvent {
  LogLevel level;
  QStringList lines;
};

// What a recording output has received; shared so that it outlives the logger.
struct Recording {
  std::vector<CapturedEvent> events;
  // Runs before an event is recorded (to make the output throw or print).
  std::function<void()> beforeWrite;
  std::function<void()> onFlush;

  QStringList mainLines() const {
    QStringList lines;
    for (const CapturedEvent& event : events) {
      lines.append(event.lines.value(0));
    }
    return lines;
  }
};

class RecordingOutput final : public LogOutput {
 public:
  explicit RecordingOutput(std::shared_ptr<Recording> recording)
      : recording_(std::move(recording)) {}

  void write(LogLevel level, const QStringList& lines) override {
    if (recording_->beforeWrite) {
      recording_->beforeWrite();
    }
    recording_->events.push_back({level, lines});
  }

  void flush() override {
    if (recording_->onFlush) {
      recording_->onFlush();
    }
  }

 private:
  std::shared_ptr<Recording> recording_;
};

void useReadyTime(AppLogger& logger) {
  logger.setClock([] { return sys_days{2024y / May / 1} + 9h + 3min + 7s + 250ms; });
}

class FileBackedLoggerTest : public ::testing::Test {
 protected:
  FileBackedLoggerTest()
      : logger_(AppLogger::fileBacked(std::make_unique<RecordingOutput>(recording_))) {
    useReadyTime(*logger_);
  }

  std::shared_ptr<Recording> recording_ = std::make_shared<Recording>();
  std::unique_ptr<AppLogger> logger_;
};

TEST_F(FileBackedLoggerTest, InfoWritesOneFormattedLine) {
  logger_->info("ready", "boot", {{"durMs", 12}});

  ASSERT_EQ(recording_->events.size(), 1u);
  EXPECT_EQ(recording_->events[0].level, LogLevel::info);
  EXPECT_EQ(recording_->events[0].lines,
            QStringList{stamp + R"( INFO  boot      msg="ready" durMs=12)"});
}

TEST_F(FileBackedLoggerTest, RedactsMessageAndFieldsRecursivelyButNotOtherValues) {
  const ScopedEnvironment environment({{"HOME", std::nullopt},
                                       {"USERPROFILE", R"(C:\Users\ann)"},
                                       {"USER", std::nullopt},
                                       {"USERNAME", std::nullopt},
                                       {"SystemDrive", std::nullopt}});

  logger_->info(R"(opened C:\Users\ann\db)", "db",
                {{"path", R"(C:\Users\ann\x)"},
                 {"roots", LogValue::list({LogValue::map(
                               {{"path", "/home/eve/a"}, {"writable", true}, {"mb", 2.0}})})},
                 {"count", 3}});

  EXPECT_EQ(recording_->mainLines(),
            QStringList{stamp + R"( INFO  db        msg="opened ~\\db" path="~\\x" )" +
                        R"(roots="[{path: ~/a, writable: true, mb: 2.0}]" count=3)"});
}

TEST_F(FileBackedLoggerTest, RedactsEveryHomePathOfErrorAndStackTraceAndSoTheDump) {
  const ScopedEnvironment environment({{"HOME", "/srv/vx-probe"},
                                       {"USERPROFILE", std::nullopt},
                                       {"USER", std::nullopt},
                                       {"USERNAME", std::nullopt}});

  logger_->warn("reading /srv/vx-probe/a and /srv/vx-probe/b", "t",
                "cannot open /srv/vx-probe/x.json: /home/zed/y and /home/zed/z are locked", {},
                "#0 load /srv/vx-probe/src/a.cpp\n#1 /Users/zed/b /Users/zed/c");
  logger_->error("gave up", "t", "still /srv/vx-probe/x.json", {{"file", "/srv/vx-probe/x"}});

  const QStringList warning{stamp + R"( WARN  t         msg="reading ~/a and ~/b")",
                            "    error: cannot open ~/x.json: ~/y and ~/z are locked",
                            "    #0 load ~/src/a.cpp", "    #1 ~/b ~/c"};
  const QStringList error{stamp + R"( ERROR t         msg="gave up" file="~/x")",
                          "    error: still ~/x.json"};
  ASSERT_EQ(recording_->events.size(), 3u);
  EXPECT_EQ(recording_->events[0].lines, warning);
  EXPECT_EQ(recording_->events[1].lines, error);
  EXPECT_EQ(recording_->events[2].lines, QStringList{"--- CONTEXT DUMP (2 entries) ---"} + warning +
                                             error + QStringList{"--- END CONTEXT DUMP ---"});
}

TEST_F(FileBackedLoggerTest, ErrorIsFollowedByContextDumpOfBufferedEvents) {
  logger_->info("one", "t");
  logger_->warn("two", "t", "disk slow");
  logger_->error("three", "t", "broken", {}, "#0 f");

  const QStringList errorLines{stamp + R"( ERROR t         msg="three")", "    error: broken",
                               "    #0 f"};
  ASSERT_EQ(recording_->events.size(), 4u);
  EXPECT_EQ(recording_->events[2].lines, errorLines);
  const CapturedEvent& dump = recording_->events[3];
  EXPECT_EQ(dump.level, LogLevel::fatal);
  const QStringList expectedDump =
      QStringList{"--- CONTEXT DUMP (3 entries) ---", stamp + R"( INFO  t         msg="one")",
                  stamp + R"( WARN  t         msg="two")", "    error: disk slow"} +
      errorLines + QStringList{"--- END CONTEXT DUMP ---"};
  EXPECT_EQ(dump.lines, expectedDump);

  logger_->error("four", "t");

  ASSERT_EQ(recording_->events.size(), 6u);
  EXPECT_EQ(recording_->events[5].lines,
            (QStringList{"--- CONTEXT DUMP (1 entries) ---",
                         stamp + R"( ERROR t         msg="four")", "--- END CONTEXT DUMP ---"}));
}

TEST_F(FileBackedLoggerTest, FatalDumpsContextToo) {
  logger_->info("one", "t");
  logger_->fatal("gone", "app");

  ASSERT_EQ(recording_->events.size(), 3u);
  EXPECT_EQ(recording_->events[1].lines[0], stamp + R"( FATAL app       msg="gone")");
  EXPECT_EQ(recording_->events[2].lines.value(0), "--- CONTEXT DUMP (2 entries) ---");
}

TEST_F(FileBackedLoggerTest, WarnNeverDumps) {
  logger_->info("one", "t");
  logger_->warn("two", "t", "why");

  EXPECT_EQ(recording_->events.size(), 2u);
}

TEST_F(FileBackedLoggerTest, ContextDumpHoldsOnlyThe200NewestEvents) {
  for (int i = 1; i <= 250; ++i) {
    logger_->info(QStringLiteral("event %1").arg(i), "t");
  }
  logger_->error("last", "t");

  const QStringList dump = recording_->events.back().lines;
  ASSERT_EQ(dump.size(), 202);
  EXPECT_EQ(dump.first(), "--- CONTEXT DUMP (200 entries) ---");
  EXPECT_EQ(dump[1], stamp + R"( INFO  t         msg="event 52")");
  EXPECT_EQ(dump[199], stamp + R"( INFO  t         msg="event 250")");
  EXPECT_EQ(dump[200], stamp + R"( ERROR t         msg="last")");
}

TEST_F(FileBackedLoggerTest, VerboseSwitchesDebugLinesOnAndOff) {
  logger_->debug("hidden", "t");
  logger_->setVerbose(true);
  logger_->debug("shown", "t");
  logger_->setVerbose(false);
  logger_->debug("hidden again", "t");

  EXPECT_EQ(recording_->mainLines(),
            (QStringList{
                stamp + R"( INFO  boot      msg="log level updated" verbose=true level="trace")",
                stamp + R"( DEBUG t         msg="shown")",
                stamp + R"( INFO  boot      msg="log level updated" verbose=false level="info")"}));
}

TEST_F(FileBackedLoggerTest, DumpHoldsNoFilteredEvents) {
  logger_->debug("hidden", "t");
  logger_->error("e", "t");

  EXPECT_EQ(recording_->events.back().lines.value(0), "--- CONTEXT DUMP (1 entries) ---");
}

TEST_F(FileBackedLoggerTest, FailingOutputNeverReachesTheCaller) {
  recording_->beforeWrite = [] { throw std::runtime_error("disk full"); };
  recording_->onFlush = [] { throw std::runtime_error("cannot close"); };

  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(logger_->info("lost", "t"));
  EXPECT_NO_THROW(logger_->error("lost too", "t"));
  EXPECT_NO_THROW(logger_->flush());
  const std::string reported = ::testing::internal::GetCapturedStderr();

  EXPECT_NE(reported.find("disk full"), std::string::npos) << reported;
  EXPECT_TRUE(recording_->events.empty());

  recording_->beforeWrite = nullptr;
  logger_->info("back", "t");
  EXPECT_EQ(recording_->mainLines(), QStringList{stamp + R"( INFO  t         msg="back")"});
}

TEST(ConsoleOnlyLogger, PrintsLinesToStandardOutputAndNeverDumps) {
  const auto logger = AppLogger::consoleOnly();
  useReadyTime(*logger);

  ::testing::internal::CaptureStdout();
  logger->info("one", "t");
  logger->debug("hidden", "t");
  logger->error("two", "t", "why");
  const QString printed = QString::fromStdString(::testing::internal::GetCapturedStdout());

  EXPECT_EQ(printed, stamp + R"( INFO  t         msg="one")" + "\n" + stamp +
                         R"( ERROR t         msg="two")" + "\n    error: why\n");
}

// Console prints go to the global logger through the installed message handler.
class RedirectedPrintTest : public FileBackedLoggerTest {
 protected:
  RedirectedPrintTest() {
    global_ = logger_.get();
    installLogger(std::move(logger_));
    previousHandler_ = qInstallMessageHandler(appQtMessageHandler());
  }

  ~RedirectedPrintTest() override {
    qInstallMessageHandler(previousHandler_);
    installLogger(nullptr);
  }

  AppLogger* global_ = nullptr;
  QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(RedirectedPrintTest, PrintsBecomeDebugLinesOnlyWhenVerbose) {
  qDebug("quiet %d", 1);
  qWarning("quiet %d", 2);
  global_->setVerbose(true);
  recording_->events.clear();

  qDebug("loud %d", 1);
  qWarning("loud \"%d\"", 2);
  qCritical("loud %d", 3);

  EXPECT_EQ(recording_->mainLines(), (QStringList{stamp + R"( DEBUG stdout    msg="loud 1")",
                                                  stamp + R"( DEBUG stdout    msg="loud \"2\"")",
                                                  stamp + R"( DEBUG stdout    msg="loud 3")"}));
}

TEST_F(RedirectedPrintTest, PrintWhileLoggingAPrintGoesToTheRealConsole) {
  global_->setVerbose(true);
  recording_->events.clear();
  recording_->beforeWrite = [] { qWarning("nested print"); };

  ::testing::internal::CaptureStderr();
  qDebug("outer print");
  const std::string console = ::testing::internal::GetCapturedStderr();

  EXPECT_NE(console.find("nested print"), std::string::npos) << console;
  EXPECT_EQ(recording_->mainLines(), QStringList{stamp + R"( DEBUG stdout    msg="outer print")"});

  recording_->beforeWrite = nullptr;
  qDebug("later print");
  EXPECT_EQ(recording_->mainLines().value(1), stamp + R"( DEBUG stdout    msg="later print")");
}

}  // namespace
