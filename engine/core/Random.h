// The app's random source: one seedable generator for the whole run (--seed), so that a
// replay draws the same numbers every time. Not for anything secret.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static float Value();                      // uniform in [0, 1]
  static float Range(float min, float max);  // uniform in [min, max]
  static int Range(int min, int maxExclusive);  // uniform in [min, maxExclusive); min when empty
  static std::mt19937_64& Generator();
};

}  // namespace engine
