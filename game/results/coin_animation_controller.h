#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "game/core/game_object_pool.h"

namespace tapline {

// Coins flying across a result screen: one every 0.1 s, each in a straight line from the start point to the
// end point in 0.5 s, hidden and pooled on arrival. Purely visual. Several flights may run at once and
// share the pool, so the coin objects made follow the most coins in the air at one time.
class CoinAnimationController : public engine::Component {
 public:
  // The coin template; set on the scene object.
  engine::Ref<engine::GameObject> coinPrefab;
  // Default start and end points.
  engine::Ref<engine::Transform> fromPosition;
  engine::Ref<engine::Transform> toPosition;

  CoinAnimationController() = default;
  // A copy has a pool of its own.
  CoinAnimationController(const CoinAnimationController& other);

  static void Describe(engine::TypeBuilder<CoinAnimationController>& type);

  // `coinCount` coins between the default points as they stand now; later moves of the points redirect
  // nothing.
  void PlayAnimation(int coinCount);
  void PlayAnimation(engine::Vector3 from, engine::Vector3 to, int coinCount);
  // One coin at once.
  void PlayAnimation(engine::Vector3 from, engine::Vector3 to);

  const GameObjectPool& CoinPool() const { return coinPool; }

 private:
  engine::Routine PlayAnimationCor(engine::Vector3 from, engine::Vector3 to, int coinCount);
  engine::GameObject* GetCoinObject();

  GameObjectPool coinPool;
  float spawnInterval = 0.1f;
};

}  // namespace tapline
