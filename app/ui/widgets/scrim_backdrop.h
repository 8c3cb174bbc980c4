#pragma once

#include <QWidget>

// A layer that dims whatever lies under it with the theme's scrim colour at
// `alpha` (of 255) and takes every click, so nothing under it can be reached
// with the mouse. Panels drawn over a page sit on it.
class ScrimBackdrop : public QWidget {
 public:
  explicit ScrimBackdrop(int alpha, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int alpha_;
};
