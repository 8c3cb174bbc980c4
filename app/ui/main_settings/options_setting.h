#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "common/subscription.h"
#include "settings/app_settings.h"

class CaptionedComboBox;
class FilteredLineEdit;
class OptionsCubit;
class OutputDeviceChoice;
class QPushButton;
class Scheduler;
class SettingSwitch;
class SoundOutput;
class VolumeSlider;

// The training mode, duration, difficulty, phonetic alphabet, volume and
// output device of the next run, whether it is recorded, and the doors to the function keys, the
// practice seeds, the past sessions and the copying statistics. Without a sound output there is no
// device to choose.
class OptionsSetting : public QWidget {
 public:
  OptionsSetting(AppSettings settings, Scheduler& scheduler, SoundOutput* soundOutput,
                 std::function<void()> openHistory, std::function<void()> openCopyingStatistics,
                 std::function<void()> keyBindingsSaved, QWidget* parent = nullptr);
  ~OptionsSetting() override;

  // Everything but "Review past sessions" and "Copying statistics" is
  // disabled while locked.
  void setLocked(bool locked);
  // Shows the mode, difficulty and seeds stored now.
  void followStoredSettings();

  FilteredLineEdit& durationEdit() const { return *duration_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void display();
  void setDuration(const QString& text);
  void showPracticeSeed();

  AppSettings settings_;
  Scheduler& scheduler_;
  std::unique_ptr<OptionsCubit> cubit_;
  CaptionedComboBox* mode_;
  QWidget* durationField_;
  FilteredLineEdit* duration_;
  CaptionedComboBox* difficulty_;
  CaptionedComboBox* phonic_;
  VolumeSlider* volume_;
  OutputDeviceChoice* outputDevice_ = nullptr;
  SettingSwitch* recordAudio_;
  QPushButton* functionKeys_;
  QPushButton* practiceSeed_;
  QPushButton* copyingStatistics_;
  QPushButton* history_;
  Subscription options_;
};
