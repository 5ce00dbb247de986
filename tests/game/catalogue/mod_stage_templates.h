#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/notes/notes_test_support.h"

namespace tapline::testing {

// A character on its own object under `stage`, told of every beat.
inline Character* ListeningCharacter(engine::GameObject* stage, const std::string& name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform()->SetParent(stage->GetTransform(), false);
  object->AddComponent<BeatRecorder>();
  return object->AddComponent<Character>();
}

// A mod stage template "maps/<id>", placed at (1, 2) with half scale: with `characters`, a player and an
// opponent; with `effects`, a companion, a judgement text, a tap effect and a game-over animation.
inline void RegisterModStage(const std::string& id, bool characters = true, bool effects = true) {
  engine::Templates::Register("maps/" + id, [id, characters, effects] {
    engine::GameObject* stage = engine::GameObject::Create(id);
    stage->GetTransform()->SetLocalPosition({1, 2, 0});
    stage->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* map = stage->AddComponent<MapData>();
    if (characters) {
      map->myPlayer = ListeningCharacter(stage, "player");
      map->opPlayer = ListeningCharacter(stage, "opponent");
    }
    if (effects) {
      map->selkaPlayer = ListeningCharacter(stage, "companion");
      map->textScoreBonusEffect = stage->AddComponent<TextScoreBonusEffect>();
      map->tapEffect = engine::GameObject::Create("tap effect");
      map->tapEffect->GetTransform()->SetParent(stage->GetTransform(), false);
      map->animCustomGameOver = stage->AddComponent<engine::Animator>();
    }
    return stage;
  });
}

}  // namespace tapline::testing
