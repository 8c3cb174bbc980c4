#include "training_review/training_review_overlay.h"

#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "contest_run/session/contest_manager.h"
#include "theme/app_theme.h"
#include "training_review/review_figures.h"
#include "training_review/run_log_exporter.h"
#include "training_review/session_replay.h"
#include "widgets/button_styles.h"
#include "widgets/rounded_box.h"
#include "widgets/scrim_backdrop.h"

namespace {

constexpr int kBackdropAlpha = 150;
constexpr int kPanelMaxWidth = 510;
constexpr int kPanelRadius = 16;
constexpr int kPanelPadding = 24;
constexpr int kFigureWidth = 125;
constexpr int kFigureGap = 24;
constexpr int kFigureLineGap = 12;
constexpr int kFigureValueSize = 20;
// Blocks that fit side by side on the widest panel; further ones wrap.
constexpr int kFiguresPerLine =
    (kPanelMaxWidth - 2 * kPanelPadding + kFigureGap) / (kFigureWidth + kFigureGap);

// The sentence a review shows for why its run ended, if its reason has one.
QString reasonLine(const QString& endReason) {
  if (endReason == QStringLiteral("replay_completed")) {
    return QStringLiteral("Replay completed. All recorded answers have been replayed.");
  }
  if (endReason == QStringLiteral("callsign_pool_exhausted")) {
    return QStringLiteral("Training completed. All available stations have been used.");
  }
  if (endReason == ContestManager::kSoundDeviceLost) {
    return QStringLiteral(
        "Training stopped. The sound device was lost and no other could be "
        "opened.");
  }
  return QString();
}

struct Figure {
  QString objectName;
  QString caption;
  QString value;
};

QList<Figure> figuresOf(const TrainingRunReview& review) {
  QList<Figure> figures;
  figures.append(
      {QStringLiteral("reviewQsos"), QStringLiteral("QSOs"), QString::number(review.qsoCount())});
  // Always there, so that the figures keep their places from run to run.
  figures.append({QStringLiteral("reviewDuplicates"), QStringLiteral("Duplicates"),
                  QString::number(review.duplicateCount())});
  figures.append(
      {QStringLiteral("reviewAccuracy"), QStringLiteral("Accuracy"), accuracyText(review) + u'%'});
  figures.append({QStringLiteral("reviewRate"), QStringLiteral("Rate"),
                  rateText(review) + QStringLiteral("/h")});
  figures.append(
      {QStringLiteral("reviewScore"), QStringLiteral("Score"), QString::number(review.score())});
  if (const std::optional<qint64> verified = review.verifiedScore()) {
    figures.append(
        {QStringLiteral("reviewVerified"), QStringLiteral("Verified"), QString::number(*verified)});
  }
  figures.append({QStringLiteral("reviewCallErrors"), QStringLiteral("Call errors"),
                  QString::number(review.callsignErrors())});
  figures.append({QStringLiteral("reviewExchangeErrors"), QStringLiteral("Exchange errors"),
                  QString::number(review.exchangeErrors())});
  return figures;
}

// A block of its caption over its value.
QWidget* figureBlock(const Figure& figure, QWidget* parent) {
  const Theme& theme = appTheme();
  auto* block = new QWidget(parent);
  block->setFixedWidth(kFigureWidth);
  auto* caption = new QLabel(figure.caption, block);
  caption->setFont(theme.text.bodySmall);
  auto* value = new QLabel(figure.value, block);
  value->setObjectName(figure.objectName);
  value->setAccessibleName(figure.caption);
  value->setAccessibleDescription(figure.value);
  QFont valueFont = theme.text.titleLarge;
  valueFont.setPixelSize(kFigureValueSize);
  valueFont.setWeight(QFont::DemiBold);
  value->setFont(valueFont);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(caption);
  layout->addWidget(value);
  return block;
}

// The figures left to right, wrapping to further lines.
QWidget* figureBlocks(const TrainingRunReview& review, QWidget* parent) {
  auto* blocks = new QWidget(parent);
  auto* grid = new QGridLayout(blocks);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(kFigureGap);
  grid->setVerticalSpacing(kFigureLineGap);
  grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QList<Figure> figures = figuresOf(review);
  for (int index = 0; index < figures.size(); ++index) {
    grid->addWidget(figureBlock(figures[index], blocks), index / kFiguresPerLine,
                    index % kFiguresPerLine);
  }
  return blocks;
}

// "Close", filled in the primary colours, a little wider than the plain style.
QString closeButtonStyle() {
  const ColorScheme& colors = appTheme().colors;
  return filledButtonStyle(colors.primary, colors.onPrimary, 16) +
         QStringLiteral("QPushButton { padding: 6px 16px; }");
}

}  // namespace

TrainingReviewOverlay::TrainingReviewOverlay(AppSettings settings, ContestManager& manager,
                                             Scheduler& scheduler, RunLogExporter& logExporter,
                                             std::function<void()> onReplayChosen, QWidget* parent)
    : QWidget(parent),
      settings_(std::move(settings)),
      scheduler_(scheduler),
      logExporter_(logExporter),
      onReplayChosen_(std::move(onReplayChosen)) {
  setObjectName(QStringLiteral("trainingReviewOverlay"));
  const Theme& theme = appTheme();
  auto* backdrop = new ScrimBackdrop(kBackdropAlpha, this);

  auto* panel = new RoundedBox(theme.colors.surface, kPanelRadius, this);
  panel_ = panel;
  panel->setObjectName(QStringLiteral("trainingReviewPanel"));
  panel->setAccessibleName(QStringLiteral("Training review"));
  panel->setMaximumWidth(kPanelMaxWidth);

  auto* title = new QLabel(QStringLiteral("Session review"), panel);
  title->setObjectName(QStringLiteral("reviewTitle"));
  title->setFont(theme.text.headlineSmall);
  reason_ = new QLabel(panel);
  reason_->setObjectName(QStringLiteral("reviewReason"));
  reason_->setWordWrap(true);
  reason_->setFont(theme.text.bodyMedium);
  run_ = new QLabel(panel);
  run_->setObjectName(QStringLiteral("reviewRun"));
  run_->setFont(theme.text.bodyMedium);
  figures_ = new QWidget(panel);
  verifiedExplanationLine_ = new QLabel(panel);
  verifiedExplanationLine_->setObjectName(QStringLiteral("reviewVerifiedExplanation"));
  verifiedExplanationLine_->setWordWrap(true);
  verifiedExplanationLine_->setFont(theme.text.bodySmall);
  verifiedExplanationLine_->setVisible(false);
  seed_ = new QLabel(panel);
  seed_->setObjectName(QStringLiteral("reviewSeed"));
  seed_->setFont(theme.text.bodySmall);
  recording_ = new QLabel(panel);
  recording_->setObjectName(QStringLiteral("reviewRecording"));
  recording_->setAccessibleName(QStringLiteral("Recording"));
  recording_->setFont(theme.text.bodySmall);
  recording_->setWordWrap(true);
  recording_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  recording_->setVisible(false);

  exportLog_ = textButton(QStringLiteral("Export log…"), panel);
  exportLog_->setObjectName(QStringLiteral("reviewExportLog"));
  exportLog_->setAccessibleDescription(
      QStringLiteral("Saves the session's contacts as a Cabrillo or ADIF file"));
  replay_ = textButton(QStringLiteral("Replay this session"), panel);
  replay_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  replay_->setObjectName(QStringLiteral("reviewReplay"));
  close_ = new QPushButton(QStringLiteral("Close"), panel);
  close_->setObjectName(QStringLiteral("reviewClose"));
  close_->setStyleSheet(closeButtonStyle());
  close_->setCursor(Qt::PointingHandCursor);
  for (QPushButton* button : {exportLog_, replay_, close_}) button->setFocusPolicy(Qt::StrongFocus);
  connect(exportLog_, &QPushButton::clicked, this, [this] {
    if (review_) logExporter_.startExport(this, *review_);
  });
  connect(replay_, &QPushButton::clicked, this, [this] { replay(); });
  connect(close_, &QPushButton::clicked, this, [this] { dismiss(); });

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  buttons->addWidget(exportLog_);
  buttons->addStretch(1);
  buttons->addWidget(replay_);
  buttons->addWidget(close_);

  content_ = new QVBoxLayout(panel);
  content_->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
  content_->setSpacing(0);
  content_->addWidget(title);
  content_->addWidget(reason_);
  content_->addSpacing(8);
  content_->addWidget(run_);
  content_->addSpacing(16);
  content_->addWidget(figures_);
  content_->addSpacing(10);
  content_->addWidget(verifiedExplanationLine_);
  content_->addSpacing(10);
  content_->addWidget(seed_);
  content_->addWidget(recording_);
  content_->addSpacing(8);
  content_->addLayout(buttons);

  // The backdrop fills the overlay; the panel sits centred on it.
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(backdrop, 0, 0);
  layout->addWidget(panel, 0, 0, Qt::AlignCenter);

  setVisible(false);
  reviews_ = manager.reviewStream().subscribe(
      [this](const TrainingRunReview& review) { showReview(review); });
}

const std::optional<TrainingRunReview>& TrainingReviewOverlay::review() const {
  return review_;
}

void TrainingReviewOverlay::showReview(const TrainingRunReview& review) {
  review_ = review;
  const TrainingRunMetadata& run = review.metadata();
  const QString reason = reasonLine(review.endReason());
  reason_->setText(reason);
  reason_->setVisible(!reason.isEmpty());
  run_->setText(runSettingsText(run));
  QWidget* figures = figureBlocks(review, figures_->parentWidget());
  delete content_->replaceWidget(figures_, figures);
  delete figures_;
  figures_ = figures;
  figures_->show();
  seed_->setText(QStringLiteral("Practice seed: %1").arg(run.questionSeed()));
  const QString explanation =
      review.verifiedScore() && verifiedExplanation_ ? verifiedExplanation_() : QString();
  verifiedExplanationLine_->setText(explanation);
  verifiedExplanationLine_->setVisible(!explanation.isEmpty());
  if (auto* verified = figures_->findChild<QLabel*>(QStringLiteral("reviewVerified"))) {
    verified->setToolTip(explanation);
    verified->parentWidget()->setToolTip(explanation);
  }
  showRecording();

  setVisible(true);
  raise();
  close_->setFocus(Qt::OtherFocusReason);
  // Screen readers announce the panel as it appears, as a live region.
  QAccessibleEvent announcement(panel_, QAccessible::Alert);
  QAccessible::updateAccessibility(&announcement);
}

void TrainingReviewOverlay::followRecordings(
    StateHolder<std::optional<RecordingOutcome>>& outcomes) {
  recordingOutcome_ = outcomes.state();
  recordings_ = outcomes.listen([this](const std::optional<RecordingOutcome>& outcome) {
    recordingOutcome_ = outcome;
    showRecording();
  });
  showRecording();
}

// The outcome and the review arrive in either order; each shows with its own run only.
void TrainingReviewOverlay::showRecording() {
  const bool shown =
      review_ && recordingOutcome_ && recordingOutcome_->runId == review_->metadata().runId();
  recording_->setText(shown ? recordingOutcome_->sentence() : QString());
  recording_->setAccessibleDescription(recording_->text());
  recording_->setVisible(shown);
}

void TrainingReviewOverlay::setVerifiedExplanation(std::function<QString()> explanation) {
  verifiedExplanation_ = std::move(explanation);
}

void TrainingReviewOverlay::setClosedHandler(std::function<void()> handler) {
  onClosed_ = std::move(handler);
}

void TrainingReviewOverlay::dismiss() {
  review_.reset();
  setVisible(false);
  if (onClosed_) onClosed_();
}

void TrainingReviewOverlay::replay() {
  if (!review_) return;
  const TrainingRunReview chosen = *review_;
  chooseReplay(settings_, chosen);
  dismiss();
  confirmReplay(this, chosen, scheduler_);
  if (onReplayChosen_) onReplayChosen_();
}

void TrainingReviewOverlay::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && review_) {
    dismiss();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TrainingReviewOverlay::focusNextPrevChild(bool next) {
  if (!isVisible()) return QWidget::focusNextPrevChild(next);
  // Round the buttons, forwards or backwards.
  const QList<QPushButton*> buttons = {exportLog_, replay_, close_};
  qsizetype focused = 0;
  while (focused < buttons.size() && !buttons[focused]->hasFocus()) ++focused;
  const qsizetype step = next ? 1 : buttons.size() - 1;
  buttons[(focused + step) % buttons.size()]->setFocus(next ? Qt::TabFocusReason
                                                            : Qt::BacktabFocusReason);
  return true;
}
