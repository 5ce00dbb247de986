#pragma once

#include <memory>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/i_achievement.h"

namespace tapline {

// One row of the achievement centre: title, text, icon, the optional second icon, the lock and blur of an
// unearned achievement with its progress, and the rewards. Filled once; a tap on an unearned row opens where
// it can be earned: the free-play list (searching the achievement's song) or the story week select.
class AchievementItemController : public engine::Component {
 public:
  static constexpr const char* kCustomSongWord = "custom music of song";

  engine::Ref<engine::UiText> txtTitle;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiImage> secondaryIcon;
  engine::Ref<engine::UiText> txtContent;
  engine::Ref<engine::GameObject> locked;
  engine::Ref<engine::GameObject> blur;
  // The collected seal, shown only once the achievement is collected.
  engine::Ref<engine::GameObject> badge;
  engine::Ref<engine::GameObject> progressContainer;
  // Drawn by its fill amount, 0 to 1.
  engine::Ref<engine::UiImage> progress;
  engine::Ref<engine::UiText> txtProgressDetail;
  engine::Ref<engine::UiText> txtReward;

  void Show(const std::shared_ptr<IAchievement>& achievement);
  // The row's button.
  void OnClick();

  const std::shared_ptr<IAchievement>& ShownAchievement() const { return shownAchievement_; }

  static void Describe(engine::TypeBuilder<AchievementItemController>& type);

 private:
  void ShowProgress(const IAchievement& achievement, bool collected);
  // "Reward:" and a line per listed reward, in the current language; empty when rewards are off or none is
  // listed.
  static std::string RewardText(const IAchievement& achievement);

  std::shared_ptr<IAchievement> shownAchievement_;
};

}  // namespace tapline
