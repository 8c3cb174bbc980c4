#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "common/subscription.h"
#include "contest_run/session/run_recording.h"
#include "settings/app_settings.h"
#include "training/session_review.h"

class ContestManager;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RunLogExporter;
class Scheduler;

// The summary of the run that just ended, on a panel over the dimmed page:
// its contest, mode and difficulty, its figures and its practice seed, with
// "Export log…", "Replay this session" and "Close". While it shows, the
// keyboard stays on its buttons and Escape closes it.
class TrainingReviewOverlay : public QWidget {
 public:
  // Follows the manager's review channel for its whole life; hidden while no review is shown.
  TrainingReviewOverlay(AppSettings settings, ContestManager& manager, Scheduler& scheduler,
                        RunLogExporter& logExporter, std::function<void()> onReplayChosen,
                        QWidget* parent = nullptr);

  const std::optional<TrainingRunReview>& review() const;
  // Says under the review where its run's recording was saved, or why not.
  void followRecordings(StateHolder<std::optional<RecordingOutcome>>& outcomes);
  // Says how the verified score of the run just ended follows from its raw
  // score; asked as each review shows.
  void setVerifiedExplanation(std::function<QString()> explanation);
  // Called each time the review goes away (Close, Escape or a replay chosen).
  void setClosedHandler(std::function<void()> handler);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void showReview(const TrainingRunReview& review);
  void dismiss();
  void replay();
  void showRecording();

  AppSettings settings_;
  Scheduler& scheduler_;
  RunLogExporter& logExporter_;
  std::function<void()> onReplayChosen_;
  std::function<void()> onClosed_;
  std::function<QString()> verifiedExplanation_;
  QLabel* verifiedExplanationLine_ = nullptr;
  std::optional<TrainingRunReview> review_;
  QWidget* panel_;
  QLabel* reason_;
  QLabel* run_;
  QVBoxLayout* content_;
  QWidget* figures_;
  QLabel* seed_;
  QPushButton* exportLog_;
  QLabel* recording_;
  QPushButton* replay_;
  QPushButton* close_;
  Subscription reviews_;
  std::optional<RecordingOutcome> recordingOutcome_;
  Subscription recordings_;
};
