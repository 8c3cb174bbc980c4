#pragma once

#include "common/listener_list.h"

// Holds one immutable value of a screen's state. Setting a value equal to the
// current one changes nothing; a new, different value replaces it and is handed
// to every listener at once.
template <typename T>
class StateHolder {
 public:
  using Listener = typename ListenerList<T>::Listener;

  explicit StateHolder(T initial) : state_(std::move(initial)) {}
  virtual ~StateHolder() = default;

  const T& state() const { return state_; }

  void emit(T next) {
    if (next == state_) return;
    state_ = std::move(next);
    // A copy: a listener that sets a further value must not change what the
    // remaining listeners of this change are given.
    const T current = state_;
    ListenerList<T>::deliver(listeners_.snapshot(), current);
  }

  Subscription listen(Listener listener) { return listeners_.add(std::move(listener)); }

 private:
  T state_;
  ListenerList<T> listeners_;
};
