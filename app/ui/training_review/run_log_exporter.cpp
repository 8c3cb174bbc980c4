#include "training_review/run_log_exporter.h"

#include <QDateTime>
#include <stdexcept>

#include "async/fire_and_forget.h"
#include "common/error_text.h"
#include "common/replace_file.h"
#include "contest_log/contest_log_export.h"
#include "logging/app_logger.h"
#include "widgets/save_file_dialog.h"
#include "widgets/toast.h"

namespace {

const QString kTag = QStringLiteral("review");
constexpr Milliseconds kToastTime{4000};

// All of `text`, replacing `path` only once it is complete.
void writeWhole(const QString& path, const QString& text) {
  if (const std::optional<QString> error = replaceFile(path, text.toUtf8())) {
    throw std::runtime_error(
        QStringLiteral("Could not write %1: %2").arg(path, *error).toStdString());
  }
}

bool isShown(const QPointer<QWidget>& view) {
  return view && view->isVisible();
}

}  // namespace

QString suggestedLogFileName(const ContestLog& log, const TrainingRunMetadata& run) {
  const QDateTime start = QDateTime::fromMSecsSinceEpoch(
      std::chrono::floor<std::chrono::milliseconds>(run.startedAt()).time_since_epoch().count(),
      Qt::UTC);
  // A portable callsign's "/" cannot be part of a file name.
  QString station = log.stationCallsign;
  station.replace(u'/', u'_');
  return station + u'-' + log.contestName + u'-' + start.toString(QStringLiteral("yyyyMMdd-HHmm")) +
         QStringLiteral(".log");
}

RunLogExporter::RunLogExporter(AppSettings settings, AppDatabase& database,
                               const DxccManager& dxccManager, SaveFileDialog& saveDialog,
                               Scheduler& scheduler)
    : settings_(std::move(settings)),
      database_(database),
      dxccManager_(dxccManager),
      saveDialog_(saveDialog),
      scheduler_(scheduler) {}

QCoro::Task<> RunLogExporter::exportLog(QPointer<QWidget> view, TrainingRunReview review) {
  const TrainingRunMetadata run = review.metadata();
  std::optional<QString> path;
  try {
    const ContestLog contestLog = co_await loadContestLog(database_, run, settings_, dxccManager_);
    const QString suggestedName = suggestedLogFileName(contestLog, run);
    const QStringList filters = {kCabrilloFilter, kAdifFilter};
    const std::optional<SaveTarget> target =
        co_await saveDialog_.askSaveTarget(suggestedName, filters);
    if (!target) co_return;
    path = target->path;
    const ContestLogFormat format =
        target->filter == kAdifFilter ? ContestLogFormat::adif : ContestLogFormat::cabrillo;
    writeWhole(target->path, writeContestLog(contestLog, format));
    log().info(QStringLiteral("run log exported"), kTag,
               {{QStringLiteral("runId"), run.runId()}, {QStringLiteral("path"), target->path}});
    if (isShown(view)) {
      showToast(view,
                {ToastKind::success, QStringLiteral("Log exported"), target->path, kToastTime},
                scheduler_);
    }
  } catch (...) {
    const QString reason = errorText(std::current_exception());
    log().error(QStringLiteral("run log export failed"), kTag, reason,
                {{QStringLiteral("runId"), run.runId()},
                 {QStringLiteral("path"), path.value_or(QString())}});
    if (isShown(view)) {
      showToast(view, {ToastKind::error, QStringLiteral("Log export failed"), reason, kToastTime},
                scheduler_);
    }
  }
}

void RunLogExporter::startExport(QWidget* view, const TrainingRunReview& review) {
  fireAndForget(exportLog(view, review));
}
