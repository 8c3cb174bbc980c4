#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// A plain surface with rounded corners, filled and optionally outlined, on
// which a region lays out its content.
class RoundedBox : public QWidget {
 public:
  RoundedBox(std::optional<QColor> fill, int radius, QWidget* parent = nullptr);

  void setFill(std::optional<QColor> fill);
  void setBorder(QColor color, int width);
  std::optional<QColor> fill() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> fill_;
  int radius_;
  QColor borderColor_;
  int borderWidth_ = 0;
};
