#include "async/fire_and_forget.h"

#include "common/error_text.h"
#include "logging/app_logger.h"

namespace {

void logUncaughtAsyncError(const std::exception_ptr& error) {
  log().fatal(QStringLiteral("Uncaught asynchronous error"), QStringLiteral("crash"),
              errorText(error));
}

UncaughtAsyncErrorHandler& handler() {
  static UncaughtAsyncErrorHandler current = logUncaughtAsyncError;
  return current;
}

QCoro::Task<> guarded(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (...) {
    reportUncaughtAsyncError(std::current_exception());
  }
}

}  // namespace

void fireAndForget(QCoro::Task<> task) {
  guarded(std::move(task));
}

void setUncaughtAsyncErrorHandler(UncaughtAsyncErrorHandler newHandler) {
  handler() = newHandler ? std::move(newHandler) : logUncaughtAsyncError;
}

void reportUncaughtAsyncError(const std::exception_ptr& error) {
  try {
    handler()(error);
  } catch (...) {
    // The handler is the last resort; an error of its own has nowhere to go.
  }
}
