#pragma once

#include <string_view>

namespace engine {

// Easing curves. The numbers are stable: data stores them, so new kinds only ever go at the end.
enum class Ease : int {
  Unset = 0,  // the default ease of new tweens: OutQuad
  Linear = 1,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// Maps a tween's progress t in [0, 1] to eased progress. Every curve gives exactly 0 at t = 0 and
// exactly 1 at t = 1, so a tween always lands on its end value; Back and Elastic leave [0, 1] in between.
class Easing {
 public:
  static constexpr int kCount = static_cast<int>(Ease::InOutFlash) + 1;
  static constexpr float kBackOvershoot = 1.70158f;

  // `param` is the overshoot of the Back kinds, the amplitude of the Elastic kinds (below 1 counts as 1)
  // and the number of flashes of the Flash kinds; `period` is the Elastic period (0: the default).
  static float Evaluate(Ease ease, float t, float param, float period = 0);
  static float Evaluate(Ease ease, float t) { return Evaluate(ease, t, DefaultParam(ease)); }
  static float DefaultParam(Ease ease);

  static std::string_view Name(Ease ease);
  // Case-insensitive; an unknown name gives Linear.
  static Ease FromName(std::string_view name);
  // An index out of range gives Linear.
  static Ease FromIndex(int index);
};

}  // namespace engine
