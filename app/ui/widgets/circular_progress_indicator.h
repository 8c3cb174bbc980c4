#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// An indeterminate progress indicator: an arc that turns around a circle.
class CircularProgressIndicator : public QWidget {
  Q_OBJECT

 public:
  explicit CircularProgressIndicator(QWidget* parent = nullptr);

  void setColor(const QColor& color);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QVariantAnimation* rotation_;
  QColor color_;
  int angle_ = 0;
};
