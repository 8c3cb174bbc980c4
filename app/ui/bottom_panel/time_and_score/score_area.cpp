#include "bottom_panel/time_and_score/score_area.h"

#include <QFrame>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "bottom_panel/time_and_score/score_area_cubit.h"
#include "theme/app_theme.h"

namespace {

constexpr int kRuleThickness = 2;

QLabel* cell(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(appTheme().text.titleSmall);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QFrame* rule(QWidget* parent, bool horizontal) {
  auto* line = new QFrame(parent);
  if (horizontal) {
    line->setFixedHeight(kRuleThickness);
  } else {
    line->setFixedWidth(kRuleThickness);
  }
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, appTheme().colors.shadow);
  line->setPalette(palette);
  return line;
}

}  // namespace

ScoreArea::ScoreArea(ContestManager& manager, QWidget* parent)
    : QWidget(parent), cubit_(std::make_unique<ScoreAreaCubit>(manager)) {
  setObjectName(QStringLiteral("scoreArea"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(12, 8, 12, 8);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  grid->addWidget(cell(QStringLiteral("Raw"), this), 0, 2);
  verifiedTitle_ = cell(QStringLiteral("Verified"), this);
  verifiedTitle_->setObjectName(QStringLiteral("verifiedTitle"));
  grid->addWidget(verifiedTitle_, 0, 3);
  grid->addWidget(rule(this, true), 1, 0, 1, 4);
  const QStringList rowTitles = {QStringLiteral("QSOs"), QStringLiteral("Points"),
                                 QStringLiteral("Mult"), QStringLiteral("Score")};
  grid->addWidget(rule(this, false), 0, 1, static_cast<int>(rowTitles.size()) + 2, 1);
  for (int row = 0; row < static_cast<int>(rowTitles.size()); ++row) {
    grid->addWidget(cell(rowTitles[row], this), row + 2, 0);
    raw_[row] = cell(QStringLiteral("0"), this);
    verified_[row] = cell(QStringLiteral("0"), this);
    raw_[row]->setObjectName(QStringLiteral("raw") + rowTitles[row]);
    verified_[row]->setObjectName(QStringLiteral("verified") + rowTitles[row]);
    grid->addWidget(raw_[row], row + 2, 2);
    grid->addWidget(verified_[row], row + 2, 3);
  }
  grid->setColumnStretch(2, 1);
  grid->setColumnStretch(3, 1);

  shown_ = cubit_->state();
  scores_ = cubit_->listen([this](const ScoreAreaData& next) {
    if (next.rawScore != shown_.rawScore) showScore(raw_, next.rawScore);
    if (next.verifiedScore != shown_.verifiedScore) showScore(verified_, next.verifiedScore);
    shown_ = next;
  });
}

ScoreArea::~ScoreArea() = default;

void ScoreArea::setVerifiedExplanation(std::function<QString()> explanation) {
  explanation_ = std::move(explanation);
}

QString ScoreArea::verifiedExplanation() const {
  return explanation_ ? explanation_() : QString();
}

// Over the Verified column the tooltip says how it follows from the raw
// score, as things stand when the pointer rests there.
bool ScoreArea::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = verifiedExplanation();
    if (help->pos().x() >= verifiedTitle_->geometry().left() && !text.isEmpty()) {
      QToolTip::showText(help->globalPos(), text, this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

void ScoreArea::showScore(const Column& column, const ScoreData& score) {
  column[0]->setNum(score.qsoCount);
  column[1]->setNum(score.points);
  column[2]->setNum(score.multiplierCount);
  column[3]->setNum(score.score);
}
