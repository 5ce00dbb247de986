#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_image.h"
#include "game/progression/challenges/base_challenge.h"
#include "game/progression/challenges/challenge_item_position.h"

namespace tapline {

class ChallengeAchievementDetail;

// One challenge on the road map: its lock, the halves of the line to its fork siblings, the connector to
// what follows it, and a row per step. A tapped row first raises the cell's click event (the screen keeps
// its scroll position), then opens the screen's step detail panel for that step; a locked cell opens it
// too, since the lock only shows the state.
class ChallengeItemController : public engine::Component {
 public:
  using ChallengeItemPosition = tapline::ChallengeItemPosition;

  engine::Ref<engine::UiImage> left;
  engine::Ref<engine::UiImage> right;
  engine::Ref<engine::GameObject> bottom;
  engine::Ref<engine::Transform> challengeAchievementContainer;
  // The row template; carries a ChallengeAchievementItemController.
  engine::Ref<engine::GameObject> challengeAchievementPrefab;
  engine::Ref<engine::GameObject> lockObject;
  // The height each row adds to the cell; the template's own height is the cell's without rows.
  float rowHeight = 0;

  // A hidden half stays drawn, nearly clear.
  static constexpr float kHiddenAlpha = 0.0001f;

  static void Describe(engine::TypeBuilder<ChallengeItemController>& type);

  void Show(BaseChallenge* challenge, const ChallengeItemPosition& position,
            ChallengeAchievementDetail* panel);
  void SubscribeClicked(std::function<void()> handler) {
    onChallengeItemClicked_.push_back(std::move(handler));
  }
  void OnChallengeItemClickedCallback();

  const std::string& Id() const;
  BaseChallenge* ShownChallenge() const { return shownChallenge.Get(); }

 private:
  void ShowChallengeAchievements(const std::vector<engine::Ref<ChallengeAchievement>>& steps,
                                 const std::string& challengeId);
  void OnPlayingChallenge(ChallengeAchievement* step);

  engine::Ref<BaseChallenge> shownChallenge;
  engine::Ref<ChallengeAchievementDetail> detailPanel;
  std::vector<std::function<void()>> onChallengeItemClicked_;
  float emptyHeight_ = -1;
};

}  // namespace tapline
