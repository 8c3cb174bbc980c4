#include "bottom_panel/qso_speed_area/qso_speed_area.h"

#include <QLabel>
#include <QVBoxLayout>

#include "bottom_panel/qso_speed_area/qso_record_speed_cubit.h"
#include "bottom_panel/run_button/run_button.h"
#include "theme/app_theme.h"
#include "widgets/rounded_box.h"

QsoSpeedArea::QsoSpeedArea(AppSettings settings, ContestManager& manager, DxccManager& dxccManager,
                           Scheduler& scheduler,
                           std::function<std::optional<QString>()> openSoundDevice, QWidget* parent)
    : QWidget(parent),
      cubit_(std::make_unique<QsoRecordSpeedCubit>(manager)),
      runButton_(new RunButton(settings, manager, dxccManager, scheduler,
                               std::move(openSoundDevice), this)) {
  setObjectName(QStringLiteral("qsoSpeedArea"));
  const Theme& theme = appTheme();
  auto* rateBox = new RoundedBox(theme.colors.surfaceContainerHighest, 4, this);
  rateBox->setFixedHeight(92);
  auto* heading = new QLabel(QStringLiteral("QSO Records"), rateBox);
  heading->setFont(theme.text.titleMedium);
  rate_ = new QLabel(cubit_->state(), rateBox);
  rate_->setObjectName(QStringLiteral("qsoRate"));
  QFont rateFont = theme.text.titleLarge;
  rateFont.setPixelSize(24);
  rateFont.setWeight(QFont::Light);
  rate_->setFont(rateFont);
  rate_->setAlignment(Qt::AlignCenter);
  auto* boxLayout = new QVBoxLayout(rateBox);
  boxLayout->setContentsMargins(12, 8, 12, 8);
  boxLayout->addWidget(heading, 0, Qt::AlignLeft | Qt::AlignTop);
  boxLayout->addWidget(rate_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(24);
  layout->addWidget(rateBox);
  layout->addWidget(runButton_);
  layout->addStretch(1);

  rates_ = cubit_->listen([this](const QString& text) { rate_->setText(text); });
}

QsoSpeedArea::~QsoSpeedArea() = default;

QString QsoSpeedArea::rateText() const {
  return rate_->text();
}
