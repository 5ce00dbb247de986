/*
 * Spawns fading copies of a subject on a timer. Update counts time and calls SpawnEcho, which
 * takes a copy from GetEchoObject, places and dresses it like the subject, then starts its tweens.
 * The alpha tween is the one that hands the copy back to the pool, so timeExist sets how long a
 * copy stays in use, whatever the move and scale times are.
 */
#include "game/stage/echo_fx.h"

#include "engine/core/instantiate.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"

namespace tapline {

void EchoFX::Describe(engine::TypeBuilder<EchoFX>& type) {
  type.Field("timeBtwSpawns", &EchoFX::timeBtwSpawns)
      .Field("timeExist", &EchoFX::timeExist)
      .Field("colorChange", &EchoFX::colorChange)
      .Field("subject", &EchoFX::subject)
      .Field("scaleTarget", &EchoFX::scaleTarget)
      .Field("timeScale", &EchoFX::timeScale)
      .Field("material", &EchoFX::material)
      .Field("relativePositionTarget", &EchoFX::relativePositionTarget)
      .Field("timeMove", &EchoFX::timeMove);
}

void EchoFX::Update() {
  spawnTimer_ += engine::Time::DeltaTime();
  // The timer restarts from 0 and drops the excess, so spacing rounds up to whole frames: with 0.1
  // s between spawns and 0.04 s frames, a copy appears every 0.12 s.
  if (spawnTimer_ <= timeBtwSpawns) return;
  SpawnEcho();
  spawnTimer_ = 0;
}

engine::GameObject* EchoFX::GetEchoObject() {
  engine::GameObject* source = subject.Get();
  if (!source) return nullptr;
  if (engine::GameObject* reused = echoPool_.pool->Get(true)) return reused;
  engine::GameObject* clone = engine::Instantiate(source, source->GetTransform()->Parent());
  const engine::SpriteRenderer* original = source->GetComponent<engine::SpriteRenderer>();
  // Only a new clone gets a sorting order, one below the subject's so that it draws behind; a
  // reused one keeps the order from its creation.
  if (auto* renderer = clone->GetComponent<engine::SpriteRenderer>(); renderer && original)
    renderer->SetSortingOrder(original->SortingOrder() - 1);
  echoPool_.pool->AddInUse(clone);
  return clone;
}

void EchoFX::SpawnEcho() {
  engine::GameObject* echo = GetEchoObject();
  if (!echo) return;
  const engine::GameObject* source = subject.Get();
  const engine::SpriteRenderer* original = source->GetComponent<engine::SpriteRenderer>();
  auto* renderer = echo->GetComponent<engine::SpriteRenderer>();
  if (!original || !renderer) {
    // Nothing to show: the copy goes straight back.
    echoPool_.pool->Release(echo, false);
    return;
  }
  engine::Transform* from = source->GetTransform();
  engine::Transform* to = echo->GetTransform();
  to->SetLocalScale(from->LocalScale());
  to->SetRotation(from->Rotation());
  to->SetLocalPosition(from->LocalPosition());

  if (timeMove == -1) timeMove = timeExist;
  const engine::Vector3 p = to->LocalPosition();
  const engine::Ref<engine::Object> target(echo);
  engine::Tweens::LocalMove(to, {p.x + relativePositionTarget.x, p.y + relativePositionTarget.y, 0}, timeMove)
      .SetTarget(target);

  // A reused copy ended its last fade at alpha 0, so the whole colour is set again before the new
  // fade.
  renderer->SetColor(colorChange);
  renderer->SetSprite(original->GetSprite());
  renderer->SetSharedMaterial(material.Get() ? material.Get() : original->SharedMaterial());

  if (timeScale == -1) timeScale = timeExist;
  if (scaleTarget != -1) engine::Tweens::Scale(to, scaleTarget, timeScale).SetTarget(target);

  // The fade may outlast this component and its pool, so the callback holds a link and looks the
  // pool up at the end.
  GameObjectPool::Link pool = echoPool_.pool->GetLink();
  const engine::Ref<engine::GameObject> copy(echo);
  engine::Tweens::ToAlpha([renderer] { return renderer->GetColor(); },
                          [renderer](engine::Color c) { renderer->SetColor(c); }, 0, timeExist)
      .SetTarget(target)
      .OnComplete([pool, copy] {
        if (GameObjectPool* owner = pool.Get()) owner->Release(copy, false);
      });
}

}  // namespace tapline
