#include "bottom_panel/qso_speed_area/qso_record_speed_cubit.h"

#include "bottom_panel/qso_speed_area/qso_rate.h"
#include "contest_run/session/contest_manager.h"

QsoRecordSpeedCubit::QsoRecordSpeedCubit(ContestManager& manager)
    : StateHolder(noQsoRateText()), manager_(manager) {
  ticks_ = manager.contestTimer().elapseTimeStream().subscribe(
      [this](const std::chrono::seconds& elapsed) { updateQsoSpeed(elapsed); });
}

void QsoRecordSpeedCubit::updateQsoSpeed(std::chrono::seconds elapsed) {
  if (elapsed.count() == 0) {
    emit(noQsoRateText());
    return;
  }
  const QList<qint64> recentTimes = manager_.recentCurrentRunQsoTimes();
  if (const std::optional<QString> text = qsoRateText(elapsed, recentTimes)) emit(*text);
}
