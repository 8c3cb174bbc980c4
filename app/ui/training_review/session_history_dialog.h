#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "settings/app_settings.h"
#include "training/session_review.h"

class ProgressChart;
class QListWidget;
class RunLogExporter;
class Scheduler;

// "Past sessions": the stored reviews, newest first, as they were when the
// dialog was built, and their rate and accuracy over time. Choosing one (a click, or Enter on the
// current entry) makes the next run its replay, closes the dialog and confirms the choice on the
// parent's window. Each entry's "Export log…" saves that run's log.
class SessionHistoryDialog : public QDialog {
 public:
  SessionHistoryDialog(AppSettings settings, Scheduler& scheduler, RunLogExporter& logExporter,
                       std::function<void()> onReplayChosen, QWidget* parent = nullptr);

  // The list of entries; null when the history is empty.
  QListWidget* entries() const { return entries_; }
  // The rate and accuracy of the runs; null when the history is empty.
  ProgressChart* chart() const { return chart_; }

 private:
  void choose(int row);

  AppSettings settings_;
  Scheduler& scheduler_;
  RunLogExporter& logExporter_;
  std::function<void()> onReplayChosen_;
  QList<TrainingRunReview> history_;
  QListWidget* entries_ = nullptr;
  ProgressChart* chart_ = nullptr;
  bool chosen_ = false;
};
