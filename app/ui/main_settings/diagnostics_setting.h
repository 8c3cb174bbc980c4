#pragma once

#include <QWidget>

#include "settings/app_settings.h"

class SaveFileDialog;

// Verbose logging, and the diagnostic summary and log archive to hand on.
class DiagnosticsSetting : public QWidget {
 public:
  DiagnosticsSetting(AppSettings settings, SaveFileDialog& saveDialog, QWidget* parent = nullptr);
};
