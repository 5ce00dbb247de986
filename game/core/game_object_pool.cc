/*
 * Hands out, takes back and makes the copies of a pool. A copy made by CreateInstance enters the
 * free list inactive, Get moves it to the in-use list, and Release moves it back. Handles may go
 * dead in either list, so liveness is tested before a copy is activated or handed out. Work that
 * spans frames holds a Link rather than the pool and checks it after each wait.
 */
#include "game/core/game_object_pool.h"

#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/instantiate.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "game/core/coroutine_function.h"
#include "game/core/pool_item.h"

namespace tapline {
namespace {

using GameObjectRef = engine::Ref<engine::GameObject>;

bool Contains(const std::vector<GameObjectRef>& list, const GameObjectRef& g) {
  return std::find(list.begin(), list.end(), g) != list.end();
}

void AppendOnce(std::vector<GameObjectRef>& list, const GameObjectRef& g) {
  if (!Contains(list, g)) list.push_back(g);
}

engine::Transform* ParentOf(const GameObjectRef& g) {
  return g ? g->GetTransform()->Parent() : nullptr;
}

}  // namespace

engine::GameObject* GameObjectPool::Get(bool allowGrow) {
  // A second round follows a growth: the new copy lands in the free list and is handed out from
  // there.
  for (;;) {
    while (!freeList_.empty()) {
      GameObjectRef entry = freeList_.front();
      freeList_.erase(freeList_.begin());
      if (!entry) continue;
      AppendOnce(inUseList_, entry);
      entry->SetActive(true);
      return entry.Get();
    }
    if (!allowGrow) return nullptr;

    // The template comes first as the source, but the first in-use copy's parent comes first as the parent.
    const bool firstInUseAlive = !inUseList_.empty() && inUseList_.front();
    GameObjectRef source = templateObject_.Key() ? templateObject_
                           : firstInUseAlive     ? inUseList_.front()
                                                 : GameObjectRef();
    engine::Transform* parent = firstInUseAlive ? ParentOf(inUseList_.front()) : ParentOf(templateObject_);
    // A template with a key is picked even when dead, so this ends the call instead of falling
    // back to an in-use copy.
    if (!source || !parent) return nullptr;

    const size_t freeBefore = freeList_.size();
    CreateInstance(source.Get(), parent);
    // No new free entry means no copy was made; going round again could repeat forever.
    if (freeList_.size() == freeBefore) return nullptr;
  }
}

void GameObjectPool::Release(const GameObjectRef& g) {
  if (!g.Key()) return;
  if (auto it = std::find(inUseList_.begin(), inUseList_.end(), g); it != inUseList_.end())
    inUseList_.erase(it);
  AppendOnce(freeList_, g);
}

void GameObjectPool::Release(const GameObjectRef& g, bool active) {
  if (!g) return;
  g->SetActive(active);
  Release(g);
}

void GameObjectPool::AddInUse(const GameObjectRef& g) {
  if (g.Key()) AppendOnce(inUseList_, g);
}

void GameObjectPool::ReleaseAll() {
  // Copies destroyed elsewhere are dropped rather than carried into the free list.
  for (const auto& g : inUseList_)
    if (g) g->SetActive(false);
  for (const auto& g : inUseList_)
    if (g) AppendOnce(freeList_, g);
  inUseList_.clear();
}

void GameObjectPool::DestroyAll() {
  for (const auto& g : inUseList_) engine::DestroyImmediate(g);
  for (const auto& g : freeList_) engine::DestroyImmediate(g);
  inUseList_.clear();
  freeList_.clear();
}

void GameObjectPool::CreateInstance(const engine::GameObject* source, engine::Transform* parent) {
  if (!source) return;
  engine::GameObject* copy = engine::Instantiate(source, parent, /*worldPositionStays=*/false);
  if (!copy) return;
  // The copy is inactive, listed and linked before onCreate_ runs, so the callback can already
  // find it in the free list.
  copy->SetActive(false);
  freeList_.emplace_back(copy);
  if (auto* item = copy->GetComponent<PoolItem>()) item->pool = GetLink();
  if (onCreate_) engine::Guarded("GameObjectPool.onCreate", [&] { onCreate_(copy); });
  // When Get grew from an in-use copy, that copy is the template from here on.
  templateObject_ = source;
}

engine::Routine GameObjectPool::Prewarm(const engine::GameObject* source, engine::Transform* parent,
                                        int count) {
  // Only handles and the link cross frames: any of them may be gone when the routine resumes.
  const Link self = GetLink();
  const GameObjectRef sourceRef(source);
  const engine::Ref<engine::Transform> parentRef(parent);
  const bool underParent = parent != nullptr;
  // The lambda captures nothing: a coroutine copies its parameters into its frame, while captures
  // would die with the temporary lambda.
  return [](Link self, GameObjectRef sourceRef, engine::Ref<engine::Transform> parentRef, bool underParent,
            int count) -> engine::Routine {
    GameObjectPool* pool = self.Get();
    // Checked once, not per copy: with 3 free and a count of 5, five more are made, giving 8 if
    // none is taken meanwhile.
    if (!pool || static_cast<int>(pool->freeList_.size()) >= count) co_return;
    for (int i = 0; i < count; ++i) {
      pool = self.Get();
      // underParent tells a parent that was destroyed from one that was never given.
      if (!pool || !sourceRef || (underParent && !parentRef)) co_return;
      pool->CreateInstance(sourceRef.Get(), parentRef.Get());
      co_yield engine::Wait::NextFrame();
    }
  }(self, sourceRef, parentRef, underParent, count);
}

void GameObjectPool::ReleaseAfterDelay(const GameObjectRef& g, float time) {
  // Written as a negation so that NaN is turned away too.
  if (!(time > 0)) return;
  CoroutineFunction::Instance()->StartCoroutine(
      [](Link self, GameObjectRef g, float time) -> engine::Routine {
        co_yield engine::Wait::Seconds(time);
        if (GameObjectPool* pool = self.Get()) pool->Release(g);
      }(GetLink(), g, time));
}

}  // namespace tapline
