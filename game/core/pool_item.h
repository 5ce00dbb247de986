#pragma once

#include "engine/core/component.h"
#include "game/core/game_object_pool.h"

namespace tapline {

// Base of objects kept in an object pool: `pool` is the pool that made the object, so the object can
// return itself. Copies start without a pool; the pool that makes a copy links it.
class PoolItem : public engine::Component {
 public:
  PoolItem() = default;
  PoolItem(const PoolItem& other) : Component(other) {}

  GameObjectPool::Link pool;
};

}  // namespace tapline
