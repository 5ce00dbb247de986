/*
 * Fills a cell from a challenge and routes taps on its rows back out. Show stores the challenge
 * and the panel, sets the line halves, then the lock, connector, rows and height;
 * ShowChallengeAchievements builds the rows and subscribes OnPlayingChallenge to each. A tap
 * therefore reads whatever the last Show stored, through references that are checked again at that
 * moment.
 */
#include "game/menus/challenges/challenge_item_controller.h"

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/core/common_util.h"
#include "game/menus/challenges/challenge_achievement_detail.h"
#include "game/menus/challenges/challenge_achievement_item_controller.h"

namespace tapline {
namespace {

void SetAlpha(engine::UiImage* image, float alpha) {
  if (!image) return;
  engine::Color colour = image->GetColor();
  colour.a = alpha;
  image->SetColor(colour);
}

}  // namespace

void ChallengeItemController::Describe(engine::TypeBuilder<ChallengeItemController>& type) {
  type.Field("left", &ChallengeItemController::left)
      .Field("right", &ChallengeItemController::right)
      .Field("bottom", &ChallengeItemController::bottom)
      .Field("challengeAchievementContainer", &ChallengeItemController::challengeAchievementContainer)
      .Field("challengeAchievementPrefab", &ChallengeItemController::challengeAchievementPrefab)
      .Field("lockObject", &ChallengeItemController::lockObject)
      .Field("rowHeight", &ChallengeItemController::rowHeight)
      .Operation("OnChallengeItemClickedCallback", &ChallengeItemController::OnChallengeItemClickedCallback);
}

// The result is a reference, so the empty text is a static that outlives the call; it is returned
// before the first Show and whenever no challenge is held.
const std::string& ChallengeItemController::Id() const {
  static const std::string none;
  const BaseChallenge* challenge = shownChallenge.Get();
  return challenge ? challenge->id : none;
}

void ChallengeItemController::Show(BaseChallenge* challenge, const ChallengeItemPosition& position,
                                   ChallengeAchievementDetail* panel) {
  shownChallenge = challenge;
  detailPanel = panel;
  // The halves point towards siblings: a cell at the Left has its neighbours on the right, so only
  // its right half is opaque, while a Center cell draws both.
  const bool leftShown =
      position == ChallengeItemPosition::Right() || position == ChallengeItemPosition::Center();
  const bool rightShown =
      position == ChallengeItemPosition::Left() || position == ChallengeItemPosition::Center();
  SetAlpha(left.Get(), leftShown ? 1 : kHiddenAlpha);
  SetAlpha(right.Get(), rightShown ? 1 : kHiddenAlpha);
  if (!challenge) return;
  if (engine::GameObject* lock = lockObject.Get()) lock->SetActive(challenge->Locked());
  if (engine::GameObject* below = bottom.Get()) below->SetActive(challenge->HasNextChallenge());
  ShowChallengeAchievements(challenge->ChallengeAchievements(), challenge->id);
  if (engine::RectTransform* rect = engine::RectTransform::Of(*GetGameObject())) {
    // The height without rows is read once, while -1 still marks it as unread, because later calls
    // find a height that already includes rows. With an empty height of 100 and a rowHeight of 40,
    // three steps give 220, and a second Show with two steps gives 180 instead of growing from
    // 220.
    if (emptyHeight_ < 0) emptyHeight_ = rect->SizeDelta().y;
    rect->SetSizeDelta(
        {rect->SizeDelta().x,
         emptyHeight_ + rowHeight * static_cast<float>(challenge->ChallengeAchievements().size())});
  }
}

void ChallengeItemController::ShowChallengeAchievements(
    const std::vector<engine::Ref<ChallengeAchievement>>& steps, const std::string& challengeId) {
  engine::Transform* container = challengeAchievementContainer.Get();
  const engine::GameObject* prefab = challengeAchievementPrefab.Get();
  if (!container || !prefab) {
    engine::Log::Error("Challenge cell " + challengeId + " has no row container or row template");
    return;
  }
  CommonUtil::DestroyChildrenWith<ChallengeAchievementItemController>(container->GetGameObject());
  const engine::Ref<ChallengeItemController> self(this);
  for (size_t i = 0; i < steps.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(prefab);
    auto* row = copy->GetComponent<ChallengeAchievementItemController>();
    copy->SetActive(true);
    row->Show(steps[i].Get(), challengeId);
    CommonUtil::SetParentResetScale(copy->GetTransform(), container);
    // Rows take the indices from 1 upwards, which leaves index 0 to a child that is not a row.
    copy->GetTransform()->SetSiblingIndex(static_cast<int>(i) + 1);
    row->SubscribePlayingChallenge([self](ChallengeAchievement* step) {
      if (ChallengeItemController* cell = self.Get()) cell->OnPlayingChallenge(step);
    });
  }
}

void ChallengeItemController::OnChallengeItemClickedCallback() {
  // Iterates over a copy, so a handler that subscribes another one cannot invalidate the loop.
  for (const auto& handler : std::vector(onChallengeItemClicked_)) handler();
}

void ChallengeItemController::OnPlayingChallenge(ChallengeAchievement* step) {
  OnChallengeItemClickedCallback();
  if (ChallengeAchievementDetail* panel = detailPanel.Get())
    panel->Show(shownChallenge.Get(), step);
  else
    engine::Log::Error("Challenge cell " + Id() + " has no step detail panel");
}

}  // namespace tapline
