#pragma once

#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QString>
#include <exception>
#include <type_traits>

#include "common/error_text.h"
#include "logging/app_logger.h"

// Numbers and times the steps of start-up: "BOOT 05 database_ready start",
// then "... ok" with its duration, or "... failed" with the error.
class BootTrace {
 public:
  // Runs `action` (returning a QCoro::Task) as the next numbered step. The
  // number is taken when the step starts, so a step left running keeps it.
  // A failure is logged and rethrown.
  template <typename Action>
  auto step(QString name, Action action) -> std::invoke_result_t<Action> {
    const QString label = QStringLiteral("BOOT %1 %2").arg(nextNumber(), name);
    log().info(label + QStringLiteral(" start"), kTag);
    QElapsedTimer timer;
    timer.start();
    try {
      if constexpr (std::is_void_v<typename decltype(action())::value_type>) {
        co_await action();
        logSuccess(label, timer);
        co_return;
      } else {
        auto result = co_await action();
        logSuccess(label, timer);
        co_return result;
      }
    } catch (...) {
      log().error(label + QStringLiteral(" failed"), kTag, errorText(std::current_exception()),
                  {{QStringLiteral("durMs"), timer.elapsed()}});
      throw;
    }
  }

 private:
  static inline const QString kTag = QStringLiteral("boot");

  QString nextNumber() { return QStringLiteral("%1").arg(++counter_, 2, 10, QLatin1Char('0')); }
  static void logSuccess(const QString& label, const QElapsedTimer& timer) {
    log().info(label + QStringLiteral(" ok"), kTag, {{QStringLiteral("durMs"), timer.elapsed()}});
  }

  int counter_ = 0;
};

// The program's one boot trace.
BootTrace& boot();
