/*
 * Turns note calls into animator triggers and a tint on the skeleton, and answers order, bounds
 * and alpha queries from the same component. Awake settles the colour record and meshRenderer_;
 * Start looks up skeletonAnimator_, so a tint or alpha set before Start reaches no skeleton. The
 * singing, missing and idling methods return at once while isPlayingNamedAnimation_ is set,
 * leaving both trigger and tint alone.
 */
#include "game/stage/skeletal_character.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/game_config.h"

namespace tapline {

void SkeletalCharacter::Describe(engine::TypeBuilder<SkeletalCharacter>& type) {
  type.Inherit<Character>();
}

void SkeletalCharacter::Awake() {
  // A colour set beforehand is kept. Otherwise ownColor_ holds the new record alive, since color
  // is handed only its raw pointer.
  if (!color) {
    ownColor_ = std::make_shared<VantorColor>();
    color = ownColor_.get();
  }
  meshRenderer_ = GetGameObject()->GetComponent<engine::SkeletonAnimation>();
}

void SkeletalCharacter::Start() {
  skeletonAnimator_ = GetGameObject()->GetComponent<engine::SkeletonAnimation>();
  if (engine::SkeletonAnimation* renderer = meshRenderer_.Get())
    renderer->SetEnabled(GameConfig::IS_SHOW_CHARACTER > 0);
  if (color) TintSkeleton(color->ToColor());
}

void SkeletalCharacter::TintSkeleton(engine::Color value) {
  if (engine::SkeletonAnimation* skeleton = skeletonAnimator_.Get()) skeleton->SetColor(value);
}

bool SkeletalCharacter::FireDirect(const std::string& prefix, int index) {
  // The trigger name is the prefix plus the swapped index: "Sing" with a swapped index of 2 gives
  // "Sing2". False tells the caller that the animator lacks it and nothing was set.
  const std::string trigger = prefix + std::to_string(GetSwapIndex(index));
  if (!HasParameter(trigger)) return false;
  animator->SetTrigger(trigger);
  return true;
}

void SkeletalCharacter::Sing(int index) {
  if (isPlayingNamedAnimation_) return;
  engine::Log::Info("Call Sing :: " + std::to_string(index));
  // An index above 3 without a trigger of its own falls back to its low two bits, so 6 becomes 2.
  // The second call gets at most 3, which ends the recursion.
  if (!FireDirect("Sing", index) && index > 3) Sing(index & 3);
  if (color) TintSkeleton(color->ToColor());
}

void SkeletalCharacter::SingLongStart(int index) {
  if (isPlayingNamedAnimation_) return;
  // The reset must come before the new trigger, in the fallback call as well, or it could undo
  // what was just fired.
  ResetLongNoteTriggers();
  if (!FireDirect("SingLongStart", index) && index > 3) SingLongStart(index & 3);
  if (color) TintSkeleton(color->ToColor());
}

void SkeletalCharacter::SingLongEnd(int index) {
  if (isPlayingNamedAnimation_) return;
  ResetLongNoteTriggers();
  if (!FireDirect("SingLongEnd", index) && index > 3) SingLongEnd(index & 3);
}

void SkeletalCharacter::MissNote(int index) {
  if (isPlayingNamedAnimation_) return;
  FireDirect("MissNote", index);
  // The miss tint applies even when no trigger exists, and there is no fallback index. It stays
  // until a later call tints from a colour record again.
  TintSkeleton(colorChangeWhenMiss);
}

void SkeletalCharacter::Idle(int bpm, float sinceBeat) {
  if (isPlayingNamedAnimation_) return;
  if (HasParameter("Idle")) animator->SetTriggerFrom("Idle", sinceBeat);
  UpdateIdleSpeed(static_cast<float>(bpm));
  if (color) TintSkeleton(color->ToColor());
}

void SkeletalCharacter::SetColor(const VantorColor* value) {
  if (!value) return;
  // color refers to the caller's record instead of a copy, so later edits to that record show at
  // the next tint.
  color = const_cast<VantorColor*>(value);
  TintSkeleton(value->ToColor());
}

void SkeletalCharacter::SetAlpha(float alpha) {
  if (engine::SkeletonAnimation* skeleton = skeletonAnimator_.Get()) skeleton->SetAlpha(alpha);
}

float SkeletalCharacter::GetAlpha() const {
  const engine::SkeletonAnimation* skeleton = skeletonAnimator_.Get();
  // Without a skeleton the character reads as fully opaque.
  return skeleton ? skeleton->Alpha() : 1;
}

void SkeletalCharacter::SetSortingOrder(int order) {
  if (engine::SkeletonAnimation* renderer = meshRenderer_.Get()) renderer->SetSortingOrder(order);
}

int SkeletalCharacter::GetSortingOrder() const {
  const engine::SkeletonAnimation* renderer = meshRenderer_.Get();
  return renderer ? renderer->SortingOrder() : 0;
}

engine::Vector3 SkeletalCharacter::GetCenterPosition() const {
  const engine::SkeletonAnimation* renderer = meshRenderer_.Get();
  return renderer ? renderer->WorldBounds().center : GetTransform()->Position();
}

engine::Vector3 SkeletalCharacter::GetLeftPosition() const {
  return GetCenterPosition() - engine::Vector3{offsetShowCam, 0, 0};
}

engine::Vector3 SkeletalCharacter::GetRightPosition() const {
  return GetCenterPosition() + engine::Vector3{offsetShowCam, 0, 0};
}

engine::Vector3 SkeletalCharacter::GetBottomPosition() const {
  const engine::SkeletonAnimation* renderer = meshRenderer_.Get();
  if (!renderer) return GetTransform()->Position();
  const engine::Bounds bounds = renderer->WorldBounds();
  // The extents are half sizes: a centre at y 2 with extents.y 1.5 puts the bottom at 0.5, with x
  // still at the centre.
  return bounds.center - engine::Vector3{0, bounds.extents.y, 0};
}

}  // namespace tapline
