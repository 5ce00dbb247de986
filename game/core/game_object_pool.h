#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace tapline {

// Copies of one template object kept for reuse: a free list (handed out front first, so the copy free
// longest goes first) and an in-use list. The owner creates the pool and calls it; it has no frame hook.
// A copy destroyed elsewhere stays as a dead entry until Get meets it or DestroyAll empties the lists.
// A copy sits in a list at most once: releases and registrations skip a copy the list already holds.
class GameObjectPool {
 public:
  using CreateCallback = std::function<void(engine::GameObject*)>;

  // A weak link to a pool: reads null once the pool is gone. Pooled items and delayed releases hold one.
  class Link {
   public:
    Link() = default;
    GameObjectPool* Get() const { return alive_.expired() ? nullptr : pool_; }
    explicit operator bool() const { return Get() != nullptr; }

   private:
    friend class GameObjectPool;
    Link(GameObjectPool* pool, std::weak_ptr<void> alive) : pool_(pool), alive_(std::move(alive)) {}
    GameObjectPool* pool_ = nullptr;
    std::weak_ptr<void> alive_;
  };

  GameObjectPool() = default;
  // `onCreate` runs once for every copy the pool makes itself.
  explicit GameObjectPool(CreateCallback onCreate) : onCreate_(std::move(onCreate)) {}
  // Links and routines point at this pool, so it stays where it was made.
  GameObjectPool(const GameObjectPool&) = delete;
  GameObjectPool& operator=(const GameObjectPool&) = delete;

  // A free copy, made active (nothing else of it is reset), or null. With `allowGrow` an empty free list
  // grows by one copy of the template (else of the first in-use copy) under the first in-use copy's parent
  // (else the template's); null when there is no live source or no parent.
  engine::GameObject* Get(bool allowGrow);
  // Back to the free list; the copy keeps its active state. Any object given is taken in.
  void Release(const engine::Ref<engine::GameObject>& g);
  void Release(const engine::Ref<engine::GameObject>& g, bool active);
  // Registers a copy made elsewhere as in use (no back-link, no change of active state or template).
  void AddInUse(const engine::Ref<engine::GameObject>& g);
  // Deactivates every in-use copy and frees them all, behind the copies already free.
  void ReleaseAll();
  // Destroys every copy of both lists at once; the template and the callback stay.
  void DestroyAll();
  // One inactive free copy of `source` under `parent` (top level when null), keeping the source's local
  // placement. A PoolItem on the copy's own object is linked to this pool. `source` becomes the
  // template the pool grows from.
  void CreateInstance(const engine::GameObject* source, engine::Transform* parent);
  // A routine, not started, that makes `count` copies one per frame (the first at once) unless the free
  // list already holds `count` or more. It stops early if the source, the parent or the pool goes away.
  engine::Routine Prewarm(const engine::GameObject* source, engine::Transform* parent, int count);
  // Releases `g` after `time` seconds of scaled game time, on the persistent routine host, so it happens
  // even when the caller is gone. A time that is not above 0 releases nothing.
  void ReleaseAfterDelay(const engine::Ref<engine::GameObject>& g, float time);

  Link GetLink() { return Link(this, alive_); }
  const engine::Ref<engine::GameObject>& TemplateObject() const { return templateObject_; }
  const std::vector<engine::Ref<engine::GameObject>>& FreeList() const { return freeList_; }
  const std::vector<engine::Ref<engine::GameObject>>& InUseList() const { return inUseList_; }

 private:
  engine::Ref<engine::GameObject> templateObject_;
  std::vector<engine::Ref<engine::GameObject>> freeList_;
  std::vector<engine::Ref<engine::GameObject>> inUseList_;
  CreateCallback onCreate_;
  std::shared_ptr<void> alive_ = std::make_shared<char>();
};

}  // namespace tapline
