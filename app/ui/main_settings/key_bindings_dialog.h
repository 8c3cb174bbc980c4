#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <optional>

#include "settings/app_settings.h"

class QComboBox;
class QLabel;

// Which function key sends each operator action. The choices are a working
// copy until Save (or Enter), which refuses a key used twice and says, above
// the buttons, which key and which two actions. "Restore defaults" puts back
// F1 to F8 in the order of the actions.
class KeyBindingsDialog : public QDialog {
 public:
  explicit KeyBindingsDialog(AppSettings settings, QWidget* parent = nullptr);

  // The keys chosen so far, in the order of the actions.
  const QList<QString>& workingBindings() const { return bindings_; }

 private:
  void save();
  void restoreDefaults();
  // The first key chosen twice, with the two actions, if any.
  std::optional<QString> clashMessage() const;
  void showClash(bool shown);

  AppSettings settings_;
  QList<QString> bindings_;
  QList<QComboBox*> keys_;
  QLabel* clash_ = nullptr;
};
