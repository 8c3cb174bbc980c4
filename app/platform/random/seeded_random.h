#pragma once

#include <array>
#include <bit>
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
  // Uniform in [0, 1), with 53 bits of precision. Inline: the audio effects
  // draw one per sample.
  double nextDouble() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t next() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t shifted = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= shifted;
    state_[3] = std::rotl(state_[3], 45);
    return result;
  }

  std::array<std::uint64_t, 4> state_;
};
