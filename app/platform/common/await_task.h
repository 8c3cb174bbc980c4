#pragma once

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <type_traits>

// Runs the event loop until `task` has finished and returns its result or
// rethrows its error. Unlike QCoro::waitFor it also copes with tasks that
// finished before they were handed over.
namespace await_task_detail {

template <typename T>
struct Outcome {
  bool done = false;
  std::exception_ptr error;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
};

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, Outcome<T>& outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      outcome.value = co_await std::move(task);
    }
  } catch (...) {
    outcome.error = std::current_exception();
  }
  outcome.done = true;
}

}  // namespace await_task_detail

template <typename T>
T awaitTask(QCoro::Task<T> task) {
  await_task_detail::Outcome<T> outcome;
  await_task_detail::settle(std::move(task), outcome);
  while (!outcome.done) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  if (outcome.error) std::rethrow_exception(outcome.error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome.value);
}
