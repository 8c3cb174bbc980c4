#include "crash_reporting/crash_issue_reporter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/virtual_scheduler.h"
#include "crash_reporting/crash_context.h"
#include "crash_reporting/crash_payload.h"
#include "logging/log_session.h"
#include "platform/crash_reporting/sample_crash_report.h"
#include "support/fake_http_server.h"
#include "support/log_capture.h"
#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;
using OrderedJson = nlohmann::ordered_json;

const QString token = QStringLiteral("ghp_s3cretT0kenForTests");
const QByteArray issuesPath = "/repos/Pilewright/voxtrail/issues";

struct Result {
  CrashReportOutcome outcome;
  std::optional<QUrl> url;

  friend bool operator==(const Result&, const Result&) = default;
};

// A report being filed: done once handle() has returned.
struct Filing {
  bool done = false;
  bool filed = false;
};

QCoro::Task<> fileReport(CrashIssueReporter& reporter, CrashReport report,
                         std::shared_ptr<Filing> filing) {
  filing->filed = co_await reporter.handle(report);
  filing->done = true;
}

// The title the tracker is searched for: the sample report's.
QString sampleTitle() {
  return buildCrashIssuePayload(sampleCrashReport(), {crashApplicationVersion(), {}, {}}).title;
}

QByteArray utf8(const QString& text) {
  return text.toUtf8();
}

class CrashIssueReporterTest : public ::testing::Test {
 protected:
  CrashIssueReporterTest() {
    saved_ = logSession();
    logSession().headerLines = {"app=voxtrail version=0.2.1+201003"};
    logSession().currentLocation = LogLocation{logs_.path(), 0};
    QFile latest(QDir(logs_.path()).filePath("latest.log"));
    latest.open(QIODevice::WriteOnly);
    latest.write("# app=voxtrail\nthe session's last line\n");
  }
  ~CrashIssueReporterTest() override { logSession() = saved_; }

  // The token goes in the authorization header and nowhere else: not in a
  // request's body, not in any line logged.
  void TearDown() override {
    for (const ReceivedRequest& request : server_.requests()) {
      EXPECT_FALSE(request.body.contains(token.toUtf8()));
      for (const auto& [name, value] : request.headers) {
        if (name != "authorization") {
          EXPECT_FALSE(value.contains(token.toUtf8())) << name.data();
        }
      }
    }
    EXPECT_FALSE(capture_.lines().join(u'\n').contains(token));
  }

  CrashReporterConfig config(const QUrl& endpoint) const { return {endpoint, token}; }

  std::unique_ptr<CrashIssueReporter> reporter(const CrashReporterConfig& config) {
    return std::make_unique<CrashIssueReporter>(
        config,
        [this](CrashReportOutcome outcome, std::optional<QUrl> url) {
          results_.push_back({outcome, std::move(url)});
        },
        scheduler_);
  }

  std::shared_ptr<Filing> start(CrashIssueReporter& reporter) {
    auto filing = std::make_shared<Filing>();
    fileReport(reporter, sampleCrashReport(), filing);
    return filing;
  }

  // Files the sample report to the fake tracker; what handle() returned.
  bool file() {
    const auto filer = reporter(config(server_.url()));
    const auto filing = start(*filer);
    EXPECT_TRUE(waitUntil([&] { return filing->done; }));
    return filing->filed;
  }

  // Every connection to the tracker has been closed.
  void expectConnectionsClosed() {
    EXPECT_TRUE(waitUntil([&] { return server_.openConnections() == 0; }))
        << server_.openConnections() << " still open";
  }

  // The lines logged from `firstLine` on, without the context dump that
  // follows an error (it repeats earlier lines).
  QStringList loggedSince(qsizetype firstLine) const {
    QStringList logged = capture_.lines().mid(firstLine);
    const qsizetype dump = logged.indexOf(QRegularExpression("--- CONTEXT DUMP .*"));
    return dump < 0 ? logged : logged.first(dump);
  }

  // The report failed, and the lines logged from `firstLine` on tell `error`.
  void expectFailureLogged(const QString& error, qsizetype firstLine = 0) {
    EXPECT_EQ(results_, (std::vector<Result>{{CrashReportOutcome::failed, std::nullopt}}));
    const QStringList logged = loggedSince(firstLine);
    const QStringList failures = logged.filter("msg=\"crash issue submission failed\"");
    ASSERT_EQ(failures.size(), 1) << logged.join(u'\n').toStdString();
    EXPECT_TRUE(failures[0].contains(" ERROR ") && failures[0].contains(" crash "))
        << failures[0].toStdString();
    EXPECT_TRUE(logged.contains("    error: " + error))
        << "expected: " << error.toStdString() << "\nlogged:\n"
        << logged.join(u'\n').toStdString();
  }

  QString address(const QByteArray& pathAndQuery) const {
    return server_.url().toString() + QString::fromUtf8(pathAndQuery);
  }

  QTemporaryDir logs_;
  LogSession saved_;
  LogCapture capture_;
  VirtualScheduler scheduler_;
  FakeHttpServer server_;
  std::vector<Result> results_;
};

void expectApiHeaders(const ReceivedRequest& request) {
  const QList<QPair<QByteArray, QByteArray>> expected = {
      {"authorization", "Bearer " + token.toUtf8()},
      {"user-agent", "voxtrail-crash-reporter"},
      {"accept", "application/vnd.github+json"},
      {"content-type", "application/json; charset=utf-8"},
      {"X-GitHub-Api-Version", "2022-11-28"},
  };
  QList<QPair<QByteArray, QByteArray>> ours;
  for (const auto& header : request.headers) {
    for (const auto& [name, value] : expected) {
      if (header.first.compare(name, Qt::CaseInsensitive) == 0) ours.append(header);
    }
  }
  EXPECT_EQ(ours, expected) << request.method.data() << " " << request.path.data();
}

void expectSearch(const ReceivedRequest& request) {
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, issuesPath);
  EXPECT_EQ(request.query, "state=open&per_page=100");
  EXPECT_TRUE(request.body.isEmpty());
  EXPECT_TRUE(request.header("content-length").isNull()) << "no body at all";
  expectApiHeaders(request);
}

void expectIssueCreated(const ReceivedRequest& request) {
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, issuesPath);
  EXPECT_TRUE(request.query.isEmpty());
  expectApiHeaders(request);
  const OrderedJson sent = OrderedJson::parse(request.body.toStdString());
  std::vector<std::string> keys;
  for (const auto& [key, value] : sent.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"title", "body", "labels"}));
  EXPECT_EQ(sent["title"], sampleTitle().toStdString());
  EXPECT_EQ(sent["labels"], OrderedJson::array({"crash"}));
  const QString body = QString::fromStdString(sent["body"].get<std::string>());
  EXPECT_TRUE(body.startsWith("<!-- generated by the Voxtrail crash reporter -->\n"));
  EXPECT_TRUE(body.contains("## Environment\n```text\napp=voxtrail version=0.2.1+201003\n```"));
  EXPECT_TRUE(body.contains("\nthe session's last line\n"));
  // The title's middle dots, as UTF-8 on the wire.
  EXPECT_TRUE(request.body.contains("\xC2\xB7"));
}

struct SuccessCase {
  const char* name;
  QByteArray searchResult;
  QByteArray answer;
  Result result;
};

}  // namespace

TEST_F(CrashIssueReporterTest, ACrashWithoutAnOpenIssueOfItsTitleOpensOne) {
  const QByteArray title = utf8(sampleTitle());
  const QUrl issue7("https://github.com/Pilewright/voxtrail/issues/7");
  const std::vector<SuccessCase> cases = {
      {"no open issue",
       "[]",
       R"({"number":7,"html_url":")" + issue7.toEncoded() + "\"}",
       {CrashReportOutcome::created, issue7}},
      {"created without an address",
       "[]",
       R"({"number":7})",
       {CrashReportOutcome::created, std::nullopt}},
      {"created with an empty answer", " \n", " ", {CrashReportOutcome::created, std::nullopt}},
      {"search result not a list",
       R"({"message":"odd"})",
       R"({"html_url":42})",
       {CrashReportOutcome::created, std::nullopt}},
      {"only a pull request has the title",
       R"([{"title":")" + title +
           R"(","number":3,"pull_request":{},"html_url":"https://x/pull/3"}])",
       R"({"html_url":")" + issue7.toEncoded() + "\"}",
       {CrashReportOutcome::created, issue7}},
  };
  for (const SuccessCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = server_.requests().size();
    results_.clear();
    server_.respond({200, c.searchResult});
    server_.respond({201, c.answer});

    EXPECT_TRUE(file());

    EXPECT_EQ(results_, std::vector<Result>{c.result});
    ASSERT_EQ(server_.requests().size(), before + 2);
    expectSearch(server_.requests()[before]);
    expectIssueCreated(server_.requests()[before + 1]);
    expectConnectionsClosed();
  }
  EXPECT_TRUE(capture_.linesContaining("ERROR").isEmpty());
}

TEST_F(CrashIssueReporterTest, ACrashWhoseIssueIsOpenIsAddedToItAsAComment) {
  const QByteArray title = utf8(sampleTitle());
  server_.respond(
      {200,
       R"([
        "not an issue",
        {"title":")" +
           title + R"(","number":1,"pull_request":{"url":"x"},"html_url":"https://x/pull/1"},
        {"title":"[crash] something else","number":2},
        {"title":")" +
           title + R"(","number":"3"},
        {"title":")" +
           title + R"( ","number":5},
        {"title":")" +
           title + R"(","number":4,"html_url":"https://github.com/Pilewright/voxtrail/issues/4"},
        {"title":")" +
           title + R"(","number":6,"html_url":"https://github.com/Pilewright/voxtrail/issues/6"}
      ])"});
  server_.respond({201, R"({"id":99})"});

  EXPECT_TRUE(file());

  EXPECT_EQ(results_,
            (std::vector<Result>{{CrashReportOutcome::duplicate,
                                  QUrl("https://github.com/Pilewright/voxtrail/issues/4")}}));
  ASSERT_EQ(server_.requests().size(), 2u);
  expectSearch(server_.requests()[0]);
  const ReceivedRequest& comment = server_.requests()[1];
  EXPECT_EQ(comment.method, "POST");
  EXPECT_EQ(comment.path, issuesPath + "/4/comments");
  expectApiHeaders(comment);
  EXPECT_EQ(comment.body, R"({"body":"Also happened on `linux` / `)" +
                              utf8(crashApplicationVersion()) +
                              R"(` at `2024-05-01T09:03:07.250Z`."})");
  const QStringList appended = capture_.linesWithMessage("crash report appended to existing issue");
  ASSERT_EQ(appended.size(), 1);
  EXPECT_TRUE(appended[0].contains(" INFO ") && appended[0].endsWith(" issue=4"))
      << appended[0].toStdString();
  expectConnectionsClosed();
}

TEST_F(CrashIssueReporterTest, ATrackerThatRefusesOrAnswersNonsenseFailsTheReport) {
  struct FailureCase {
    const char* name;
    std::vector<ScriptedResponse> responses;
    QByteArray failedRequest;
    QString error;
  };
  const QByteArray search = issuesPath + "?state=open&per_page=100";
  const QByteArray longBody(600, 'n');
  const QByteArray issue = R"([{"title":")" + utf8(sampleTitle()) + R"(","number":4}])";
  const std::vector<FailureCase> cases = {
      {"unauthorised, echoing the token",
       {{401, "Bad credentials: Bearer " + token.toUtf8()}},
       search,
       "GitHub API returned 401: Bad credentials: Bearer [token]"},
      {"unauthorised, echoing the token in lower case and as base64",
       {{401, "bearer " + token.toLower().toUtf8() + " basic " + token.toUtf8().toBase64()}},
       search,
       "GitHub API returned 401: bearer [token] basic [token]"},
      {"not found, with a long body",
       {{404, longBody}},
       search,
       "GitHub API returned 404: " + QString(497, u'n') + "..."},
      {"server error on creation",
       {{200, "[]"}, {500, R"({"message":"Server Error"})"}},
       issuesPath,
       R"(GitHub API returned 500: {"message":"Server Error"})"},
      {"server error on the comment",
       {{200, issue}, {500, "down"}},
       issuesPath + "/4/comments",
       "GitHub API returned 500: down"},
      {"malformed UTF-8", {{200, "[\"\xff\xfe\"]"}}, search, "the response is not valid UTF-8"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    results_.clear();
    const qsizetype firstLine = capture_.lines().size();
    for (const ScriptedResponse& response : c.responses) server_.respond(response);

    EXPECT_FALSE(file());

    expectFailureLogged(c.error + " (" + address(c.failedRequest) + ")", firstLine);
    expectConnectionsClosed();
  }
}

TEST_F(CrashIssueReporterTest, AnswersThatAreNotJsonFailTheReport) {
  server_.respond({200, "[1,"});
  EXPECT_FALSE(file());
  EXPECT_EQ(results_, (std::vector<Result>{{CrashReportOutcome::failed, std::nullopt}}));
  const QStringList errors = loggedSince(0).filter("    error: the response is not JSON: ");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].endsWith("(" + address(issuesPath + "?state=open&per_page=100") + ")"));
}

TEST_F(CrashIssueReporterTest, ATrackerThatStopsAnsweringIsGivenUpAfterFifteenSeconds) {
  const std::vector<ScriptedResponse::Stall> stalls = {ScriptedResponse::Stall::beforeHeaders,
                                                       ScriptedResponse::Stall::afterHeaders};
  for (const ScriptedResponse::Stall stall : stalls) {
    SCOPED_TRACE(static_cast<int>(stall));
    results_.clear();
    const std::size_t before = server_.requests().size();
    const qsizetype firstLine = capture_.lines().size();
    server_.respond({200, "[", stall});
    const auto filer = reporter(config(server_.url()));
    const auto filing = start(*filer);
    ASSERT_TRUE(waitUntil([&] { return server_.requests().size() == before + 1; }));

    // Each stage has its own 15 s; a stage entered late restarts the count.
    scheduler_.advance(14999ms);
    EXPECT_FALSE(filing->done);
    scheduler_.advance(15001ms);
    ASSERT_TRUE(waitUntil([&] { return filing->done; }));

    EXPECT_FALSE(filing->filed);
    EXPECT_EQ(results_, (std::vector<Result>{{CrashReportOutcome::failed, std::nullopt}}));
    EXPECT_EQ(loggedSince(firstLine).filter("    error: timed out ").size(), 1)
        << loggedSince(firstLine).join(u'\n').toStdString();
    expectConnectionsClosed();
  }
}

TEST_F(CrashIssueReporterTest, NoTrackerListeningFailsTheReport) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const QUrl endpoint(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
  closed.close();
  const auto filer = reporter(config(endpoint));
  const auto filing = start(*filer);
  ASSERT_TRUE(waitUntil([&] { return filing->done; }));

  EXPECT_FALSE(filing->filed);
  expectFailureLogged("Connection refused (" + endpoint.toString() + issuesPath +
                      "?state=open&per_page=100)");
}

TEST_F(CrashIssueReporterTest, WithoutATokenNothingIsSent) {
  const auto filer = reporter(CrashReporterConfig{server_.url(), std::nullopt});
  const auto filing = start(*filer);
  ASSERT_TRUE(filing->done) << "nothing to wait for";

  EXPECT_FALSE(filing->filed);
  EXPECT_EQ(results_, (std::vector<Result>{{CrashReportOutcome::disabled, std::nullopt}}));
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(server_.openConnections(), 0);
}

TEST_F(CrashIssueReporterTest, ACallbackThatThrowsDoesNotUndoTheReport) {
  server_.respond({200, "[]"});
  server_.respond({201, "{}"});
  CrashIssueReporter filer(
      config(server_.url()),
      [](CrashReportOutcome, std::optional<QUrl>) { throw std::runtime_error("toast failed"); },
      scheduler_);
  auto filing = std::make_shared<Filing>();
  fileReport(filer, sampleCrashReport(), filing);
  ASSERT_TRUE(waitUntil([&] { return filing->done; }));

  EXPECT_TRUE(filing->filed);
  EXPECT_EQ(server_.requests().size(), 2u);
  EXPECT_TRUE(capture_.linesWithMessage("crash issue submission failed").isEmpty());
}
