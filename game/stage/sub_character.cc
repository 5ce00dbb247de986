/*
 * Specialises a character into a shadow that vanishes at rest and can take on another character's
 * place and tint. Update hides it after the base update has run, while CopyProperty and
 * SetSortingOrder act only when called.
 */
#include "game/stage/sub_character.h"

#include <algorithm>
#include <limits>

#include "engine/core/transform.h"

namespace tapline {

void SubCharacter::Describe(engine::TypeBuilder<SubCharacter>& type) {
  type.Inherit<Character>();
}

void SubCharacter::Update() {
  Character::Update();
  engine::Animator* a = animator.Get();
  if (!a) return;
  const engine::AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
  // Either source is enough: the state on animator layer 0, or the start of curAnim, so a name
  // such as "Idle2" also counts as rest.
  const bool resting = std::any_of(kIdleStates.begin(), kIdleStates.end(),
                                   [&](std::string_view idle) { return state.IsName(idle); }) ||
                       curAnim.starts_with("Idle") || curAnim.starts_with("danceLeft") ||
                       curAnim.starts_with("danceRight");
  // This step only hides; leaving rest does not raise the alpha again here.
  if (resting) SetAlpha(0);
}

void SubCharacter::SetSortingOrder(int order) {
  int top = std::numeric_limits<int>::min();
  for (const engine::Ref<engine::SpriteRenderer>& renderer : SpriteRenderers())
    if (renderer.Get()) top = std::max(top, renderer->SortingOrder());
  // The smallest int marks that no live renderer was found, which leaves nothing to place.
  if (top == std::numeric_limits<int>::min()) return;
  // top is fixed before any order changes, so the spacing survives: orders 5 and 3 moved to 10
  // become 10 and 8.
  for (const engine::Ref<engine::SpriteRenderer>& renderer : SpriteRenderers())
    if (renderer.Get()) renderer->SetSortingOrder(order + renderer->SortingOrder() - top);
}

void SubCharacter::CopyProperty(const Character& character) {
  engine::Transform* self = GetTransform();
  const engine::Transform* other = character.GetTransform();
  self->SetPosition(other->Position());
  self->SetLocalScale(other->LocalScale());
  VantorColor* own = color.Get();
  const VantorColor* theirs = character.color.Get();
  // Position and scale are already copied by now; a missing record on either side skips only the
  // colour. The shadow's own alpha and time are left as they were.
  if (!own || !theirs) return;
  own->r = theirs->r;
  own->g = theirs->g;
  own->b = theirs->b;
  SetColor(own);
}

}  // namespace tapline
