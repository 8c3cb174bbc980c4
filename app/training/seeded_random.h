#pragma once

#include <array>
#include <cstdint>

// A pseudo-random generator whose output is fixed for every build and library:
// xoshiro256** with its state filled by SplitMix64 from the seed. Stored run
// seeds replay exactly, so the algorithm and both draws must never change.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed);

  // A generator seeded from the operating system's entropy source, for draws
  // that need not be repeatable.
  static SeededRandom unseeded();

  // Uniform in 0 ... max - 1, without modulo bias. Throws std::invalid_argument
  // when max < 1.
  int nextInt(int max);
  // Uniform in [0, 1), with 53 bits of precision.
  double nextDouble();

 private:
  std::uint64_t next();

  std::array<std::uint64_t, 4> state_;
};
