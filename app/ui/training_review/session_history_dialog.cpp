#include "training_review/session_history_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "training_review/progress_chart.h"
#include "training_review/review_figures.h"
#include "training_review/run_log_exporter.h"
#include "training_review/session_replay.h"
#include "widgets/button_styles.h"
#include "widgets/dialog_parts.h"

namespace {

// Wide enough for an entry with the date, the figures and the seed on one line.
constexpr int kContentWidth = 560;

// One entry: contest and mode over the figures, the score at the right end
// with the verified score, when the run kept one, and "Export log…" under it.
QWidget* entryView(const TrainingRunReview& review, QPushButton* exportLog) {
  const Theme& theme = appTheme();
  const TrainingRunMetadata& run = review.metadata();
  auto* entry = new QWidget;
  auto* title = new QLabel(runSettingsText(run), entry);
  title->setObjectName(QStringLiteral("historyTitle"));
  title->setFont(theme.text.titleSmall);
  auto* subtitle = new QLabel(QStringLiteral("%1 · %2 QSOs · %3% · %4/h · seed %5")
                                  .arg(runStartText(run))
                                  .arg(review.qsoCount())
                                  .arg(accuracyText(review), rateText(review))
                                  .arg(run.questionSeed()),
                              entry);
  subtitle->setObjectName(QStringLiteral("historySubtitle"));
  subtitle->setFont(theme.text.bodySmall);
  auto* score = new QLabel(QStringLiteral("%1 pts").arg(review.score()), entry);
  score->setObjectName(QStringLiteral("historyScore"));
  score->setFont(theme.text.labelLarge);
  auto* scores = new QVBoxLayout;
  scores->setSpacing(2);
  scores->addWidget(score, 0, Qt::AlignRight);
  if (const std::optional<qint64> verified = review.verifiedScore()) {
    auto* verifiedScore = new QLabel(QStringLiteral("%1 verified").arg(*verified), entry);
    verifiedScore->setObjectName(QStringLiteral("historyVerifiedScore"));
    verifiedScore->setFont(theme.text.bodySmall);
    scores->addWidget(verifiedScore, 0, Qt::AlignRight);
  }
  scores->addWidget(exportLog, 0, Qt::AlignRight);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  auto* layout = new QHBoxLayout(entry);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->addLayout(texts, 1);
  layout->addLayout(scores);
  return entry;
}

QString accessibleLabel(const TrainingRunReview& review) {
  return QStringLiteral("%1, %2 percent accuracy")
      .arg(review.metadata().contestName(), accuracyText(review));
}

}  // namespace

SessionHistoryDialog::SessionHistoryDialog(AppSettings settings, Scheduler& scheduler,
                                           RunLogExporter& logExporter,
                                           std::function<void()> onReplayChosen, QWidget* parent)
    : QDialog(parent),
      settings_(std::move(settings)),
      scheduler_(scheduler),
      logExporter_(logExporter),
      onReplayChosen_(std::move(onReplayChosen)),
      history_(settings_.sessionHistory()) {
  setObjectName(QStringLiteral("sessionHistoryDialog"));
  setModal(true);
  const Theme& theme = appTheme();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dialogHeading(*this, QStringLiteral("Past sessions")));

  if (history_.isEmpty()) {
    auto* empty = new QLabel(QStringLiteral("No completed sessions yet."), this);
    empty->setObjectName(QStringLiteral("historyEmpty"));
    empty->setFont(theme.text.bodyMedium);
    empty->setFixedWidth(kContentWidth);
    layout->addWidget(empty);
  } else {
    entries_ = new QListWidget(this);
    entries_->setObjectName(QStringLiteral("historyEntries"));
    entries_->setAccessibleName(QStringLiteral("Past sessions"));
    entries_->setFixedWidth(kContentWidth);
    entries_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    entries_->setStyleSheet(
        QStringLiteral("QListWidget::item { border-bottom: 1px solid %1; }"
                       "QListWidget:focus { border: 2px solid %2; }")
            .arg(theme.colors.outlineVariant.name(), theme.colors.primary.name()));
    for (const TrainingRunReview& review : history_) {
      auto* item = new QListWidgetItem(entries_);
      item->setData(Qt::AccessibleTextRole, accessibleLabel(review));
      QPushButton* exportLog = textButton(QStringLiteral("Export log…"), nullptr);
      exportLog->setObjectName(QStringLiteral("historyExportLog"));
      exportLog->setAccessibleDescription(accessibleLabel(review));
      exportLog->setFocusPolicy(Qt::StrongFocus);
      connect(exportLog, &QPushButton::clicked, this,
              [this, review] { logExporter_.startExport(this, review); });
      QWidget* view = entryView(review, exportLog);
      item->setSizeHint(view->sizeHint());
      entries_->setItemWidget(item, view);
    }
    entries_->setCurrentRow(0);
    connect(entries_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(entries_->row(item)); });
    connect(entries_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(entries_->row(item)); });
    // The list takes the larger share of the height: more entries show at once.
    layout->addWidget(entries_, 3);
    chart_ = new ProgressChart(history_, this);
    chart_->setFixedWidth(kContentWidth);
    layout->addWidget(chart_, 2);
  }

  auto* actions = new QDialogButtonBox(this);
  QPushButton* close = actions->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("historyClose"));
  connect(actions, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(actions);
}

void SessionHistoryDialog::choose(int row) {
  // A double click is a click and an activation: one choice.
  if (chosen_ || row < 0 || row >= history_.size()) return;
  chosen_ = true;
  const TrainingRunReview& review = history_[row];
  chooseReplay(settings_, review);
  accept();
  confirmReplay(parentWidget() != nullptr ? parentWidget() : this, review, scheduler_);
  if (onReplayChosen_) onReplayChosen_();
}
