#pragma once

namespace tapline {

// How far a filter or an achievement got: `Current` steps of `Target`. A target of 0 means there is
// nothing to count; the current count is never held to the target.
class FilterProgress {
 public:
  // Current first, the reverse of the field order.
  constexpr FilterProgress(int current, int target) : target_(target), current_(current) {}
  static constexpr FilterProgress Empty() { return FilterProgress(0, 0); }

  constexpr int Target() const { return target_; }
  constexpr int Current() const { return current_; }

 private:
  int target_;
  int current_;
};

}  // namespace tapline
