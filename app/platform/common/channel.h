#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include "common/listener_list.h"

// Posts `work` to the application's event loop: it runs after the caller returns.
template <typename Work>
void postToEventLoop(Work work) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

// A publish/subscribe channel with any number of listeners. A published value
// reaches the listeners subscribed at that moment, from the event loop after
// the publisher has returned, in publishing order. Late subscribers get no replay.
template <typename T>
class Channel {
 public:
  using Listener = typename ListenerList<T>::Listener;

  Subscription subscribe(Listener listener) { return listeners_.add(std::move(listener)); }

  void publish(T value) {
    postToEventLoop([snapshot = listeners_.snapshot(), value = std::move(value)] {
      ListenerList<T>::deliver(snapshot, value);
    });
  }

  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  ListenerList<T> listeners_;
};
