#include "bottom_panel/qso_speed_area/qso_speed_area.h"

#include <QEvent>
#include <QFontMetrics>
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
  auto* heading = new QLabel(QStringLiteral("Rate"), rateBox);
  heading->setFont(theme.text.titleMedium);
  rate_ = new QLabel(cubit_->state(), rateBox);
  rate_->setObjectName(QStringLiteral("qsoRate"));
  QFont rateFont = theme.text.titleLarge;
  rateFont.setPixelSize(24);
  rateFont.setWeight(QFont::Light);
  rate_->setFont(rateFont);
  rate_->setAlignment(Qt::AlignCenter);
  rate_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // Laid out anew whenever the box is, with its width known.
  rate_->installEventFilter(this);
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

  rates_ = cubit_->listen([this](const QString& text) {
    rate_->setText(text);
    fitRateFont();
  });
}

// The rate at 24 pixels where it fits the box, smaller where the box is
// narrow: always whole.
void QsoSpeedArea::fitRateFont() {
  constexpr int kLargest = 24;
  constexpr int kSmallest = 12;
  // As wide as the widest rate the box shows, so that the size does not
  // change from one figure to the next.
  const QString widest = QStringLiteral("9999.9 QSOs/h");
  QFont font = rate_->font();
  int size = kLargest;
  for (; size > kSmallest; --size) {
    font.setPixelSize(size);
    if (QFontMetrics(font).horizontalAdvance(widest) <= rate_->contentsRect().width()) break;
  }
  font.setPixelSize(size);
  if (font != rate_->font()) rate_->setFont(font);
}

bool QsoSpeedArea::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rate_ && event->type() == QEvent::Resize) fitRateFont();
  return QWidget::eventFilter(watched, event);
}

QsoSpeedArea::~QsoSpeedArea() = default;

QString QsoSpeedArea::rateText() const {
  return rate_->text();
}
