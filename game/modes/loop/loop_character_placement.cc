/*
 * Puts characters into slots and takes them out. The `dontDestroy` mark made on entry is what
 * later tells ReleaseLoopCharacter whether to hide the character or destroy it.
 */
#include "game/modes/loop/loop_character_placement.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "game/modes/loop/loop_character.h"

namespace tapline {

LoopCharacter* PlaceLoopCharacter(LoopCharacter* source, engine::Transform* slot, engine::Vector3 localScale,
                                  engine::Vector3 footPoint, const std::function<void()>& release) {
  engine::GameObject* sourceObject = source->GetGameObject();
  source->dontDestroy = sourceObject->ParentObject() != nullptr && !sourceObject->IsTemplate();
  if (release) release();
  LoopCharacter* placed = source->dontDestroy ? source : engine::Instantiate(source);
  engine::GameObject* object = placed->GetGameObject();
  object->SetActive(true);
  // Slots recognise their default character by object name, so a copy has to carry its source's
  // name.
  object->SetName(sourceObject->Name());
  object->GetTransform()->SetParent(slot, true);
  object->GetTransform()->SetLocalScale(localScale);
  // The foot is placed after parent and scale, because a later change of scale would move it off
  // the point.
  placed->SetPosition(footPoint);
  placed->Init();
  return placed;
}

void ReleaseLoopCharacter(LoopCharacter* held, int offsetLayer) {
  if (held->dontDestroy) {
    held->SetSortingOrder(held->GetSortingOrder() - offsetLayer);
    held->GetGameObject()->SetActive(false);
  } else {
    engine::Destroy(held->GetGameObject());
  }
}

}  // namespace tapline
