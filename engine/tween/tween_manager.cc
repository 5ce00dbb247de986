/*
 * Keeps the list of tweens and, from a world phase hook, moves the playing top-level ones on each
 * frame. Update and Kill can run game code that adds or kills tweens in turn, so both count
 * themselves in passes_, walk the list by index up to its size at the start, and leave removal to
 * SweepIfIdle, which acts only when no pass is running. Tweens inside a sequence are skipped and
 * dropped from the list, since their sequence holds and drives them.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/tween_core.h"

namespace engine {

TweenManager::TweenManager(World& world) : world_(world) {
  // The hook captures this, so the destructor must remove it before the manager goes away.
  hook_ = world.AddPhaseHook(World::Phase::AfterRoutines, [this] {
    const TimeState& time = Time::State();
    Update(static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime));
  });
}

TweenManager::~TweenManager() {
  world_.RemovePhaseHook(hook_);
}

bool TweenManager::Live(const TweenCore& tween) {
  return tween.IsAlive() && !tween.IsNested();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  ++passes_;
  // Tweens added from here on wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The list keeps every tween alive until the sweep after the last pass, so a raw pointer is safe
    // even when a callback adds tweens and the list grows.
    TweenCore* tween = tweens_[i].get();
    // One whose target is gone is no longer alive: it is dropped without a callback.
    if (!tween->IsAlive() || tween->IsNested()) continue;
    if (tween->IsPlaying()) tween->Advance(tween->options.unscaled ? unscaledDelta : scaledDelta);
  }
  --passes_;
  SweepIfIdle();
}

void TweenManager::SweepIfIdle() {
  if (passes_ > 0) return;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->IsAlive() || t->IsNested(); });
}

// Returns how many tweens it reached. One that an earlier callback in this pass already killed
// fails Live and is not counted, and tweens added by callbacks are not visited.
int TweenManager::Kill(const std::function<bool(const TweenCore&)>& matches, bool complete) {
  ++passes_;
  int reached = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore* tween = tweens_[i].get();
    if (!Live(*tween) || !matches(*tween)) continue;
    tween->Kill(complete);
    ++reached;
  }
  --passes_;
  SweepIfIdle();
  return reached;
}

int TweenManager::KillTarget(const Ref<Object>& target, bool complete) {
  // An empty reference reaches nothing; without this test it could match tweens that have no
  // target.
  if (!target.Key()) return 0;
  return Kill([&](const TweenCore& t) { return t.options.target == target; }, complete);
}

int TweenManager::KillId(const TweenId& id, bool complete) {
  // Two monostate values compare equal, so an unset id would otherwise match every tween without
  // one.
  if (std::holds_alternative<std::monostate>(id)) return 0;
  return Kill([&](const TweenCore& t) { return t.options.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
  return Kill([](const TweenCore&) { return true; }, complete);
}

// Dead tweens can stay in the list until the sweep, so Live is tested here to keep counts right
// even when asked from a callback.
int TweenManager::CountWhere(const std::function<bool(const TweenCore&)>& matches) const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(),
                    [&](const std::shared_ptr<TweenCore>& t) { return Live(*t) && matches(*t); }));
}

bool TweenManager::HasLive(const Ref<Object>& target) const {
  return target.Key() && CountWhere([&](const TweenCore& t) { return t.options.target == target; }) > 0;
}

bool TweenManager::HasLive(const TweenId& id) const {
  return !std::holds_alternative<std::monostate>(id) &&
         CountWhere([&](const TweenCore& t) { return t.options.id == id; }) > 0;
}

// A tween waiting out its delay counts as playing, and a sequence counts as one whatever it holds.
int TweenManager::PlayingCount() const {
  return CountWhere([](const TweenCore& t) { return t.IsPlaying(); });
}

int TweenManager::ActiveCount() const {
  return CountWhere([](const TweenCore&) { return true; });
}

}  // namespace engine
