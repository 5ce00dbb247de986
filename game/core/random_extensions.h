#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/random.h"

namespace tapline {

// Shuffles and random picks. Without a generator of their own, calls draw from one shared generator
// seeded from system entropy, so sequences differ from run to run. Main thread only.
class RandomExtensions {
 public:
  static engine::RandomSource& Shared() {
    static engine::RandomSource shared(engine::EntropySeed());
    return shared;
  }

  // Fisher-Yates from the end: one draw per item beyond the first.
  template <class T>
  static void Shuffle(std::vector<T>& list, engine::RandomSource* generator = nullptr) {
    (generator ? *generator : Shared()).Shuffle(list);
  }

  // At most `count` items of distinct positions of `items`, in random order; `items` is left as it is.
  // A negative count takes nothing.
  template <class T>
  static std::vector<T> TakeRandom(std::vector<T> items, int count,
                                   engine::RandomSource* generator = nullptr) {
    Shuffle(items, generator);
    const size_t keep = std::min(items.size(), static_cast<size_t>(std::max(count, 0)));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(keep), items.end());
    return items;
  }
};

}  // namespace tapline
