#include "widgets/circular_progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kDiameter = 36;
constexpr int kStrokeWidth = 4;
constexpr int kTurnMs = 1000;
constexpr int kArcSpanDegrees = 270;
}  // namespace

CircularProgressIndicator::CircularProgressIndicator(QWidget* parent)
    : QWidget(parent),
      rotation_(new QVariantAnimation(this)),
      color_(palette().highlight().color()) {
  rotation_->setStartValue(0);
  rotation_->setEndValue(360);
  rotation_->setDuration(kTurnMs);
  rotation_->setLoopCount(-1);
  connect(rotation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    angle_ = value.toInt();
    update();
  });
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CircularProgressIndicator::setColor(const QColor& color) {
  color_ = color;
  update();
}

QSize CircularProgressIndicator::sizeHint() const {
  return {kDiameter, kDiameter};
}

void CircularProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color_, kStrokeWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const int inset = kStrokeWidth / 2 + 1;
  const QRect circle = rect().adjusted(inset, inset, -inset, -inset);
  // Qt measures arcs in sixteenths of a degree, counter-clockwise; turn clockwise.
  painter.drawArc(circle, -angle_ * 16, kArcSpanDegrees * 16);
}

void CircularProgressIndicator::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rotation_->start();
}

void CircularProgressIndicator::hideEvent(QHideEvent* event) {
  rotation_->stop();
  QWidget::hideEvent(event);
}
