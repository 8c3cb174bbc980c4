#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "common/subscription.h"

// The listeners of one channel or state holder. Each listener sits in its own
// slot; cancelling a subscription empties the slot, so a delivery that was
// already on its way finds nobody to call.
template <typename T>
class ListenerList {
 public:
  using Listener = std::function<void(const T&)>;
  struct Slot {
    Listener listener;
  };
  using Snapshot = std::vector<std::weak_ptr<Slot>>;

  Subscription add(Listener listener) {
    auto slot = std::make_shared<Slot>(Slot{std::move(listener)});
    slots_->push_back(slot);
    std::weak_ptr<std::vector<std::shared_ptr<Slot>>> weakSlots = slots_;
    std::weak_ptr<Slot> weakSlot = slot;
    return Subscription([weakSlots, weakSlot] {
      auto slots = weakSlots.lock();
      auto cancelled = weakSlot.lock();
      if (!slots || !cancelled) return;
      cancelled->listener = nullptr;
      std::erase(*slots, cancelled);
    });
  }

  std::size_t size() const { return slots_->size(); }

  // The listeners present now; later additions are not part of it.
  Snapshot snapshot() const { return Snapshot(slots_->begin(), slots_->end()); }

  static void deliver(const Snapshot& snapshot, const T& value) {
    for (const auto& weakSlot : snapshot) {
      auto slot = weakSlot.lock();
      if (slot && slot->listener) {
        // A copy, so the listener may cancel its own subscription while it runs.
        auto listener = slot->listener;
        listener(value);
      }
    }
  }

 private:
  std::shared_ptr<std::vector<std::shared_ptr<Slot>>> slots_ =
      std::make_shared<std::vector<std::shared_ptr<Slot>>>();
};
