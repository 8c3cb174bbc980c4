#pragma once

#include <QWidget>
#include <memory>

class SettingsStore;

// The surface shown once the application is ready; the operator's workplace
// is built on it.
class HomePage : public QWidget {
 public:
  explicit HomePage(std::shared_ptr<SettingsStore> prefs, QWidget* parent = nullptr);

  SettingsStore& prefs() const { return *prefs_; }

 private:
  std::shared_ptr<SettingsStore> prefs_;
};
