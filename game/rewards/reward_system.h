#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/achievements/achievement_reward_sink.h"
#include "game/rewards/reward_data.h"
#include "game/rewards/reward_popup_info.h"
#include "game/rewards/reward_received_popup.h"

namespace tapline {

// Where every reward takes effect: it applies rewards by their kind, queues one popup entry per thing
// granted and shows the entries one after the other, the next on each close. Kept across scenes; the
// giving feature marks what it gave, this records nothing of that kind.
class RewardSystem : public engine::Component, public IAchievementRewardSink {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/RewardSystem";
  static constexpr const char* kPopupPath = "Prefabs/RewardReceivedPopup";
  static constexpr const char* kLandscapePopupPath = "Prefabs/RewardReceivedLandscapePopup";

  engine::Ref<RewardReceivedPopup> rewardReceivedPopup;
  engine::Ref<RewardReceivedPopup> rewardReceivedLandscapePopup;
  std::deque<RewardPopupInfo> rewardPopupQueue;
  // The unlock draws' generator; the shared one of RandomExtensions when none.
  engine::RandomSource* random = nullptr;

  // The one instance, made from its template on first use.
  static RewardSystem* Ins();

  // Drops what an earlier batch left unseen, applies the rewards in order and shows the first popup.
  // A null entry is skipped.
  void HandleReceivedRewards(const std::vector<const IReward*>& rewards);
  void HandleReceivedReward(const IReward& reward);
  // The achievements' rewards, read as rewards (a reference that is none is logged and left out).
  void ReceiveAchievementRewards(const std::vector<engine::Ref<engine::DataAsset>>& rewards) override;
  // The operation a control's event can name.
  void ClaimReward(RewardData* reward);
  // Shows the oldest waiting entry, if any, in the popup of the screen's shape.
  void ShowRewardReceivedPopup();
  // The popup of the screen's shape (Screen::IsWide), made on first need; null when its template is missing.
  RewardReceivedPopup* GetRewardReceivedPopup();

  static void Describe(engine::TypeBuilder<RewardSystem>& type);

 private:
  void ApplyReward(const IReward& reward);
  void GrantCoins(const IReward& reward);
  void GrantItem(const IReward& reward);
  // One per kind of content; each unlocks the named piece, else up to Num unowned ones drawn at random.
  void UnlockCharacters(const IReward& reward);
  void UnlockNoteSkins(const IReward& reward);
  void UnlockBackgrounds(const IReward& reward);
  void UnlockMusicSongs(const IReward& reward);
  void UnlockTouchEffects(const IReward& reward);
  void UnlockComboTexts(const IReward& reward);
  void UnlockHealthBars(const IReward& reward);
  void UnlockWeeks(const IReward& reward);
  void UnlockComboTextsEachTurn(const IReward& reward);

  inline static engine::Ref<RewardSystem> ins_;
};

// The rewards among data-asset references that records below this floor carry; a reference that is no
// reward is logged and left out, a missing one skipped.
std::vector<const IReward*> RewardsOf(const std::vector<engine::Ref<engine::DataAsset>>& references);

}  // namespace tapline
