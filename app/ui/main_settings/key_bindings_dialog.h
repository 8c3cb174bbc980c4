#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "settings/app_settings.h"

class QComboBox;
class Scheduler;

// Which function key sends each operator action. The choices are a working
// copy until Save, which refuses a key used twice.
class KeyBindingsDialog : public QDialog {
 public:
  KeyBindingsDialog(AppSettings settings, Scheduler& scheduler, QWidget* parent = nullptr);

  // The keys chosen so far, in the order of the actions.
  const QList<QString>& workingBindings() const { return bindings_; }

 private:
  void save();

  AppSettings settings_;
  Scheduler& scheduler_;
  QList<QString> bindings_;
};
