// The app's one seedable generator.
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 generator(12345);
  return generator;
}

void Random::Seed(uint64_t seed) { Generator().seed(seed); }

float Random::Value() {
  // 24 random bits give every float in [0, 1] on an even grid, both ends included.
  const uint64_t bits = Generator()() >> 40;
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(Generator());
}

}  // namespace engine
