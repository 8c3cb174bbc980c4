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

// Something was logged wrongly, a fault the contest's log checker punishes
// beyond the lost contact: `weight` more times the contact's QSO points.
struct Penalty {
  int weight = 0;

  friend bool operator==(const Penalty&, const Penalty&) = default;
};

using CorrectnessType = std::variant<Correct, Incorrect, Penalty>;
