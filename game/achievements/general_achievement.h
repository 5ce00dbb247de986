#pragma once

#include <memory>

#include "game/achievements/base_achievement.h"

namespace tapline {

class StoryModeWeekFilter;

// An achievement of won songs (the tutorial aside) and stage action events.
class GeneralAchievement : public BaseAchievement {
 public:
  bool show = true;

  bool IsMatch(const IGameActivity* activity) override;
  bool Show() const override { return show; }

  // The built-in, unlisted achievements of the mode unlocks: each is collected by clearing, in story
  // mode, the week at which its mode unlocks. A new record on every call.
  static std::shared_ptr<GeneralAchievement> TwoMarlixModeAchievement();
  static std::shared_ptr<GeneralAchievement> ShottingModeAchievement();
  static std::shared_ptr<GeneralAchievement> RiduzIvuModeAchievement();
  static std::shared_ptr<GeneralAchievement> ChallengeAchievement();
  static std::shared_ptr<GeneralAchievement> NodeUpModeAchievement();

  static constexpr const char* kUnlockModeIcon = "Sprites/achievements/unlock_mode_icon";

  static void Describe(engine::RecordBuilder<GeneralAchievement>& r);

 private:
  static std::shared_ptr<GeneralAchievement> ModeUnlock(const char* id, const char* title,
                                                        const char* content,
                                                        std::shared_ptr<StoryModeWeekFilter> filter);
};

}  // namespace tapline
