#pragma once

#include <QWidget>

#include "settings/app_settings.h"

class CaptionedComboBox;
class SoundOutput;

// The "Output device" drop-down: "System default" and the system's playback
// devices, listed afresh each time its list opens. A stored
// device that is not connected stays listed as such, so that the choice holds
// when it returns. Choosing a device stores it and plays on it from then on.
class OutputDeviceChoice : public QWidget {
 public:
  OutputDeviceChoice(AppSettings settings, SoundOutput& output, QWidget* parent = nullptr);

  // Lists the devices present now and selects the stored one.
  void refresh();

 private:
  void choose(int index);

  AppSettings settings_;
  SoundOutput& output_;
  CaptionedComboBox* field_;
};
