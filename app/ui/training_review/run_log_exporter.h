#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "contest_log/contest_log.h"
#include "settings/app_settings.h"
#include "training/session_review.h"

class AppDatabase;
class DxccManager;
class SaveFileDialog;
class Scheduler;

// "Export log…" of a stored run: asks where to save its log, in Cabrillo or
// ADIF as the file type chosen says, and writes it whole or not at all.
class RunLogExporter {
 public:
  static inline const QString kCabrilloFilter = QStringLiteral("Cabrillo (*.log)");
  static inline const QString kAdifFilter = QStringLiteral("ADIF (*.adi)");

  RunLogExporter(AppSettings settings, AppDatabase& database, const DxccManager& dxccManager,
                 SaveFileDialog& saveDialog, Scheduler& scheduler);

  // Asks and writes, then confirms with the file's path, or tells that the
  // export failed and logs why, in a toast over `view`'s window while `view`
  // is shown. Cancelling does nothing.
  QCoro::Task<> exportLog(QPointer<QWidget> view, TrainingRunReview review);
  // exportLog, started and left to finish on its own.
  void startExport(QWidget* view, const TrainingRunReview& review);

 private:
  AppSettings settings_;
  AppDatabase& database_;
  const DxccManager& dxccManager_;
  SaveFileDialog& saveDialog_;
  Scheduler& scheduler_;
};

// The name offered for a run's log: "DL1ABC-CQ-WPX-SSB-20250131-1400.log",
// the station, the contest and the run's start in UTC.
QString suggestedLogFileName(const ContestLog& log, const TrainingRunMetadata& run);
