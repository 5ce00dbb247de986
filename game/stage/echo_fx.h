#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "game/core/game_object_pool.h"

namespace tapline {

// Leaves a trail behind `subject`: every `timeBtwSpawns` a tinted copy of it appears where it stands, with
// its sprite, and fades out over `timeExist` while drifting by `relativePositionTarget` (to z 0) and, when
// `scaleTarget` is set, scaling to it. Copies are recycled through the component's own pool.
class EchoFX : public engine::Component {
 public:
  float timeBtwSpawns = 0;
  float timeExist = 0;
  engine::Color colorChange = engine::Color::Clear();
  engine::Ref<engine::GameObject> subject;
  // Exactly -1: no scale tween.
  float scaleTarget = -1;
  // Exactly -1: timeExist, taken at the first spawn and kept.
  float timeScale = -1;
  // None: the subject's material.
  engine::Ref<engine::Material> material;
  engine::Vector2 relativePositionTarget;
  // Exactly -1: timeExist, taken at the first spawn and kept.
  float timeMove = -1;

  static void Describe(engine::TypeBuilder<EchoFX>& type);
  void Update() override;

  const GameObjectPool& Pool() const { return *echoPool_.pool; }

 private:
  // A copied component starts with its own empty pool.
  struct OwnPool {
    std::unique_ptr<GameObjectPool> pool = std::make_unique<GameObjectPool>();
    OwnPool() = default;
    OwnPool(const OwnPool&) : OwnPool() {}
    OwnPool& operator=(const OwnPool&) { return *this; }
  };

  void SpawnEcho();
  engine::GameObject* GetEchoObject();

  OwnPool echoPool_;
  float spawnTimer_ = 0;
};

}  // namespace tapline
