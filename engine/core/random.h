#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The generator's whole state; saving and restoring it replays the same sequence.
struct RandomState {
  std::array<uint32_t, 4> words{};
  bool operator==(const RandomState&) const = default;
};

// A plain seedable generator (xoshiro128**). Every mapping from raw bits to a range is our own integer
// arithmetic, so a seed gives the same sequence on every platform and library version.
class RandomSource {
 public:
  explicit RandomSource(uint32_t seed = 0) { Seed(seed); }

  void Seed(uint32_t seed);
  const RandomState& State() const { return state_; }
  // An all-zero state would stick at zero forever; it is replaced by the state of seed 0.
  void SetState(const RandomState& state);

  uint32_t NextUInt32();
  // Uniform in [0, bound), unbiased; 0 when bound is 0.
  uint32_t Below(uint32_t bound);
  // Uniform in [min, max); min when max <= min.
  int Range(int min, int max);
  // Uniform in [min, max], both ends reachable; either order of the ends works.
  float Range(float min, float max);
  // Uniform in [0, 1], both ends reachable (24-bit resolution).
  float Value();

  // Fisher–Yates: every permutation equally likely.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      const size_t j = Below(static_cast<uint32_t>(i));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

 private:
  RandomState state_;
};

// The game's shared generator. Seeded from the system's entropy at start; InitState makes it replayable.
class Random {
 public:
  static void InitState(uint32_t seed) { Shared().Seed(seed); }
  static RandomState State() { return Shared().State(); }
  static void SetState(const RandomState& state) { Shared().SetState(state); }

  static int Range(int min, int max) { return Shared().Range(min, max); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float Value() { return Shared().Value(); }
  template <class T>
  static void Shuffle(std::vector<T>& items) {
    Shared().Shuffle(items);
  }

  static RandomSource& Shared();
};

// 32 bits from the system's entropy source; falls back to the clock where no such source exists.
uint32_t EntropySeed();

}  // namespace engine
