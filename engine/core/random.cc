/*
 * Provides a small seedable generator, ranges drawn from it and a shared instance seeded from
 * system entropy. NextUInt32 is the xoshiro128** step and the single place where the state
 * advances. The integer ranges go through Below and the float ranges through Value, so equal
 * states and equal calls give equal results.
 */
#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {

// k must stay within 1 to 31, as shifting a 32-bit value by 32 is undefined.
uint32_t RotateLeft(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// splitmix64 spreads a small seed over the whole state, so nearby seeds give unrelated sequences.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomSource::Seed(uint32_t seed) {
  uint64_t x = seed;
  const uint64_t a = SplitMix64(x);
  const uint64_t b = SplitMix64(x);
  state_.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                  static_cast<uint32_t>(b >> 32)};
}

void RandomSource::SetState(const RandomState& state) {
  // Four zero words would map to themselves and yield 0 forever, so the default state is replaced
  // by that of seed 0.
  if (state == RandomState{}) {
    Seed(0);
  } else {
    state_ = state;
  }
}

uint32_t RandomSource::NextUInt32() {
  std::array<uint32_t, 4>& s = state_.words;
  // Taken from s[1] before the lines below change it, as is t.
  const uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

uint32_t RandomSource::Below(uint32_t bound) {
  if (bound == 0) return 0;
  // Multiply-shift with rejection of the short first interval: exact uniformity, one draw almost always.
  uint64_t product = static_cast<uint64_t>(NextUInt32()) * bound;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < bound) {
    // This is 2^32 mod bound. For bound 6 it is 4, so low values 0 to 3 are redrawn. The outer
    // test skips the division for most draws when the bound is small.
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    while (low < threshold) {
      product = static_cast<uint64_t>(NextUInt32()) * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // The maximum is excluded: Range(3, 7) has span 4 and gives 3 to 6. Widening to 64 bits keeps
  // the subtraction from overflowing when the limits lie far apart.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float RandomSource::Value() {
  // 24 bits over 2^24 - 1 steps: 0 and 1 are both exact outcomes.
  return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float RandomSource::Range(float min, float max) {
  const float t = Value();
  const double lo = min;
  const double span = static_cast<double>(max) - lo;
  // Measured from the nearer end, so t == 0 gives min and t == 1 gives max exactly.
  const double value = t <= 0.5f ? lo + span * t : static_cast<double>(max) - span * (1.0 - t);
  float result = static_cast<float>(value);
  // Rounding to float could step just past a limit, hence the clamp. Ordering the limits first
  // lets min exceed max.
  const float low = min < max ? min : max;
  const float high = min < max ? max : min;
  if (result < low) result = low;
  if (result > high) result = high;
  return result;
}

uint32_t EntropySeed() {
  try {
    std::random_device device;
    return device();
  } catch (const std::exception&) {
    // Without a usable entropy device, the low 32 bits of the clock serve as the seed.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

RandomSource& Random::Shared() {
  static RandomSource shared(EntropySeed());
  return shared;
}

}  // namespace engine
