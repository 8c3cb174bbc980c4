#pragma once

#include <stdexcept>
#include <vector>

#include "common/channel.h"

// A channel for exactly one listener at a time. Values published while nobody
// listens are kept and delivered, in order, once a listener subscribes.
template <typename T>
class BufferedChannel {
 public:
  using Listener = typename ListenerList<T>::Listener;

  // Throws std::logic_error when another listener is still subscribed.
  Subscription subscribe(Listener listener) {
    if (listeners_.size() > 0) {
      throw std::logic_error("this channel allows only one listener");
    }
    Subscription subscription = listeners_.add(std::move(listener));
    if (!buffer_.empty()) {
      postToEventLoop([snapshot = listeners_.snapshot(), values = std::exchange(buffer_, {})] {
        for (const T& value : values) ListenerList<T>::deliver(snapshot, value);
      });
    }
    return subscription;
  }

  void publish(T value) {
    if (listeners_.size() == 0) {
      buffer_.push_back(std::move(value));
      return;
    }
    postToEventLoop([snapshot = listeners_.snapshot(), value = std::move(value)] {
      ListenerList<T>::deliver(snapshot, value);
    });
  }

 private:
  ListenerList<T> listeners_;
  std::vector<T> buffer_;
};
