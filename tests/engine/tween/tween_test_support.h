#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "tests/support/world_fixture.h"

namespace engine::tween_test {

// A World stepped in quarter seconds (exact in binary), a few float values to tween and a log of
// callbacks.
class TweenFixture : public testing::WorldTest {
 protected:
  static constexpr double kQuarter = 0.25;

  void Quarters(int count) { Step(count, kQuarter); }

  // A linear tween of `value` (so the numbers in tests are easy to follow).
  Tween Linear(float& value, float end, float duration) {
    return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
  }

  std::function<void()> Note(std::string what) {
    return [this, what] { log_.push_back(what); };
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const std::string& entry : log_) n += entry == what;
    return n;
  }

  std::vector<std::string> log_;
};

}  // namespace engine::tween_test
