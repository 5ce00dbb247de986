#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/achievements/challenge_achievement.h"

namespace tapline {

// One step of a challenge as a row of its cell: the opponent icon of the step's song (faded until the step
// is passed in that challenge), the title, and a mark for a pass by a play or by an ad. A tap tells the
// subscribers which step it is. The flags are read once, when the row is filled.
class ChallengeAchievementItemController : public engine::Component {
 public:
  using PlayingChallengeHandler = std::function<void(ChallengeAchievement*)>;

  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::UiText> txtTitle;
  engine::Ref<engine::GameObject> byPassIcon;
  engine::Ref<engine::GameObject> collectedIcon;

  static constexpr float kFadedAlpha = 0.3f;

  static void Describe(engine::TypeBuilder<ChallengeAchievementItemController>& type);

  // A step without a song shows no icon.
  void Show(ChallengeAchievement* step, const std::string& challengeId);
  // Bound to the row's button; nothing without a subscriber.
  void OnClick();
  // Handlers run in the order they subscribed.
  void SubscribePlayingChallenge(PlayingChallengeHandler handler) {
    onPlayingChallenge_.push_back(std::move(handler));
  }

  ChallengeAchievement* Step() const { return challengeAchievement.Get(); }
  const std::string& ChallengeId() const { return challengeId; }

 private:
  engine::Ref<ChallengeAchievement> challengeAchievement;
  std::string challengeId;
  std::vector<PlayingChallengeHandler> onPlayingChallenge_;
};

}  // namespace tapline
