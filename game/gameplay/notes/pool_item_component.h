#pragma once

#include "engine/core/component.h"
#include "game/core/game_object_pool.h"

namespace tapline {

// Base of objects kept in an object pool: `pool` is the pool that made the object, so the object can
// return itself. Copies start without a pool; the pool that makes a copy links it.
class PoolItemComponent : public engine::Component {
 public:
  PoolItemComponent() = default;
  PoolItemComponent(const PoolItemComponent& other) : Component(other) {}

  GameObjectPool::Link pool;
};

}  // namespace tapline
