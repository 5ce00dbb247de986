/*
 * Sends coins from one point to another, spaced out by a coroutine and moved by tweens, with a
 * pool supplying the objects. The PlayAnimation overloads build on each other: the default points
 * become positions, the positions start the coroutine, and the coroutine launches single coins.
 * All flights draw on the same pool, and a coin goes back to it on landing.
 */
#include "game/results/coin_animation_controller.h"

#include "engine/core/instantiate.h"
#include "engine/core/wait.h"
#include "engine/tween/tweens.h"

namespace tapline {
namespace {

constexpr float kFlightSeconds = 0.5f;

}  // namespace

// Leaves coinPool out of the list, so the copy starts with a new one and never hands out the
// source's coins. A field added to the class must be added here too, or copies get its default.
CoinAnimationController::CoinAnimationController(const CoinAnimationController& other)
    : engine::Component(other),
      coinPrefab(other.coinPrefab),
      fromPosition(other.fromPosition),
      toPosition(other.toPosition),
      spawnInterval(other.spawnInterval) {}

void CoinAnimationController::Describe(engine::TypeBuilder<CoinAnimationController>& type) {
  type.Field("coinPrefab", &CoinAnimationController::coinPrefab)
      .Field("fromPosition", &CoinAnimationController::fromPosition)
      .Field("toPosition", &CoinAnimationController::toPosition)
      .Operation<int>("PlayAnimation", &CoinAnimationController::PlayAnimation);
}

void CoinAnimationController::PlayAnimation(int coinCount) {
  const engine::Transform* from = fromPosition.Get();
  const engine::Transform* to = toPosition.Get();
  // With either default point unset, no coin flies.
  if (!from || !to) return;
  PlayAnimation(from->Position(), to->Position(), coinCount);
}

void CoinAnimationController::PlayAnimation(engine::Vector3 from, engine::Vector3 to, int coinCount) {
  StartCoroutine(PlayAnimationCor(from, to, coinCount));
}

engine::Routine CoinAnimationController::PlayAnimationCor(engine::Vector3 from, engine::Vector3 to,
                                                          int coinCount) {
  // With 3 coins at 0.1 s apart, they start at about 0, 0.1 and 0.2 s and the last lands at about
  // 0.7 s. A count of zero or less launches none.
  for (int i = 0; i < coinCount; ++i) {
    PlayAnimation(from, to);
    co_yield engine::Wait::Seconds(spawnInterval);
  }
}

void CoinAnimationController::PlayAnimation(engine::Vector3 from, engine::Vector3 to) {
  engine::GameObject* coin = GetCoinObject();
  if (!coin) return;
  // Placed before it is activated, so a reused coin does not appear first where it last landed.
  coin->GetTransform()->SetPosition(from);
  coin->SetActive(true);
  // The tween may end after the coin or this controller is destroyed. The callback therefore holds
  // a Ref and a pool link, which it checks for null, and does not capture this.
  const engine::Ref<engine::GameObject> flying(coin);
  GameObjectPool::Link pool = coinPool.GetLink();
  engine::Tweens::Move(coin->GetTransform(), to, kFlightSeconds).OnComplete([flying, pool] {
    engine::GameObject* landed = flying.Get();
    if (!landed) return;
    // Hidden before its release, so a coin is out of sight by the time the pool can hand it out
    // again.
    landed->SetActive(false);
    if (GameObjectPool* home = pool.Get()) home->Release(flying);
  });
}

engine::GameObject* CoinAnimationController::GetCoinObject() {
  if (engine::GameObject* pooled = coinPool.Get(true)) return pooled;
  const engine::GameObject* prefab = coinPrefab.Get();
  if (!prefab) return nullptr;
  engine::GameObject* coin = engine::Instantiate(prefab, GetTransform());
  coin->GetTransform()->SetLocalScale({1, 1, 1});
  // Entered as in use because the caller launches it at once; the release on landing makes it
  // available for reuse.
  coinPool.AddInUse(coin);
  return coin;
}

}  // namespace tapline
