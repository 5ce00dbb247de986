/*
 * Sets the visibility and sprite of one image from an achievement.
 */
#include "game/achievements/achievement_second_icon.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace tapline {

void ShowSecondaryIcon(engine::UiImage& image, const IAchievement& achievement, const char* where) {
  const bool avatar = achievement.UseAvatarAchievementFilter();
  // Runs in both cases, so an image reused for an achievement without an avatar filter is hidden
  // again.
  image.GetGameObject()->SetActive(avatar);
  if (!avatar) return;
  engine::Result<engine::Sprite*> sprite = achievement.SecondaryIcon();
  if (sprite)
    image.SetSprite(*sprite);
  else
    engine::Log::Error(std::string(where) + ": " + sprite.ErrorMessage());
}

}  // namespace tapline
