#pragma once

#include <QWidget>
#include <functional>

// The keyboard reference: the fixed editing and sending keys on a panel over
// a dimmed page. Only its Close button hides it.
class KeyTips : public QWidget {
 public:
  explicit KeyTips(std::function<void()> onClose, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Clicks on the backdrop go nowhere.
  void mousePressEvent(QMouseEvent* event) override;
};
