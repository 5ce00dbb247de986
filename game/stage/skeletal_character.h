#pragma once

#include <memory>
#include <string>

#include "engine/core/component_type.h"
#include "engine/services/skeleton_animation.h"
#include "game/stage/character.h"

namespace tapline {

// A character whose body is a skeleton following the animator. Triggers go straight to the animator;
// bounds, order and visibility come from the skeleton's renderer, and colour and alpha change the
// skeleton's colour at once. The engine's SkeletonAnimation is both the skeleton, posed by the animator's
// state, and its renderer.
class SkeletalCharacter : public Character {
 public:
  static void Describe(engine::TypeBuilder<SkeletalCharacter>& type);

  // Replaces the base's creation step: a white colour record when none is set, and the renderer.
  void Awake() override;
  // Finds the skeleton, shows it only while characters are shown and gives it the colour.
  void Start() override;
  engine::Vector3 GetLeftPosition() const override;
  void SetColor(const VantorColor* value) override;
  void Sing(int index) override;
  void MissNote(int index) override;
  engine::Vector3 GetRightPosition() const override;
  void SingLongEnd(int index) override;
  float GetAlpha() const override;
  void SetSortingOrder(int order) override;
  void Idle(int bpm, float sinceBeat) override;
  engine::Vector3 GetBottomPosition() const override;
  engine::Vector3 GetCenterPosition() const override;
  void SingLongStart(int index) override;
  void SetAlpha(float alpha) override;
  int GetSortingOrder() const override;

 private:
  // Sets `prefix` + the mirrored index when the animator has it.
  bool FireDirect(const std::string& prefix, int index);
  void TintSkeleton(engine::Color value);

  engine::Ref<engine::SkeletonAnimation> skeletonAnimator_;
  engine::Ref<engine::SkeletonAnimation> meshRenderer_;
  std::shared_ptr<VantorColor> ownColor_;
};

}  // namespace tapline
