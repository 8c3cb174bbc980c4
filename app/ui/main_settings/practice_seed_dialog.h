#pragma once

#include <QDialog>

#include "settings/app_settings.h"

class FilteredLineEdit;
class SettingSwitch;

// The question and audio seeds of the next runs, and whether every run keeps
// them. Writes only on Save.
class PracticeSeedDialog : public QDialog {
 public:
  explicit PracticeSeedDialog(AppSettings settings, QWidget* parent = nullptr);

 private:
  void copyQuestionSeed();
  void save();

  AppSettings settings_;
  FilteredLineEdit* question_;
  FilteredLineEdit* audio_;
  SettingSwitch* lockQuestion_;
  SettingSwitch* lockAudio_;
};
