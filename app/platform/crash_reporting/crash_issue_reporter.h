#pragma once

#include <qcoro/qcorotask.h>

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "common/scheduler.h"
#include "crash_reporting/crash_report.h"
#include "crash_reporting/crash_reporter_config.h"

class GitHubClient;

// How filing a crash report ended.
enum class CrashReportOutcome { disabled, created, duplicate, failed };

// Told how a report ended, with the issue's address when there is one.
using CrashReportResultCallback = std::function<void(CrashReportOutcome, std::optional<QUrl>)>;

// Files crash reports as issues of the project's tracker. A crash whose issue
// is already open (same title) becomes a comment on that issue instead of a
// new one. Without a token it sends nothing and reports `disabled`.
class CrashIssueReporter {
 public:
  CrashIssueReporter(CrashReporterConfig config, CrashReportResultCallback onResult,
                     Scheduler& scheduler = Scheduler::real());
  ~CrashIssueReporter();
  CrashIssueReporter(const CrashIssueReporter&) = delete;
  CrashIssueReporter& operator=(const CrashIssueReporter&) = delete;

  // Files `report` (copied before the first suspension) and tells the callback
  // how that ended; an error of the callback is ignored. True when an issue was
  // created or commented on. Failures are logged, never thrown. The reporter
  // must outlive the task.
  QCoro::Task<bool> handle(const CrashReport& report);

 private:
  struct ExistingIssue {
    qint64 number = 0;
    std::optional<QUrl> url;
  };

  QCoro::Task<std::optional<ExistingIssue>> findOpenDuplicate(QString title);
  QCoro::Task<std::optional<QUrl>> createIssue(QString title, QString body);
  QCoro::Task<> appendComment(qint64 issue, QString comment);
  void notify(CrashReportOutcome outcome, std::optional<QUrl> url) const;

  std::unique_ptr<GitHubClient> client_;
  CrashReportResultCallback onResult_;
};
