/*
 * Builds one animator state around a clip of the same name, taking over the caller's curves.
 */
#include "game/scenes/settling_dance.h"

#include <utility>

namespace tapline {

engine::AnimatorState SettlingDance(const std::string& name, float length, bool loop,
                                    std::vector<engine::TransformCurve> curves) {
  engine::AnimatorState state;
  state.name = name;
  state.clip.name = name;
  state.clip.length = length;
  state.clip.loop = loop;
  state.clip.transforms = std::move(curves);
  if (!loop) {
    engine::AnimatorTransition back;
    back.to = "Idle";
    back.hasExitTime = true;
    // Counted in clip lengths, not seconds: 1 is the clip's end whatever `length` is.
    back.exitTime = 1;
    state.transitions.push_back(back);
  }
  return state;
}

}  // namespace tapline
