#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween_options.h"

namespace engine {

class TweenCore;

// Owns the top-level tweens of a World and moves them once per frame, after the routines and before
// LateUpdate: scaled tweens by the frame's scaled delta time, unscaled ones by its real delta time.
//
// Callbacks may make, kill or complete tweens during the update. A tween made during the update first
// moves in the next frame's; killed tweens leave the list once no pass over it is running.
class TweenManager : public WorldService {
 public:
  explicit TweenManager(World& world);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Add(std::shared_ptr<TweenCore> tween);
  void Update(float scaledDelta, float unscaledDelta);

  // Each returns how many tweens it reached.
  int KillTarget(const Ref<Object>& target, bool complete);
  int KillId(const TweenId& id, bool complete);
  int KillAll(bool complete);

  // Live (not killed, target not gone) tweens, paused or playing, with this target / id.
  bool HasLive(const Ref<Object>& target) const;
  bool HasLive(const TweenId& id) const;
  int PlayingCount() const;
  int ActiveCount() const;

 private:
  static bool Live(const TweenCore& tween);
  int Kill(const std::function<bool(const TweenCore&)>& matches, bool complete);
  int CountWhere(const std::function<bool(const TweenCore&)>& matches) const;
  void SweepIfIdle();

  World& world_;
  int hook_ = 0;
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  int passes_ = 0;  // passes over tweens_ running now; the list is only compacted outside them
};

}  // namespace engine
