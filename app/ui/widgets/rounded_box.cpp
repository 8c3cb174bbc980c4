#include "widgets/rounded_box.h"

#include <QPainter>
#include <QPainterPath>

RoundedBox::RoundedBox(std::optional<QColor> fill, int radius, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), radius_(radius) {}

void RoundedBox::setFill(std::optional<QColor> fill) {
  fill_ = std::move(fill);
  update();
}

void RoundedBox::setBorder(QColor color, int width) {
  borderColor_ = std::move(color);
  borderWidth_ = width;
  update();
}

void RoundedBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal inset = borderWidth_ / 2.0;
  QPainterPath outline;
  outline.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius_, radius_);
  if (fill_) painter.fillPath(outline, *fill_);
  if (borderWidth_ > 0) painter.strokePath(outline, QPen(borderColor_, borderWidth_));
}
