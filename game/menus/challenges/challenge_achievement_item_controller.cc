/*
 * Fills one row from a step and the id of its challenge, and passes a tap on to the subscribers.
 * Show must run before a tap can name a step, since OnClick hands over whatever step was stored
 * last.
 */
#include "game/menus/challenges/challenge_achievement_item_controller.h"

#include "game/catalogue/level_controller.h"
#include "game/ui/layout/image_util.h"

namespace tapline {

void ChallengeAchievementItemController::Describe(
    engine::TypeBuilder<ChallengeAchievementItemController>& type) {
  type.Field("icon", &ChallengeAchievementItemController::icon)
      .Field("txtTitle", &ChallengeAchievementItemController::txtTitle)
      .Field("byPassIcon", &ChallengeAchievementItemController::byPassIcon)
      .Field("collectedIcon", &ChallengeAchievementItemController::collectedIcon)
      .Operation("OnClick", &ChallengeAchievementItemController::OnClick);
}

void ChallengeAchievementItemController::Show(ChallengeAchievement* step, const std::string& id) {
  challengeAchievement = step;
  challengeId = id;
  // The stored step is cleared by now, but the row keeps its old picture and title.
  if (!step) return;
  const LevelController* level = LevelController::ins.Get();
  const std::string songId = step->SongId();
  const SongPtr song = level && !songId.empty() ? level->GetSong(songId) : nullptr;
  const bool passed = step->IsPassed(challengeId);
  if (engine::UiImage* picture = icon.Get()) {
    engine::Sprite* face = song ? song->opCharacterIcon.Get() : nullptr;
    picture->SetSprite(face);
    // Alpha is 0 without a face, 1 for a passed step and 0.3 for one still open.
    picture->SetColor({1, 1, 1, !face ? 0.0f : passed ? 1.0f : kFadedAlpha});
    if (face) ImageUtil::FitHeightToSpriteAspect(picture);
  }
  // An ad pass counts only on a passed step, so the two marks never show together.
  const bool byAd = passed && step->IsPassedByAds(challengeId);
  if (engine::GameObject* mark = collectedIcon.Get()) mark->SetActive(passed && !byAd);
  if (engine::GameObject* mark = byPassIcon.Get()) mark->SetActive(byAd);
  if (engine::UiText* title = txtTitle.Get()) title->SetText(step->Title());
}

void ChallengeAchievementItemController::OnClick() {
  // The loop runs over a copy, so a handler may subscribe another without upsetting it; the new
  // one hears the next tap.
  for (const PlayingChallengeHandler& handler : std::vector(onPlayingChallenge_))
    handler(challengeAchievement.Get());
}

}  // namespace tapline
