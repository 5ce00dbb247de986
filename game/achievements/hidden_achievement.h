#pragma once

#include "game/achievements/base_achievement.h"

namespace tapline {

// An achievement of won songs (the tutorial aside) that the list shows only once it is collected.
class HiddenAchievement : public BaseAchievement {
 public:
  bool IsMatch(const IGameActivity* activity) override;
  bool Show() const override { return Collected(); }
};

}  // namespace tapline
