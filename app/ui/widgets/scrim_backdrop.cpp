#include "widgets/scrim_backdrop.h"

#include <QMouseEvent>
#include <QPainter>

#include "theme/app_theme.h"

ScrimBackdrop::ScrimBackdrop(int alpha, QWidget* parent) : QWidget(parent), alpha_(alpha) {}

void ScrimBackdrop::paintEvent(QPaintEvent* /*event*/) {
  QColor backdrop = appTheme().colors.scrim;
  backdrop.setAlpha(alpha_);
  QPainter(this).fillRect(rect(), backdrop);
}

void ScrimBackdrop::mousePressEvent(QMouseEvent* event) {
  event->accept();
}
