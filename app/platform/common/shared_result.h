#pragma once

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

// The outcome of one task, handed to any number of awaiters: each gets a copy
// of the same value or the same error, whether it asks while the task is still
// running or after it has finished. The task itself runs exactly once.
template <typename T>
class SharedResult {
  static_assert(!std::is_void_v<T>, "a shared result carries a value");

 public:
  explicit SharedResult(QCoro::Task<T> task) : state_(std::make_shared<State>()) {
    settle(std::move(task), state_);
  }

  QCoro::Task<T> get() const { return awaitOutcome(state_); }
  bool isFinished() const { return state_->finished; }

 private:
  struct State {
    bool finished = false;
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiting;
  };

  struct Outcome {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->finished; }
    void await_suspend(std::coroutine_handle<> awaiting) { state->waiting.push_back(awaiting); }
    void await_resume() const noexcept {}
  };

  static QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<State> state) {
    try {
      state->value = co_await std::move(task);
    } catch (...) {
      state->error = std::current_exception();
    }
    state->finished = true;
    // Resumed in the order they asked.
    for (std::coroutine_handle<> awaiting : std::exchange(state->waiting, {})) {
      awaiting.resume();
    }
  }

  static QCoro::Task<T> awaitOutcome(std::shared_ptr<State> state) {
    // A named awaiter: g++ keeps a temporary one outside the coroutine frame,
    // where it does not survive the suspension.
    Outcome outcome{state};
    co_await outcome;
    if (state->error) std::rethrow_exception(state->error);
    // A named copy: QCoro's Task would move out of a non-const lvalue, robbing
    // the awaiters still to come.
    T copy = *state->value;
    co_return copy;
  }

  std::shared_ptr<State> state_;
};
