#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "audio/sound_output.h"
#include "engine/contest_run/support/run_fixture.h"
#include "main_settings/main_settings.h"
#include "support/fake_sound_device.h"
#include "support/fixed_save_dialog.h"
#include "widgets/filtered_line_edit.h"

// The settings column alone over a whole station on the virtual clock, in an
// active window beside a field of its own that stands for the QSO inputs.
class MainSettingsTest : public RunFixture {
 protected:
  MainSettingsTest() { build(); }
  ~MainSettingsTest() override { window_.reset(); }

  // Builds the column again, as with the settings stored now.
  void build() {
    window_.reset();
    window_ = std::make_unique<QWidget>();
    outside_ = new QLineEdit(window_.get());
    outside_->setObjectName(QStringLiteral("outside"));
    column_ = new MainSettings(
        MainSettingsServices{settings(), manager(), station().dxccManager(), station().scheduler(),
                             &soundOutput_, saveDialog_, [this] { ++historyOpened_; },
                             [this] { ++copyingStatisticsOpened_; },
                             [this] { ++keyBindingsSaved_; }},
        window_.get());
    auto* layout = new QVBoxLayout(window_.get());
    layout->addWidget(outside_);
    layout->addWidget(column_);
    window_->resize(420, 1400);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    station().settle();
  }

  MainSettings& column() { return *column_; }
  QLineEdit& outside() { return *outside_; }

  template <typename Widget = QWidget>
  Widget& child(const QString& name) {
    auto* found = column_->findChild<Widget*>(name);
    if (found == nullptr) ADD_FAILURE() << "no " << name.toStdString();
    return *found;
  }
  FilteredLineEdit& edit(const QString& name) { return child<FilteredLineEdit>(name); }
  QComboBox& combo(const QString& name) { return child<QComboBox>(name); }
  QPushButton& button(const QString& name) { return child<QPushButton>(name); }

  // Chooses the entry `text` of a drop-down as the operator does.
  static void choose(QComboBox& box, const QString& text) {
    const int index = box.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box.setCurrentIndex(index);
    Q_EMIT box.activated(index);
  }

  // Replaces the whole text of `field` by typing `text` into it.
  static void retype(QLineEdit& field, const QString& text) {
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, text);
  }

  // The texts of the toasts and the snack bar shown over `window`.
  static QStringList messagesOver(QWidget* window) {
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if ((label->objectName() == QStringLiteral("toastTitle") ||
           label->objectName() == QStringLiteral("snackBarText")) &&
          label->isVisible()) {
        texts.append(label->text());
      }
    }
    return texts;
  }

  FixedSaveDialog saveDialog_{std::nullopt};
  FakeSoundDevice soundDevice_;
  SoundOutput soundOutput_{soundDevice_, station().scheduler()};
  int historyOpened_ = 0;
  int copyingStatisticsOpened_ = 0;
  int keyBindingsSaved_ = 0;

 private:
  std::unique_ptr<QWidget> window_;
  QLineEdit* outside_ = nullptr;
  MainSettings* column_ = nullptr;
};
