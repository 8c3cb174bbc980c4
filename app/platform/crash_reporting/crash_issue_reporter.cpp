/*
 * Files a crash report as a GitHub issue, or as a comment when an open issue already has the same
 * title. handle builds the payload, looks for the duplicate, then creates or appends, each step
 * awaiting the one before. Its paths each end in one notify call with the outcome, and it returns
 * true once the create or append call has come back without throwing. Without a token there is no
 * client, and reports end as disabled.
 */
#include "crash_reporting/crash_issue_reporter.h"

#include <exception>

#include "common/error_text.h"
#include "crash_reporting/crash_payload.h"
#include "crash_reporting/github_client.h"
#include "logging/app_logger.h"

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

const QString issuesPath = QStringLiteral("/repos/Pilewright/voxtrail/issues");
const QString logTag = QStringLiteral("crash");

QString textOf(const std::string& text) {
  return QString::fromUtf8(text);
}

// A missing or non-string link is no error: the issue still counts as found or created, just
// without a URL.
std::optional<QUrl> urlIn(const Json& object) {
  const auto url = object.find("html_url");
  if (url == object.end() || !url->is_string()) return std::nullopt;
  return QUrl(textOf(url->get<std::string>()));
}

}  // namespace

CrashIssueReporter::CrashIssueReporter(CrashReporterConfig config,
                                       CrashReportResultCallback onResult, Scheduler& scheduler)
    : onResult_(std::move(onResult)) {
  if (config.token) {
    client_ = std::make_unique<GitHubClient>(std::move(config.endpoint), std::move(*config.token),
                                             scheduler);
  }
}

CrashIssueReporter::~CrashIssueReporter() = default;

// The report is held by reference across suspensions, so the caller must keep it alive until the
// task is done.
QCoro::Task<bool> CrashIssueReporter::handle(const CrashReport& report) {
  if (!client_) {
    notify(CrashReportOutcome::disabled, std::nullopt);
    co_return false;
  }
  try {
    const CrashIssuePayload payload = co_await buildCrashIssuePayload(report);
    const std::optional<ExistingIssue> existing = co_await findOpenDuplicate(payload.title);
    if (!existing) {
      const std::optional<QUrl> url = co_await createIssue(payload.title, payload.body);
      notify(CrashReportOutcome::created, url);
      co_return true;
    }
    co_await appendComment(existing->number, payload.comment);
    log().info(QStringLiteral("crash report appended to existing issue"), logTag,
               {{QStringLiteral("issue"), existing->number}});
    notify(CrashReportOutcome::duplicate, existing->url);
    co_return true;
  } catch (...) {
    log().error(QStringLiteral("crash issue submission failed"), logTag,
                errorText(std::current_exception()));
  }
  // Reached only after an exception, since both successful paths have returned.
  notify(CrashReportOutcome::failed, std::nullopt);
  co_return false;
}

QCoro::Task<std::optional<CrashIssueReporter::ExistingIssue>> CrashIssueReporter::findOpenDuplicate(
    QString title) {
  // Only open issues are asked for, so a crash whose issue was closed gets a new one.
  const std::optional<Json> issues =
      co_await client_->get(issuesPath, QStringLiteral("state=open&per_page=100"));
  // An answer that is not a list counts as no duplicate, so handle goes on to create an issue.
  if (!issues || !issues->is_array()) co_return std::nullopt;
  const std::string wanted = title.toStdString();
  for (const Json& issue : *issues) {
    // The issues list also holds pull requests.
    if (!issue.is_object() || issue.contains("pull_request")) continue;
    const auto issueTitle = issue.find("title");
    const auto number = issue.find("number");
    // The title must match exactly, case included; a title that is not a string compares unequal
    // and is skipped too.
    if (issueTitle == issue.end() || *issueTitle != wanted) continue;
    // appendComment needs the number to build its path, so an entry without an integer one is
    // passed over.
    if (number == issue.end() || !number->is_number_integer()) continue;
    co_return ExistingIssue{number->get<qint64>(), urlIn(issue)};
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<QUrl>> CrashIssueReporter::createIssue(QString title, QString body) {
  OrderedJson request = OrderedJson::object();
  request["title"] = title.toStdString();
  request["body"] = body.toStdString();
  request["labels"] = OrderedJson::array({"crash"});
  const std::optional<Json> created = co_await client_->post(issuesPath, std::move(request));
  if (!created || !created->is_object()) co_return std::nullopt;
  co_return urlIn(*created);
}

QCoro::Task<> CrashIssueReporter::appendComment(qint64 issue, QString comment) {
  OrderedJson request = OrderedJson::object();
  request["body"] = comment.toStdString();
  // For issue 42 the path ends in "/issues/42/comments".
  co_await client_->post(issuesPath + u'/' + QString::number(issue) + QStringLiteral("/comments"),
                         std::move(request));
}

// Exceptions from the callback must not escape: after a successful submission one would land in
// the catch block of handle, and the same report would be announced again as failed.
void CrashIssueReporter::notify(CrashReportOutcome outcome, std::optional<QUrl> url) const {
  if (!onResult_) return;
  try {
    onResult_(outcome, std::move(url));
  } catch (...) {
    // How the outcome is shown is no concern of the report.
  }
}
