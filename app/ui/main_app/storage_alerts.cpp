#include "main_app/storage_alerts.h"

#include <QDir>
#include <QFileInfo>

#include "async/fire_and_forget.h"
#include "common/error_text.h"
#include "contest_run/session/contest_manager.h"
#include "logging/log_session.h"
#include "settings_store/settings_store.h"
#include "training/session_review.h"
#include "widgets/toast.h"

namespace {

constexpr Milliseconds kRecoveredTime{4000};

}  // namespace

StorageAlerts::StorageAlerts(QWidget* anchor, SettingsStore& prefs, AppDatabase& database,
                             ContestManager& manager, Scheduler& scheduler,
                             std::function<QString()> exportFolder)
    : anchor_(anchor),
      settingsFileName_(QFileInfo(prefs.filePath()).fileName()),
      database_(database),
      scheduler_(scheduler),
      exportFolder_(std::move(exportFolder)) {
  settingsWrites_ = prefs.watchWriteFailure(
      [this](const std::optional<QString>& failure) { settingsWriteChanged(failure); });
  unsaved_ =
      database_.watchUnsaved([this](const UnsavedStatus& status) { unsavedChanged(status); });
  // The review comes once the stopped run's last writes were made.
  reviewed_ = manager.reviewStream().subscribe([this](const TrainingRunReview&) {
    if (!database_.unsavedStatus().isEmpty()) fireAndForget(exportUnsaved());
  });
}

QString StorageAlerts::logFolder() {
  if (const std::optional<LogLocation>& location = logSession().currentLocation) {
    return location->path;
  }
  return QDir::tempPath();
}

void StorageAlerts::settingsWriteChanged(const std::optional<QString>& failure) {
  if (!anchor_) return;
  if (settingsToast_) settingsToast_->close();
  if (failure) {
    settingsToast_ = showToast(
        anchor_,
        {ToastKind::error, QStringLiteral("Settings are not being saved"),
         QStringLiteral("Could not write %1: %2. Your changes are kept and saved as soon as "
                        "the file can be written.")
             .arg(settingsFileName_, *failure),
         kRecoveredTime, true},
        scheduler_);
  } else {
    showToast(
        anchor_,
        {ToastKind::success, QStringLiteral("Settings saved"),
         QStringLiteral("%1 holds every change again.").arg(settingsFileName_), kRecoveredTime},
        scheduler_);
  }
}

void StorageAlerts::unsavedChanged(const UnsavedStatus& status) {
  if (!anchor_) return;
  if (status.failure && !contactsFailing_) {
    contactsFailing_ = true;
    contactsToast_ =
        showToast(anchor_,
                  {ToastKind::error, QStringLiteral("Contacts are not being saved"),
                   QStringLiteral("Contacts are not being saved: %1. They are kept in memory and "
                                  "stored as soon as the history database takes them again; when "
                                  "the run stops they are also exported to the log folder.")
                       .arg(*status.failure),
                   kRecoveredTime, true},
                  scheduler_);
  } else if (status.isEmpty() && contactsFailing_) {
    contactsFailing_ = false;
    if (contactsToast_) contactsToast_->close();
    showToast(
        anchor_,
        {ToastKind::success, QStringLiteral("Contacts saved"),
         QStringLiteral("The contacts kept in memory are stored in the history."), kRecoveredTime},
        scheduler_);
  }
}

QCoro::Task<> StorageAlerts::exportUnsaved() {
  if (database_.unsavedStatus().isEmpty()) co_return;
  const QPointer<QWidget> anchor = anchor_;
  Scheduler& scheduler = scheduler_;
  std::optional<QString> path;
  std::optional<QString> failure;
  try {
    QCoro::Task<QString> exporting = database_.exportUnsaved(exportFolder_());
    path = co_await std::move(exporting);
  } catch (...) {
    failure = errorText(std::current_exception());
  }
  if (!anchor) co_return;
  if (path) {
    showToast(anchor,
              {ToastKind::warning, QStringLiteral("Unsaved contacts exported"),
               QStringLiteral("The contacts the history could not take are in %1.").arg(*path),
               kRecoveredTime, true},
              scheduler);
  } else {
    showToast(anchor,
              {ToastKind::error, QStringLiteral("Unsaved contacts could not be exported"),
               *failure + QStringLiteral(". They stay in memory until the program ends."),
               kRecoveredTime, true},
              scheduler);
  }
}
