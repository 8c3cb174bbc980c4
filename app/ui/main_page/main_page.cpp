#include "main_page/main_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "audio/sound_output.h"
#include "bottom_panel/qso_operation_area/qso_input_area.h"
#include "bottom_panel/qso_operation_area/qso_operation_area.h"
#include "bottom_panel/qso_speed_area/qso_speed_area.h"
#include "bottom_panel/run_button/run_button.h"
#include "bottom_panel/run_button/run_button_cubit.h"
#include "bottom_panel/time_and_score/score_area.h"
#include "bottom_panel/time_and_score/time_and_score_area.h"
#include "bottom_panel/time_and_score/verified_score_explanation.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/session/run_recording.h"
#include "copying_statistics/copying_statistics_dialog.h"
#include "main_page/key_tips.h"
#include "main_page/main_page_cubit.h"
#include "main_settings/main_settings.h"
#include "qso_result_table/qso_record_table.h"
#include "training_review/run_log_exporter.h"
#include "training_review/session_history_dialog.h"
#include "training_review/training_review_overlay.h"
#include "widgets/filtered_line_edit.h"
#include "widgets/save_file_dialog.h"
#include "widgets/sound_device_text.h"
#include "widgets/toast.h"

namespace {

// The side columns' widths from 1280 pixels of window on; a narrower window
// narrows them down to the minimum, so that the input fields and the function
// keys keep room for their texts.
constexpr int kSideColumnWidth = 370;
constexpr int kSpeedAreaWidth = 240;
constexpr int kNarrowSideColumnWidth = 290;
constexpr int kNarrowSpeedAreaWidth = 180;
constexpr int kFullWidthFrom = 1280;
constexpr int kNarrowWidth = 1024;
constexpr int kBottomRegionHeight = 200;
constexpr int kRegionSpacing = 18;
constexpr Milliseconds kSoundNoticeTime{10'000};

ToastMessage noticeOf(const SoundOutputEvent& event) {
  switch (event.kind) {
    case SoundOutputEvent::Kind::fellBack:
      return {ToastKind::warning, QStringLiteral("Output device not found"),
              QStringLiteral("\"%1\" is not available: sound plays on the system default.")
                  .arg(event.text),
              kSoundNoticeTime};
    case SoundOutputEvent::Kind::reopened:
      return {ToastKind::warning, QStringLiteral("Sound device lost"),
              QStringLiteral("Sound now plays on %1.").arg(event.text), kSoundNoticeTime};
    case SoundOutputEvent::Kind::lost:
      break;
  }
  return noSoundDeviceToast(event.text);
}

}  // namespace

MainPage::MainPage(MainPageServices services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      cubit_(std::make_unique<MainPageCubit>()),
      saveDialog_(std::make_unique<QtSaveFileDialog>(this)),
      logExporter_(std::make_unique<RunLogExporter>(services.settings, services.database,
                                                    services.dxccManager, *saveDialog_,
                                                    services.scheduler)) {
  setObjectName(QStringLiteral("mainPage"));
  recordTable_ = new QsoRecordTable(services.manager, this);
  mainSettings_ = new MainSettings(
      {services.settings, services.manager, services.dxccManager, services.scheduler,
       services.soundOutput, *saveDialog_, [this] { openSessionHistory(); },
       [this] { openCopyingStatistics(); }, [this] { operationArea_->reloadFunctionKeys(); }},
      this);
  operationArea_ = new QsoOperationArea(
      services.settings, services.input, services.manager, [this] { cubit_->showKeyTips(); }, this);
  speedArea_ = new QsoSpeedArea(services.settings, services.manager, services.dxccManager,
                                services.scheduler, services.openSoundDevice, this);
  timeAndScoreArea_ = new TimeAndScoreArea(services.manager, this);
  fitSideColumns(kFullWidthFrom);

  auto* top = new QHBoxLayout;
  top->setSpacing(kRegionSpacing);
  top->addWidget(recordTable_, 1);
  top->addWidget(mainSettings_);

  auto* bottomRegion = new QWidget(this);
  bottomRegion->setObjectName(QStringLiteral("bottomPanel"));
  bottomRegion->setFixedHeight(kBottomRegionHeight);
  auto* bottom = new QHBoxLayout(bottomRegion);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->setSpacing(kRegionSpacing);
  bottom->addWidget(operationArea_, 1);
  bottom->addWidget(speedArea_);
  bottom->addWidget(timeAndScoreArea_);

  auto* working = new QVBoxLayout(this);
  working->setContentsMargins(16, 16, 16, 12);
  working->setSpacing(12);
  working->addLayout(top, 1);
  working->addWidget(bottomRegion);

  keyTipsShown_ = cubit_->listen([this](bool visible) { showKeyTips(visible); });
  speedArea_->runButton().setRefusalHandler(
      [this](const RunRefusal& refusal) { focusRefusedInput(refusal); });

  // A replay chosen from the review writes the next run's contest, mode and
  // difficulty; the column shows them at once.
  reviewOverlay_ = new TrainingReviewOverlay(
      services.settings, services.manager, services.scheduler, *logExporter_,
      [this] { mainSettings_->followStoredSettings(); }, this);
  reviewOverlay_->setGeometry(rect());
  // The log checker's reasons, from the contacts the table shows.
  const auto explanation = [this] {
    return verifiedScoreExplanation(recordTable_->verifiedLosses());
  };
  reviewOverlay_->setVerifiedExplanation(explanation);
  timeAndScoreArea_->scoreArea().setVerifiedExplanation(explanation);
  // Once the review is closed, the cursor is back in Call, where Enter starts the next run.
  reviewOverlay_->setClosedHandler(
      [this] { operationArea_->inputArea().callField().setFocus(Qt::OtherFocusReason); });

  if (services.soundOutput) {
    soundEvents_ = services.soundOutput->subscribe(
        [this](const SoundOutputEvent& event) { showToast(this, noticeOf(event)); });
  }
  if (services.recording) reviewOverlay_->followRecordings(services.recording->outcome());
}

MainPage::~MainPage() = default;

KeyTips* MainPage::keyTips() const {
  return keyTips_;
}

void MainPage::showKeyTips(bool visible) {
  if (!visible) {
    // Closed from its own button: it goes once that click is done.
    if (keyTips_) {
      keyTips_->hide();
      keyTips_->deleteLater();
    }
    return;
  }
  keyTips_ = new KeyTips([this] { cubit_->hideKeyTips(); }, this);
  keyTips_->setGeometry(rect());
  keyTips_->show();
  keyTips_->raise();
}

void MainPage::openSessionHistory() {
  auto* dialog = new SessionHistoryDialog(
      services_.settings, services_.scheduler, *logExporter_,
      [this] { mainSettings_->followStoredSettings(); }, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void MainPage::openCopyingStatistics() {
  auto* dialog = new CopyingStatisticsDialog(services_.database, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

void MainPage::focusRefusedInput(const RunRefusal& refusal) {
  switch (refusal.input) {
    case RunRefusal::Input::stationCallsign:
      mainSettings_->focusStationCallsign();
      return;
    case RunRefusal::Input::duration:
      mainSettings_->focusDuration();
      return;
    case RunRefusal::Input::stationExchange:
      mainSettings_->focusStationExchange(refusal.fieldId);
      return;
    case RunRefusal::Input::soundDevice:
      return;
  }
}

bool MainPage::isCovered() const {
  return reviewOverlay_->isVisible() || (keyTips_ && keyTips_->isVisible());
}

// Keys no input took. Between runs Enter (in a field, or with the cursor
// nowhere) and F1 start a run, as RUN does; Enter on a button presses it.
// Escape closes the keyboard reference.
void MainPage::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (!plain) return QWidget::keyPressEvent(event);
  const int key = event->key();
  if (key == Qt::Key_Escape && keyTips_ && keyTips_->isVisible()) {
    cubit_->hideKeyTips();
    return;
  }
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (enter) {
    if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
      button->click();
      return;
    }
  }
  if ((enter || key == Qt::Key_F1) && !isCovered() && !speedArea_->runButton().isRunning()) {
    speedArea_->runButton().click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MainPage::fitSideColumns(int pageWidth) {
  const double share =
      std::clamp(double(pageWidth - kNarrowWidth) / (kFullWidthFrom - kNarrowWidth), 0.0, 1.0);
  const auto between = [share](int narrow, int full) {
    return narrow + static_cast<int>(std::lround(share * (full - narrow)));
  };
  const int side = between(kNarrowSideColumnWidth, kSideColumnWidth);
  mainSettings_->setFixedWidth(side);
  timeAndScoreArea_->setFixedWidth(side);
  speedArea_->setFixedWidth(between(kNarrowSpeedAreaWidth, kSpeedAreaWidth));
}

void MainPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitSideColumns(width());
  if (keyTips_) keyTips_->setGeometry(rect());
  reviewOverlay_->setGeometry(rect());
}

// On the first start the station callsign is what RUN needs first: its input
// waits with the cursor. Later the cursor waits in Call.
void MainPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownBefore_) return;
  shownBefore_ = true;
  // Messages show over the contact table, which holds no control: the
  // settings, the fields and RUN stay in sight and in reach.
  setMessageArea(recordTable_);
  if (services_.settings.stationCallsign().get().isEmpty()) {
    mainSettings_->focusStationCallsign();
  } else {
    operationArea_->inputArea().callField().setFocus(Qt::OtherFocusReason);
  }
  chooseStoredSoundDevice();
}

// The device comes up before the settings are read, on the system default;
// once the page shows, it plays on the operator's choice.
void MainPage::chooseStoredSoundDevice() {
  if (!services_.soundOutput) return;
  const QString stored = services_.settings.audioDevice().get();
  if (const std::optional<QString> failure = services_.soundOutput->choose(stored)) {
    showToast(this, noSoundDeviceToast(*failure));
  }
}
