#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

// A small table-driven state machine. States and events are immutable objects
// shared by pointer: the identity of the current state object tells a caller
// whether the machine has moved on since it last looked. Dispatch is by the
// exact runtime type of the current state and of the event; a subtype never
// matches an entry made for its base type.

// Thrown when the listener list changes length while listeners are being notified.
class ConcurrentModificationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// What a transition function decides: the next state object.
template <typename State>
struct TransitionDefinition {
  std::shared_ptr<const State> toState;
};

// What listeners receive. A plain Transition reports an event the current state
// does not accept; a TransitionValid reports an installed state.
template <typename State, typename Event>
class Transition {
 public:
  Transition(std::shared_ptr<const State> from, std::shared_ptr<const Event> cause)
      : fromState(std::move(from)), event(std::move(cause)) {}
  virtual ~Transition() = default;

  const std::shared_ptr<const State> fromState;
  const std::shared_ptr<const Event> event;
};

template <typename State, typename Event>
class TransitionValid : public Transition<State, Event> {
 public:
  TransitionValid(std::shared_ptr<const State> from, std::shared_ptr<const Event> cause,
                  std::shared_ptr<const State> to)
      : Transition<State, Event>(std::move(from), std::move(cause)), toState(std::move(to)) {}

  const std::shared_ptr<const State> toState;
};

template <typename State, typename Event>
using TransitionListener = std::function<void(const Transition<State, Event>&)>;

template <typename State, typename Event>
using TransitionFunction = std::function<TransitionDefinition<State>(
    const std::shared_ptr<const State>&, const std::shared_ptr<const Event>&)>;

// One state type's table: event type to transition function.
template <typename State, typename Event>
using EventTable = std::unordered_map<std::type_index, TransitionFunction<State, Event>>;

// State type to that state's event table.
template <typename State, typename Event>
using StateDefinitions = std::unordered_map<std::type_index, EventTable<State, Event>>;

template <typename State, typename Event>
using TransitionListeners = std::vector<TransitionListener<State, Event>>;

// The event table of one state type (ConcreteState) while it is being filled.
template <typename State, typename Event, typename ConcreteState>
class EventTransitionDefinition {
  static_assert(std::is_base_of_v<State, ConcreteState>);

 public:
  explicit EventTransitionDefinition(EventTable<State, Event>& table) : table_(table) {}

  // Registers `function(state, event)` for events of exactly type ConcreteEvent;
  // it receives both objects as their concrete types. A later registration for
  // the same event type replaces this one.
  template <typename ConcreteEvent, typename Function>
  void on(Function function) {
    static_assert(std::is_base_of_v<Event, ConcreteEvent>);
    table_[std::type_index(typeid(ConcreteEvent))] =
        [function = std::move(function)](
            const std::shared_ptr<const State>& state,
            const std::shared_ptr<const Event>& event) -> TransitionDefinition<State> {
      // Only ever called with the types it was registered under.
      return function(std::static_pointer_cast<const ConcreteState>(state),
                      std::static_pointer_cast<const ConcreteEvent>(event));
    };
  }

  // Static so that transition functions can use it without holding on to the
  // definition, which lives only while its state block is configured.
  static TransitionDefinition<State> transitionTo(std::shared_ptr<const State> state) {
    return {std::move(state)};
  }

 private:
  EventTable<State, Event>& table_;
};

template <typename State, typename Event>
class StateMachineBuilder;

template <typename State, typename Event>
class StateMachine {
  static_assert(std::is_polymorphic_v<State> && std::is_polymorphic_v<Event>,
                "dispatch needs the runtime types of states and events");

 public:
  using Builder = StateMachineBuilder<State, Event>;
  using StatePtr = std::shared_ptr<const State>;
  using EventPtr = std::shared_ptr<const Event>;

  // Fills a new builder through `configure(builder)` and builds the machine.
  // Throws std::logic_error when no initial state was given.
  template <typename Configure>
  static StateMachine create(Configure&& configure) {
    Builder builder;
    std::forward<Configure>(configure)(builder);
    return std::move(builder).build();
  }

  StateMachine(StateMachine&&) = default;
  StateMachine& operator=(StateMachine&&) = default;
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  const StatePtr& state() const { return state_; }

  // Installs the state the current state's function for this event returns and
  // reports it to the listeners; returns it. When the current state does not
  // accept the event, reports that instead and returns null; the state stays.
  // Listeners must not call transition themselves.
  StatePtr transition(const EventPtr& event) {
    const auto* function = findTransitionFunction(*event);
    if (function == nullptr) {
      notifyInvalidTransition(event);
      return nullptr;
    }
    StatePtr toState = (*function)(state_, event).toState;
    StatePtr fromState = std::exchange(state_, toState);
    notify(TransitionValid<State, Event>(std::move(fromState), event, toState));
    return toState;
  }

  // Drops every listener; later transitions still change the state.
  void dispose() { listeners_.clear(); }

 private:
  friend Builder;

  StateMachine(StatePtr initialState, StateDefinitions<State, Event> definitions,
               TransitionListeners<State, Event> listeners)
      : state_(std::move(initialState)),
        definitions_(std::move(definitions)),
        listeners_(std::move(listeners)) {}

  const TransitionFunction<State, Event>* findTransitionFunction(const Event& event) const {
    const auto table = definitions_.find(std::type_index(typeid(*state_)));
    if (table == definitions_.end()) return nullptr;
    const auto function = table->second.find(std::type_index(typeid(event)));
    return function == table->second.end() ? nullptr : &function->second;
  }

  void notifyInvalidTransition(const EventPtr& event) {
    notify(Transition<State, Event>(state_, event));
  }

  void notify(const Transition<State, Event>& transition) {
    const std::size_t count = listeners_.size();
    // The length is compared before every step, the one after the last listener included.
    for (std::size_t index = 0;; ++index) {
      if (listeners_.size() != count) {
        throw ConcurrentModificationError("Transition listeners changed during notification");
      }
      if (index == count) return;
      // A copy, because the listener may empty the list while it runs.
      const auto listener = listeners_[index];
      listener(transition);
    }
  }

  StatePtr state_;
  StateDefinitions<State, Event> definitions_;
  TransitionListeners<State, Event> listeners_;
};

template <typename State, typename Event>
class StateMachineBuilder {
 public:
  // A later call replaces the earlier initial state.
  void initialState(std::shared_ptr<const State> state) { initialState_ = std::move(state); }

  // Declares what a state of exactly type ConcreteState accepts:
  // `configure(definition)` fills its event table through
  // EventTransitionDefinition::on. A second block for the same type replaces
  // the first entirely.
  template <typename ConcreteState, typename Configure>
  void state(Configure&& configure) {
    EventTable<State, Event> table;
    EventTransitionDefinition<State, Event, ConcreteState> definition(table);
    std::forward<Configure>(configure)(definition);
    definitions_[std::type_index(typeid(ConcreteState))] = std::move(table);
  }

  // Appends a listener; listeners are called in the order they were added.
  void onTransition(TransitionListener<State, Event> listener) {
    listeners_.push_back(std::move(listener));
  }

 private:
  friend StateMachine<State, Event>;

  StateMachine<State, Event> build() && {
    if (!initialState_) throw std::logic_error("No initial state specified");
    return StateMachine<State, Event>(std::move(initialState_), std::move(definitions_),
                                      std::move(listeners_));
  }

  std::shared_ptr<const State> initialState_;
  StateDefinitions<State, Event> definitions_;
  TransitionListeners<State, Event> listeners_;
};
