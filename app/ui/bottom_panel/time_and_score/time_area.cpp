#include "bottom_panel/time_and_score/time_area.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/time_format.h"
#include "contest_run/session/contest_timer.h"
#include "theme/app_theme.h"

TimeArea::TimeArea(ContestTimer& timer, QWidget* parent)
    : RoundedBox(appTheme().colors.inverseSurface, 0, parent),
      label_(new QLabel(formatDuration(elapsed_.state()), this)) {
  setObjectName(QStringLiteral("timeArea"));
  label_->setObjectName(QStringLiteral("elapsedTime"));
  label_->setFont(appTheme().text.titleLarge);
  label_->setAlignment(Qt::AlignCenter);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, appTheme().colors.onInverseSurface);
  label_->setPalette(palette);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label_);

  shown_ = elapsed_.listen(
      [this](const std::chrono::seconds& elapsed) { label_->setText(formatDuration(elapsed)); });
  ticks_ = timer.elapseTimeStream().subscribe(
      [this](const std::chrono::seconds& elapsed) { elapsed_.emit(elapsed); });
}

QString TimeArea::text() const {
  return label_->text();
}
