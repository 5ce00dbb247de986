#pragma once

#include <string>
#include <string_view>

namespace engine {
class Animator;
}

namespace tapline {

// Timer texts. Both split whole seconds into days, hours, minutes and seconds and leave out a zero unit
// with its separator, even between larger units, so 3600 and 86400 both read "1:00".
class GameHelper {
 public:
  // "05", "01:05", "1:01:05", "1:1:01:01": minutes and seconds with two digits, larger units without.
  static std::string FormatClock(int seconds);
  // "5sec", "1m 5sec", "1h 0sec", "1d 1h 1m 1sec".
  static std::string FormatDuration(int seconds);
  // A share of a load as a whole percent, cut (not rounded) after the multiplication: 0.456 reads "45%",
  // 0.999 "99%".
  static std::string FormatPercent(float fraction);
  // The same text as TextHelper::FormatThousands.
  static std::string FormatThousands(double value);
  // The animator has a parameter of exactly this name (case counts); false for no animator.
  static bool AnimatorHasParameter(std::string_view name, const engine::Animator* animator);
};

}  // namespace tapline
