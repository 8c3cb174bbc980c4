#include "bottom_panel/time_and_score/time_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/time_format.h"
#include "contest_run/session/contest_manager.h"
#include "contest_run/session/contest_timer.h"
#include "theme/app_theme.h"

namespace {

QLabel* sideLabel(const QString& objectName, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(objectName);
  label->setFont(appTheme().text.labelLarge);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, appTheme().colors.onInverseSurface);
  label->setPalette(palette);
  return label;
}

}  // namespace

TimeArea::TimeArea(ContestManager& manager, QWidget* parent)
    : RoundedBox(appTheme().colors.inverseSurface, 0, parent),
      timer_(manager.contestTimer()),
      label_(new QLabel(formatDuration(elapsed_.state()), this)),
      remaining_(sideLabel(QStringLiteral("remainingTime"), this)),
      replay_(sideLabel(QStringLiteral("replayBadge"), this)) {
  setObjectName(QStringLiteral("timeArea"));
  label_->setObjectName(QStringLiteral("elapsedTime"));
  label_->setFont(appTheme().text.titleLarge);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, appTheme().colors.onInverseSurface);
  label_->setPalette(palette);
  remaining_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  remaining_->setToolTip(QStringLiteral("Time left in the run"));
  replay_->setText(QStringLiteral("REPLAY"));
  replay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  replay_->setToolTip(QStringLiteral("The run replays a past session's callers"));
  replay_->setVisible(false);
  // The elapsed time at the left, large; the time left, and "REPLAY" above
  // it during a replay, at the right.
  auto* side = new QVBoxLayout;
  side->setSpacing(0);
  side->addStretch(1);
  side->addWidget(replay_);
  side->addWidget(remaining_);
  side->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(label_);
  layout->addStretch(1);
  layout->addLayout(side);

  shown_ = elapsed_.listen([this](const std::chrono::seconds& elapsed) {
    label_->setText(formatDuration(elapsed));
    showRemaining(elapsed);
  });
  ticks_ = timer_.elapseTimeStream().subscribe(
      [this](const std::chrono::seconds& elapsed) { elapsed_.emit(elapsed); });
  running_ = manager.isContestRunningStream().subscribe([this, &manager](bool running) {
    if (!running) return;
    replay_->setVisible(manager.answerSource() != QStringLiteral("live"));
    showRemaining(std::chrono::seconds(0));
  });
}

void TimeArea::showRemaining(std::chrono::seconds elapsed) {
  const std::chrono::seconds left = std::max(timer_.limit() - elapsed, std::chrono::seconds(0));
  remaining_->setText(timer_.limit().count() > 0 ? formatDuration(left) + QStringLiteral(" left")
                                                 : QString());
}

QString TimeArea::text() const {
  return label_->text();
}

QString TimeArea::remainingText() const {
  return remaining_->text();
}

bool TimeArea::showsReplay() const {
  return !replay_->isHidden();
}
