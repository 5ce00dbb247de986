#pragma once

#include "game/achievements/base_achievement.h"

namespace tapline {

// An achievement of games that ended without a win, the tutorial included.
class LostGameAchievement : public BaseAchievement {
 public:
  bool show = true;

  bool IsMatch(const IGameActivity* activity) override;
  bool Show() const override { return show; }

  static void Describe(engine::RecordBuilder<LostGameAchievement>& r);
};

}  // namespace tapline
