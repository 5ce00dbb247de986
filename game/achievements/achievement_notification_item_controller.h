#pragma once

#include <memory>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/i_achievement.h"

namespace tapline {

// One notification item: the achievement's title, text, icon and, for one with an avatar filter, its
// second icon. Its Show starts its only tween, which shrinks it to nothing after the display time and
// leaves it there.
class AchievementNotificationItemController : public engine::Component {
 public:
  static constexpr float kDisplaySeconds = 6.0f;
  static constexpr float kShrinkSeconds = 0.5f;

  engine::Ref<engine::UiText> txtTitle;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiImage> secondaryIcon;
  engine::Ref<engine::UiText> txtContent;

  void Show(const std::shared_ptr<IAchievement>& achievement);

  // Held for the item's lifetime: a built-in achievement lives as long as something shows it.
  const std::shared_ptr<IAchievement>& ShownAchievement() const { return shownAchievement_; }

  static void Describe(engine::TypeBuilder<AchievementNotificationItemController>& type);

 private:
  std::shared_ptr<IAchievement> shownAchievement_;
};

}  // namespace tapline
