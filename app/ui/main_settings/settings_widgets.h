#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QString>
#include <QWidget>

// The small pieces the settings column and its dialogs are made of.

// A drop-down filling its width, its caption above it; announced to
// accessibility tools by the caption.
class CaptionedComboBox : public QWidget {
 public:
  CaptionedComboBox(const QString& caption, QWidget* parent = nullptr);

  QComboBox& comboBox() const { return *comboBox_; }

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
