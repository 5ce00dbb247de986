#pragma once

#include <functional>
#include <string>
#include <variant>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

// How a tween with several loops starts each new one: from the start again, back the way it came, or
// from where the last loop ended (each loop adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

// What a tween is known by for the by-id calls: nothing, a number or a text.
using TweenId = std::variant<std::monostate, int, std::string>;

// The settings of a tween; set through its handle before it starts.
struct TweenOptions {
  float duration = 0;  // of one loop, in seconds
  float delay = 0;     // before the first loop; a sequence counts it as part of the child's span
  int loops = 1;       // -1: forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float easeParam = Easing::DefaultParam(Ease::OutQuad);
  float easePeriod = 0;
  bool relative = false;  // the end is an offset from the start
  bool from = false;      // goes from the end to the current value
  bool unscaled = false;  // runs on real time, ignoring the time scale
  bool snapping = false;  // whole numbers only
  TweenId id;
  Ref<Object> target;  // when set, the tween dies with it
};

struct TweenCallbacks {
  std::function<void()> onStart;         // once, when the start values are read (after the delay)
  std::function<void()> onUpdate;        // every update that moved it
  std::function<void()> onStepComplete;  // at the end of every loop
  std::function<void()> onComplete;      // at the end of the last loop
  std::function<void()> onKill;          // when it is removed: killed or completed
};

}  // namespace engine
