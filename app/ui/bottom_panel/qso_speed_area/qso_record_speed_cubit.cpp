/*
 * Each clock tick starts a coroutine that fetches the recent contact times and emits the rate text
 * made from them.
 */
#include "bottom_panel/qso_speed_area/qso_record_speed_cubit.h"

#include "async/fire_and_forget.h"
#include "bottom_panel/qso_speed_area/qso_rate.h"
#include "contest_run/session/contest_manager.h"

QsoRecordSpeedCubit::QsoRecordSpeedCubit(ContestManager& manager)
    : StateHolder(noQsoRateText()), manager_(manager) {
  ticks_ = manager.contestTimer().elapseTimeStream().subscribe(
      [this](const std::chrono::seconds& elapsed) {
        fireAndForget(updateQsoSpeed(elapsed, alive_));
      });
}

QsoRecordSpeedCubit::~QsoRecordSpeedCubit() {
  *alive_ = false;
}

QCoro::Task<> QsoRecordSpeedCubit::updateQsoSpeed(std::chrono::seconds elapsed,
                                                  std::shared_ptr<bool> alive) {
  // Answered before any wait, so the text resets at once.
  if (elapsed.count() == 0) {
    emit(noQsoRateText());
    co_return;
  }
  const QList<qint64> recentTimes = co_await manager_.recentCurrentRunQsoTimes();
  // The flag is the coroutine's own shared copy, readable after the holder is gone; emit() on a
  // destroyed holder would not be valid.
  if (!*alive) co_return;
  if (const std::optional<QString> text = qsoRateText(elapsed, recentTimes)) emit(*text);
}
