#include "bottom_panel/time_and_score/time_and_score_area.h"

#include <QVBoxLayout>

#include "bottom_panel/time_and_score/score_area.h"
#include "bottom_panel/time_and_score/time_area.h"
#include "contest_run/session/contest_manager.h"
#include "theme/app_theme.h"
#include "widgets/rounded_box.h"

TimeAndScoreArea::TimeAndScoreArea(ContestManager& manager, QWidget* parent)
    : QWidget(parent), time_(new TimeArea(manager, this)) {
  setObjectName(QStringLiteral("timeAndScoreArea"));
  time_->setFixedHeight(54);
  auto* scoreBox = new RoundedBox(appTheme().colors.secondaryContainer, 4, this);
  score_ = new ScoreArea(manager, scoreBox);
  auto* boxLayout = new QVBoxLayout(scoreBox);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  boxLayout->addWidget(score_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(15);
  layout->addWidget(time_);
  layout->addWidget(scoreBox, 1);
}
