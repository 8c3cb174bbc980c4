#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "common/subscription.h"
#include "main_page/main_page_services.h"

class KeyTips;
class MainPageCubit;
class MainSettings;
class QsoOperationArea;
class QsoRecordTable;
class QsoSpeedArea;
class RunLogExporter;
class SaveFileDialog;
class TimeAndScoreArea;
class TrainingReviewOverlay;
struct RunRefusal;

// The operator's workplace: the contact table and the settings column of the
// next run on top; the input fields and function keys, the rate with
// RUN/STOP, and the time and score at the bottom. The keyboard reference and
// the review of the run that just ended are drawn over it all while they are
// open. It tells the operator when the sound output falls back to another
// device or loses its device, and what became of a run's recording.
class MainPage : public QWidget {
 public:
  explicit MainPage(MainPageServices services, QWidget* parent = nullptr);
  ~MainPage() override;

  QsoRecordTable& recordTable() const { return *recordTable_; }
  MainSettings& mainSettings() const { return *mainSettings_; }
  QsoOperationArea& operationArea() const { return *operationArea_; }
  QsoSpeedArea& speedArea() const { return *speedArea_; }
  TimeAndScoreArea& timeAndScoreArea() const { return *timeAndScoreArea_; }
  TrainingReviewOverlay& reviewOverlay() const { return *reviewOverlay_; }
  // The keyboard reference while it is open.
  KeyTips* keyTips() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showKeyTips(bool visible);
  void openSessionHistory();
  void openCopyingStatistics();
  void focusRefusedInput(const RunRefusal& refusal);
  void chooseStoredSoundDevice();
  bool isCovered() const;
  void fitSideColumns(int pageWidth);

  MainPageServices services_;
  std::unique_ptr<MainPageCubit> cubit_;
  std::unique_ptr<SaveFileDialog> saveDialog_;
  std::unique_ptr<RunLogExporter> logExporter_;
  QsoRecordTable* recordTable_;
  MainSettings* mainSettings_;
  QsoOperationArea* operationArea_;
  QsoSpeedArea* speedArea_;
  TimeAndScoreArea* timeAndScoreArea_;
  TrainingReviewOverlay* reviewOverlay_;
  QPointer<KeyTips> keyTips_;
  Subscription keyTipsShown_;
  Subscription soundEvents_;
  bool shownBefore_ = false;
};
