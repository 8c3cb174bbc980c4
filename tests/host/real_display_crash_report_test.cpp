// A crash that killed the real program, reported at its next start from the
// crash page on a real display to an issue tracker of the test's own on the
// loopback address.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "host/real_display_fixture.h"
#include "support/fake_http_server.h"
#include "support/wait_until.h"

namespace {

const QString kToken = QStringLiteral("ghp_test-token-that-must-stay-secret");

class RealDisplayCrashReportTest : public RealDisplayTest {
 protected:
  void configureReporter(const QUrl& endpoint) {
    ASSERT_TRUE(QDir().mkpath(home_.support()));
    QFile config(home_.support() + "/crash_reporter.json");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(
        QJsonDocument(QJsonObject{{"endpoint", endpoint.toString()}, {"token", kToken}}).toJson());
    config.close();
    config.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
};

}  // namespace

TEST_F(RealDisplayCrashReportTest, SendReportFilesOneIssueWithEverySectionAndNoSecret) {
#ifndef NDEBUG
  GTEST_SKIP() << "development builds log a confirmed report instead of sending it";
#endif
  FakeHttpServer tracker;
  tracker.respond({200, "[]"});
  tracker.respond(
      {201, R"({"number": 7, "html_url": "https://github.com/Pilewright/voxtrail/issues/7"})"});
  ASSERT_NO_FATAL_FAILURE(configureReporter(tracker.url()));

  QProcess crashed;
  start(crashed, {{"VOXTRAIL_TEST_CRASH", "segv"}});
  ASSERT_TRUE(crashed.waitForFinished(60'000));
  ASSERT_EQ(crashed.exitStatus(), QProcess::CrashExit);

  QProcess program;
  start(program);
  ASSERT_TRUE(awaitRevealedWindow(program));
  ASSERT_TRUE(
      waitUntil([&] { return home_.readLog().contains(R"(msg="Unhandled error")"); }, 30'000))
      << home_.readLog().toStdString();
  // The page holds the focus on "Close"; "Send report" is three buttons before it.
  QTest::qWait(500);
  ASSERT_TRUE(display_.xdotool({"key", "shift+Tab", "shift+Tab", "shift+Tab", "space"}));
  ASSERT_TRUE(waitUntil([&] { return tracker.requests().size() >= 2; }, 30'000));
  QTest::qWait(500);

  ASSERT_EQ(tracker.requests().size(), 2u) << "one search, one new issue";
  EXPECT_EQ(tracker.requests()[0].method, "GET");
  const ReceivedRequest& created = tracker.requests()[1];
  EXPECT_EQ(created.method, "POST");
  EXPECT_EQ(created.path, "/repos/Pilewright/voxtrail/issues");
  const QJsonObject issue = QJsonDocument::fromJson(created.body).object();
  EXPECT_TRUE(issue["title"].toString().startsWith("[crash] SIGSEGV · "))
      << issue["title"].toString().toStdString();
  const QString body = issue["body"].toString();
  for (const char* section :
       {"**Platform:** `linux`", "**Error type:** `SIGSEGV`", "## Environment", "## Device",
        "## Application", "## Error", "## Stack trace\n```text\n#0 ", "## Log tail"}) {
    EXPECT_TRUE(body.contains(QString::fromUtf8(section))) << section;
  }
  EXPECT_TRUE(body.contains("Voxtrail was ended by SIGSEGV (segmentation fault)"));
  EXPECT_FALSE(body.contains(home_.path())) << "no home path";
  EXPECT_FALSE(body.contains(ProgramHome::kMarker)) << "no home path";
  EXPECT_FALSE(body.contains(kToken));
  EXPECT_EQ(created.header("authorization"), "Bearer " + kToken.toUtf8());

  display_.requestClose(viewableWindow(display_, program.processId(), kTitle)->id);
  ASSERT_TRUE(program.waitForFinished(30'000));
  const QString log = home_.readLog();
  EXPECT_FALSE(log.contains(R"(msg="crash issue submission failed")"));
  EXPECT_FALSE(log.contains(kToken)) << "the token is never logged";
}
