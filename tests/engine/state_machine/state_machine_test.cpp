#include "state_machine/state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct LightState {
  virtual ~LightState() = default;
};
struct Off : LightState {};
struct On : LightState {
  explicit On(int level) : level(level) {}
  const int level;
};
// A subtype of On: it must not be dispatched through On's block.
struct Flashing : On {
  Flashing() : On(1) {}
};

struct LightEvent {
  virtual ~LightEvent() = default;
};
struct Press : LightEvent {};
struct Dim : LightEvent {};
// A subtype of Press: it must not be dispatched through Press's entry.
struct LongPress : Press {};

using LightMachine = StateMachine<LightState, LightEvent>;
using LightBuilder = StateMachineBuilder<LightState, LightEvent>;
using LightTransition = Transition<LightState, LightEvent>;
using LightTransitionValid = TransitionValid<LightState, LightEvent>;
template <typename S>
using Block = EventTransitionDefinition<LightState, LightEvent, S>;

// What one listener call saw.
struct Seen {
  std::shared_ptr<const LightState> from;
  std::shared_ptr<const LightEvent> event;
  std::shared_ptr<const LightState> to;  // null for an invalid transition
  bool valid;
};

Seen record(const LightTransition& transition) {
  const auto* valid = dynamic_cast<const LightTransitionValid*>(&transition);
  return {transition.fromState, transition.event, valid ? valid->toState : nullptr,
          valid != nullptr};
}

// Off --Press--> new On(1); On --Press--> new Off; On --Dim--> the same On.
void configureLight(LightBuilder& builder) {
  builder.state<Off>([](Block<Off>& block) {
    block.on<Press>([](const std::shared_ptr<const Off>&, const std::shared_ptr<const Press>&) {
      return Block<Off>::transitionTo(std::make_shared<On>(1));
    });
  });
  builder.state<On>([](Block<On>& block) {
    block.on<Press>(
        [](const auto&, const auto&) { return Block<On>::transitionTo(std::make_shared<Off>()); });
    block.on<Dim>([](const std::shared_ptr<const On>& state, const auto&) {
      return Block<On>::transitionTo(state);
    });
  });
}

class StateMachineTest : public ::testing::Test {
 protected:
  LightMachine machineFrom(std::shared_ptr<const LightState> initial) {
    return LightMachine::create([&](LightBuilder& builder) {
      builder.initialState(initial);
      configureLight(builder);
      builder.onTransition([this](const LightTransition& t) { seen.push_back(record(t)); });
    });
  }

  std::vector<Seen> seen;
};

TEST_F(StateMachineTest, ValidTransitionInstallsTheReturnedStateAndReportsIt) {
  const auto off = std::make_shared<const Off>();
  auto machine = machineFrom(off);
  ASSERT_EQ(machine.state(), off);

  const auto press = std::make_shared<const Press>();
  const auto result = machine.transition(press);

  ASSERT_NE(result, nullptr);
  EXPECT_NE(dynamic_cast<const On*>(result.get()), nullptr);
  EXPECT_EQ(machine.state(), result);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].valid);
  EXPECT_EQ(seen[0].from, off);
  EXPECT_EQ(seen[0].event, press);
  EXPECT_EQ(seen[0].to, result);
}

TEST_F(StateMachineTest, EventOfAnotherStateIsReportedAsInvalidAndChangesNothing) {
  const auto off = std::make_shared<const Off>();
  auto machine = machineFrom(off);
  const auto dim = std::make_shared<const Dim>();  // only On accepts it

  EXPECT_EQ(machine.transition(dim), nullptr);

  EXPECT_EQ(machine.state(), off);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].valid);
  EXPECT_EQ(seen[0].from, off);
  EXPECT_EQ(seen[0].event, dim);
}

TEST_F(StateMachineTest, StateWithoutABlockAcceptsNothing) {
  struct Broken : LightState {};
  const auto broken = std::make_shared<const Broken>();
  auto machine = machineFrom(broken);

  EXPECT_EQ(machine.transition(std::make_shared<const Press>()), nullptr);
  EXPECT_EQ(machine.transition(std::make_shared<const Dim>()), nullptr);

  EXPECT_EQ(machine.state(), broken);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].valid);
  EXPECT_FALSE(seen[1].valid);
}

TEST_F(StateMachineTest, DispatchIsByExactTypeNotBySubtype) {
  auto fromOff = machineFrom(std::make_shared<const Off>());
  EXPECT_EQ(fromOff.transition(std::make_shared<const LongPress>()), nullptr);

  auto fromFlashing = machineFrom(std::make_shared<const Flashing>());
  EXPECT_EQ(fromFlashing.transition(std::make_shared<const Press>()), nullptr);
}

TEST_F(StateMachineTest, StayTransitionsReportTheReturnedObject) {
  const auto on = std::make_shared<const On>(3);
  auto machine = machineFrom(on);

  // Dim returns the current object itself.
  EXPECT_EQ(machine.transition(std::make_shared<const Dim>()), on);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].valid);
  EXPECT_EQ(seen[0].from, seen[0].to);

  // A fresh object of the same type is a different state for the caller.
  auto renewing = LightMachine::create([&](LightBuilder& builder) {
    builder.initialState(on);
    builder.state<On>([](Block<On>& block) {
      block.on<Dim>([](const std::shared_ptr<const On>& state, const auto&) {
        return Block<On>::transitionTo(std::make_shared<On>(state->level));
      });
    });
    builder.onTransition([this](const LightTransition& t) { seen.push_back(record(t)); });
  });
  const auto renewed = renewing.transition(std::make_shared<const Dim>());
  ASSERT_NE(renewed, nullptr);
  EXPECT_NE(renewed, on);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[1].valid);
  EXPECT_EQ(seen[1].from, on);
  EXPECT_EQ(seen[1].to, renewed);
}

TEST_F(StateMachineTest, ListenersRunInOrderAndSeeTheNewState) {
  std::vector<std::string> calls;
  LightMachine* self = nullptr;
  auto machine = LightMachine::create([&](LightBuilder& builder) {
    builder.initialState(std::make_shared<const Off>());
    configureLight(builder);
    builder.onTransition([&](const LightTransition& t) {
      calls.push_back("first");
      EXPECT_EQ(self->state(), static_cast<const LightTransitionValid&>(t).toState);
    });
    builder.onTransition([&](const LightTransition&) { calls.push_back("second"); });
  });
  self = &machine;

  machine.transition(std::make_shared<const Press>());

  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(StateMachineTest, ThrowingListenerPropagatesAfterTheStateWasReplaced) {
  bool laterCalled = false;
  auto machine = LightMachine::create([&](LightBuilder& builder) {
    builder.initialState(std::make_shared<const Off>());
    configureLight(builder);
    builder.onTransition([](const LightTransition&) { throw std::runtime_error("listener"); });
    builder.onTransition([&](const LightTransition&) { laterCalled = true; });
  });

  EXPECT_THROW(machine.transition(std::make_shared<const Press>()), std::runtime_error);

  EXPECT_NE(dynamic_cast<const On*>(machine.state().get()), nullptr);
  EXPECT_FALSE(laterCalled);
}

TEST_F(StateMachineTest, ThrowingTransitionFunctionLeavesTheStateAndNotifiesNobody) {
  const auto off = std::make_shared<const Off>();
  auto machine = LightMachine::create([&](LightBuilder& builder) {
    builder.initialState(off);
    builder.state<Off>([](Block<Off>& block) {
      block.on<Press>([](const auto&, const auto&) -> TransitionDefinition<LightState> {
        throw std::runtime_error("transition");
      });
    });
    builder.onTransition([this](const LightTransition& t) { seen.push_back(record(t)); });
  });

  EXPECT_THROW(machine.transition(std::make_shared<const Press>()), std::runtime_error);

  EXPECT_EQ(machine.state(), off);
  EXPECT_TRUE(seen.empty());
}

// A listener that disposes the machine changes the list length under the loop.
TEST_F(StateMachineTest, ListenerListChangedDuringNotificationIsAnError) {
  struct Case {
    const char* name;
    int listenerCount;  // the first listener disposes
    std::shared_ptr<const LightEvent> event;
  };
  const std::vector<Case> cases = {
      {"only listener, valid transition", 1, std::make_shared<const Press>()},
      {"first of two, valid transition", 2, std::make_shared<const Press>()},
      {"only listener, invalid transition", 1, std::make_shared<const Dim>()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LightMachine* self = nullptr;
    int laterCalls = 0;
    auto machine = LightMachine::create([&](LightBuilder& builder) {
      builder.initialState(std::make_shared<const Off>());
      configureLight(builder);
      builder.onTransition([&](const LightTransition&) { self->dispose(); });
      for (int i = 1; i < c.listenerCount; ++i) {
        builder.onTransition([&](const LightTransition&) { ++laterCalls; });
      }
    });
    self = &machine;

    EXPECT_THROW(machine.transition(c.event), ConcurrentModificationError);
    EXPECT_EQ(laterCalls, 0);
  }
}

TEST_F(StateMachineTest, DisposedMachineStillMovesButNotifiesNobody) {
  auto machine = machineFrom(std::make_shared<const Off>());
  machine.dispose();

  const auto result = machine.transition(std::make_shared<const Press>());

  ASSERT_NE(result, nullptr);
  EXPECT_EQ(machine.state(), result);
  EXPECT_EQ(machine.transition(std::make_shared<const Dim>()), result);
  EXPECT_TRUE(seen.empty());
}

TEST(StateMachineBuild, WithoutInitialStateFails) {
  try {
    LightMachine::create([](LightBuilder& builder) { configureLight(builder); });
    FAIL() << "expected an exception";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "No initial state specified");
  }
}

TEST(StateMachineBuild, LaterInitialStateReplacesTheEarlier) {
  const auto second = std::make_shared<const On>(2);
  auto machine = LightMachine::create([&](LightBuilder& builder) {
    builder.initialState(std::make_shared<const Off>());
    builder.initialState(second);
  });
  EXPECT_EQ(machine.state(), second);
}

TEST(StateMachineBuild, SecondBlockForAStateReplacesTheFirstEntirely) {
  auto machine = LightMachine::create([](LightBuilder& builder) {
    builder.initialState(std::make_shared<const On>(2));
    configureLight(builder);  // On accepts Press and Dim
    builder.state<On>([](Block<On>& block) {
      block.on<Dim>([](const auto&, const auto&) {
        return Block<On>::transitionTo(std::make_shared<Off>());
      });
    });
  });

  EXPECT_EQ(machine.transition(std::make_shared<const Press>()), nullptr);
  const auto dimmed = machine.transition(std::make_shared<const Dim>());
  EXPECT_NE(dynamic_cast<const Off*>(dimmed.get()), nullptr);
}

TEST(StateMachineBuild, SecondHandlerForAnEventReplacesTheFirst) {
  auto machine = LightMachine::create([](LightBuilder& builder) {
    builder.initialState(std::make_shared<const Off>());
    builder.state<Off>([](Block<Off>& block) {
      block.on<Press>([](const auto&, const auto&) {
        return Block<Off>::transitionTo(std::make_shared<On>(1));
      });
      block.on<Press>([](const auto&, const auto&) {
        return Block<Off>::transitionTo(std::make_shared<On>(9));
      });
    });
  });

  const auto result = machine.transition(std::make_shared<const Press>());
  const auto* on = dynamic_cast<const On*>(result.get());
  ASSERT_NE(on, nullptr);
  EXPECT_EQ(on->level, 9);
}

}  // namespace
