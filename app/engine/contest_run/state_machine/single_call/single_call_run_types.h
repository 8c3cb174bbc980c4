#pragma once

#include <QString>
#include <memory>

#include "caller/pile_call.h"

// Base of every state of the single-call machines (run mode and search and
// pounce). States are immutable; a new object means the machine moved on.
class SingleCallRunState {
 public:
  virtual ~SingleCallRunState() = default;
  // The type name and fields, for the log.
  virtual QString toString() const = 0;
};

// Base of every event of the single-call machines.
class SingleCallRunEvent {
 public:
  virtual ~SingleCallRunEvent() = default;
  // The type name and fields, for the log.
  virtual QString toString() const = 0;
};

using SingleCallRunStatePtr = std::shared_ptr<const SingleCallRunState>;
using SingleCallRunEventPtr = std::shared_ptr<const SingleCallRunEvent>;

// The one way to ask what a state or an event is: `object` as a `Concrete`,
// null when it is another type (or null itself).
template <typename Concrete, typename Base>
std::shared_ptr<const Concrete> as(const std::shared_ptr<const Base>& object) {
  return std::dynamic_pointer_cast<const Concrete>(object);
}

template <typename Concrete, typename Base>
bool is(const std::shared_ptr<const Base>& object) {
  return dynamic_cast<const Concrete*>(object.get()) != nullptr;
}

// The other side is asked to transmit again (CQ and AGN keys, the retry timer).
class Retry final : public SingleCallRunEvent {
 public:
  QString toString() const override;
};

// The next callers, after a QSO was logged: a pile, or the one station
// calling in the run and search-and-pounce modes.
class NextCall final : public SingleCallRunEvent {
 public:
  explicit NextCall(Pile pile);
  QString toString() const override;

  const Pile pile;
};
