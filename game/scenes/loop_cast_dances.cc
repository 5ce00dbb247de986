#include "game/scenes/loop_cast_dances.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/sprite_clip.h"
#include "game/scenes/settling_dance.h"

namespace tapline {
namespace {

// The figure's feet below its centre (the cast's foot point), about which it squashes and turns.
constexpr float kFeet = 1.22f;

struct Pose {
  float time;
  float squash;  // height over rest; the width gives half of it back
  float lift;
  float turn;  // degrees
};

engine::TransformKey KeyOf(const Pose& pose) {
  const float radians = pose.turn * 3.14159265f / 180;
  engine::TransformKey key;
  key.time = pose.time;
  // Turned about the feet and squashed onto them, so they stay where the slot put them.
  key.position = {-kFeet * std::sin(radians) * pose.squash,
                  kFeet * std::cos(radians) * pose.squash - kFeet + pose.lift, 0};
  key.rotation = pose.turn;
  key.scale = {1 + (1 - pose.squash) / 2, pose.squash, 1};
  return key;
}

engine::AnimatorState Dance(const std::string& name, float length, bool loop,
                            std::initializer_list<Pose> poses) {
  engine::TransformCurve curve{kLoopFigurePath, {}};
  for (const Pose& pose : poses) curve.keys.push_back(KeyOf(pose));
  return SettlingDance(name, length, loop, {std::move(curve)});
}

std::vector<AnimationData> EveryPart(const char* dance, int parts, float timeLoop) {
  std::vector<AnimationData> timeline;
  for (int i = 0; i < parts; ++i)
    timeline.push_back({dance, timeLoop * static_cast<float>(i) / static_cast<float>(parts)});
  return timeline;
}

}  // namespace

engine::AnimatorController* LoopCastDances() {
  static const std::unique_ptr<engine::AnimatorController> dances = [] {
    auto controller = std::make_unique<engine::AnimatorController>();
    controller->SetName("LoopCastDances");
    controller->defaultState = "Idle";
    controller->states = {
        Dance("Idle", 2.4f, true, {{0, 1, 0, 0}, {1.2f, 1.02f, 0, 0}, {2.4f, 1, 0, 0}}),
        // Shorter than the timelines' steps (0.6 s and 1.2 s in a 4.8 s loop), so each step plays its dance
        // from the start: a dance asked for while it still plays would carry on where it is.
        Dance(
            "Bounce", 0.5f, false,
            {{0, 1, 0, 0}, {0.1f, 0.88f, 0, 0}, {0.25f, 1.05f, 0.14f, 0}, {0.4f, 1, 0, 0}, {0.5f, 1, 0, 0}}),
        Dance("Sway", 1.0f, false,
              {{0, 1, 0, 0}, {0.25f, 0.97f, 0, 9}, {0.75f, 0.97f, 0, -9}, {1.0f, 1, 0, 0}}),
    };
    return controller;
  }();
  return dances.get();
}

void AddLoopDances(LoopCharacter& character, float timeLoop) {
  auto* dances = character.GetGameObject()->AddComponent<engine::Animator>();
  dances->ChangeController(LoopCastDances());
  character.animator = dances;
  character.animationDatas = EveryPart("Bounce", 8, timeLoop);
  character.animationDatas2 = EveryPart("Sway", 4, timeLoop);
}

}  // namespace tapline
