#pragma once

#include <QWidget>

class SaveFileDialog;

// What the operator sees when start-up failed: the error's text and two ways
// to hand the logs to someone who can help. He closes the window himself.
class StartupFailure : public QWidget {
 public:
  StartupFailure(const QString& message, SaveFileDialog& saveDialog, QWidget* parent = nullptr);
};
