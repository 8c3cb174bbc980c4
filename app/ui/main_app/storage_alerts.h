#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "common/subscription.h"
#include "db/app_database.h"

class ContestManager;
class Scheduler;
class SettingsStore;

// Tells the operator, on `anchor`'s window, when what he does stops reaching
// the disk and when it reaches it again: the settings file that cannot be
// written, contacts the database keeps in memory. A failure stays on screen
// until he dismisses it or it is over. When a run stops with contacts still
// kept, they are also exported into the log folder once its review is made
// (its last writes with it), so that they survive the program.
class StorageAlerts {
 public:
  StorageAlerts(QWidget* anchor, SettingsStore& prefs, AppDatabase& database,
                ContestManager& manager, Scheduler& scheduler,
                std::function<QString()> exportFolder = logFolder);

  // The folder of this process's log files.
  static QString logFolder();

  // Exports what the database keeps, if anything, and says where it went.
  QCoro::Task<> exportUnsaved();

 private:
  void settingsWriteChanged(const std::optional<QString>& failure);
  void unsavedChanged(const UnsavedStatus& status);

  QPointer<QWidget> anchor_;
  QString settingsFileName_;
  AppDatabase& database_;
  Scheduler& scheduler_;
  std::function<QString()> exportFolder_;
  bool contactsFailing_ = false;
  // The failures on screen, closed once what they tell of is over.
  QPointer<QWidget> settingsToast_;
  QPointer<QWidget> contactsToast_;
  Subscription settingsWrites_;
  Subscription unsaved_;
  Subscription reviewed_;
};
