#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <utility>

// The small pieces the settings column and its dialogs are made of.

// A control of the scrolling column that the mouse wheel changes only once it
// has the focus: a wheel turned to scroll the column past it scrolls on, and
// never takes the focus or changes a value on the way.
template <typename Control>
class WheelWithFocus : public Control {
 public:
  template <typename... Arguments>
  explicit WheelWithFocus(Arguments&&... arguments)
      : Control(std::forward<Arguments>(arguments)...) {
    this->setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void wheelEvent(QWheelEvent* event) override {
    if (this->hasFocus()) {
      Control::wheelEvent(event);
    } else {
      event->ignore();
    }
  }
};

// A drop-down filling its width, its caption above it; announced to
// accessibility tools by the caption.
class CaptionedComboBox : public QWidget {
 public:
  CaptionedComboBox(const QString& caption, QWidget* parent = nullptr);

  QComboBox& comboBox() const { return *comboBox_; }
  // Called each time the list is about to open, before it shows its entries.
  void setBeforePopup(std::function<void()> beforePopup);

 private:
  QComboBox* comboBox_;
};

// A switch with its title and a subtitle under it.
class SettingSwitch : public QCheckBox {
 public:
  SettingSwitch(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  QString subtitle_;
};

// The line of small text under a field.
QLabel* fieldHint(const QString& text, QWidget* parent);
