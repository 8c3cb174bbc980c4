#pragma once

#include <variant>

// The verdict on one logged contact against what the caller really sent.

// Callsign and exchange were logged as sent.
struct Correct {
  friend bool operator==(const Correct&, const Correct&) = default;
};

// Something was logged wrongly; the contact does not count.
struct Incorrect {
  friend bool operator==(const Incorrect&, const Incorrect&) = default;
};

// The callsign was logged wrongly, a fault that costs more than a lost contact.
struct Penalty {
  static constexpr int kWeight = 2;
  int weight = kWeight;

  friend bool operator==(const Penalty&, const Penalty&) = default;
};

using CorrectnessType = std::variant<Correct, Incorrect, Penalty>;
