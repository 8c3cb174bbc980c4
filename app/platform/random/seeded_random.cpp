#include "random/seeded_random.h"

#include <random>
#include <stdexcept>

namespace {

std::uint64_t splitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
  for (std::uint64_t& word : state_) {
    word = splitMix64(seed);
  }
}

SeededRandom SeededRandom::unseeded() {
  std::random_device device;
  const std::uint64_t high = device();
  return SeededRandom((high << 32) ^ device());
}

int SeededRandom::nextInt(int max) {
  if (max < 1) {
    throw std::invalid_argument("random draw below a bound smaller than 1");
  }
  const auto bound = static_cast<std::uint64_t>(max);
  // Outputs below 2^64 mod bound are rejected so that every residue is
  // reached by the same number of outputs.
  const std::uint64_t threshold = (0 - bound) % bound;
  std::uint64_t value = next();
  while (value < threshold) {
    value = next();
  }
  return static_cast<int>(value % bound);
}
