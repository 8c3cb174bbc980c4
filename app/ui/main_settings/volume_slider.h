#pragma once

#include <QSlider>
#include <functional>

class QLabel;

// The incoming stations' volume, 0.2 to 1.2 in steps of 0.1. A label above
// it says what it sets and follows the value in percent, also while it is
// dragged; accessibility tools read the value as "N percent".
class VolumeSlider : public QWidget {
 public:
  explicit VolumeSlider(double volume, QWidget* parent = nullptr);

  QSlider& slider() const { return *slider_; }
  double volume() const;
  void setVolume(double volume);
  // "N percent", as accessibility tools read the value.
  QString accessibleValue() const;

  // Tells of every change the operator makes.
  void onVolumeChanged(std::function<void(double)> listener);

 private:
  int percent() const;
  void showValue();

  QSlider* slider_;
  QLabel* valueLabel_;
};
