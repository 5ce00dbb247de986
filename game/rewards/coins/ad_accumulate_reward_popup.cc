/*
 * Shows how far the player is through a cycle of watched ads and pays the reward once the cycle is
 * full. Show queues a continuation and picks a path by the stored count: below a full cycle the
 * popup may be closed at once, at a full one a coroutine fills the bar, ticks the last box, resets
 * the cycle and grants. Hide runs the queued continuations, so a refused Hide also holds back what
 * waits on the popup. The counts live in PlayerDataStore and are read afresh at each step, while
 * canHide is the lock between the coroutine and Hide.
 */
#include "game/rewards/coins/ad_accumulate_reward_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/wait.h"
#include "engine/text/strings.h"
#include "engine/tween/tweens.h"
#include "game/core/game_config.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

std::string Translated(const char* english) {
  return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english);
}

}  // namespace

void AdAccumulateRewardPopup::Describe(engine::TypeBuilder<AdAccumulateRewardPopup>& type) {
  type.Field("container", &AdAccumulateRewardPopup::container)
      .Field("titleTxt", &AdAccumulateRewardPopup::titleTxt)
      .Field("progressImg", &AdAccumulateRewardPopup::progressImg)
      .Field("checkBoxAnimations", &AdAccumulateRewardPopup::checkBoxAnimations)
      .Field("rewardIconImg", &AdAccumulateRewardPopup::rewardIconImg)
      .Field("rewardDescriptionTxt", &AdAccumulateRewardPopup::rewardDescriptionTxt)
      .Field("numRewardRemainTxt", &AdAccumulateRewardPopup::numRewardRemainTxt)
      .Field("rewards", &AdAccumulateRewardPopup::rewards)
      .Field("canHide", &AdAccumulateRewardPopup::canHide)
      .Operation("Hide", &AdAccumulateRewardPopup::Hide);
}

void AdAccumulateRewardPopup::Show(std::function<void()> onHide) {
  onHideCallbacks.push_back(std::move(onHide));
  const int count = PlayerDataStore::GetAdAccumulateRewardCount();
  if (count < GameConfig::NUM_AD_ACCUMULATE_PER_REWARD) {
    canHide = true;
    ShowProgress(count);
  } else {
    canHide = false;
    // Drawn one ad short so that the last tick can be animated: with 3 ads per reward and a stored
    // count of 3, two boxes are ticked and the bar stands at 2/3 until PlayRewardSequence moves it
    // on.
    ShowProgress(count - 1);
    StartCoroutine(PlayRewardSequence());
  }
  if (container) container->SetActive(true);
}

void AdAccumulateRewardPopup::Hide() {
  // A refused close leaves the continuations queued for the next Hide that gets through.
  if (!canHide) return;
  if (container) container->SetActive(false);
  // Taken out first: a continuation may open the popup again.
  std::vector<std::function<void()>> callbacks = std::exchange(onHideCallbacks, {});
  for (std::function<void()>& callback : callbacks)
    if (callback) callback();
}

bool AdAccumulateRewardPopup::IsOpen() const {
  return container && container->ActiveSelf();
}

void AdAccumulateRewardPopup::ShowProgress(int numAdAccumulate) {
  const int perReward = GameConfig::NUM_AD_ACCUMULATE_PER_REWARD;
  if (titleTxt) {
    // The title counts from the stored count, not from what the boxes show.
    const int missing = perReward - PlayerDataStore::GetAdAccumulateRewardCount();
    titleTxt->SetText(
        engine::Strings::Replace(Translated("Thank for watching ads\nReceive an reward after {0} more ads"),
                                 "{0}", std::to_string(missing)));
  }
  for (size_t k = 0; k < checkBoxAnimations.size(); ++k) {
    CheckBoxAnimation* box = checkBoxAnimations[k].Get();
    if (!box) continue;
    const int index = static_cast<int>(k);
    // Boxes past the cycle's length are switched off: with 5 boxes and 3 ads per reward, indices 3
    // and 4 disappear.
    box->GetGameObject()->SetActive(index < perReward);
    box->Init(index < numAdAccumulate);
  }
  if (progressImg)
    progressImg->SetFillAmount(perReward > 0 ? static_cast<float>(numAdAccumulate) / perReward : 0.0f);
  // Without a reward to come, the icon and description keep what they showed before.
  if (const RewardData* reward = RewardToCome()) {
    if (rewardIconImg) rewardIconImg->SetSprite(reward->Icon());
    if (rewardDescriptionTxt) rewardDescriptionTxt->SetText(reward->Description());
  }
  if (numRewardRemainTxt) {
    const std::string line =
        engine::Strings::Replace(Translated("Daily limit reward\n{0}/{1}"), "{0}",
                                 std::to_string(PlayerDataStore::GetAdAccumulateRewardsReceived()));
    numRewardRemainTxt->SetText(engine::Strings::Replace(
        line, "{1}", std::to_string(GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY)));
  }
}

engine::Routine AdAccumulateRewardPopup::PlayRewardSequence() {
  const int perReward = GameConfig::NUM_AD_ACCUMULATE_PER_REWARD;
  // These waits and the tween below run on unscaled time, so the sequence goes on while the game's
  // time scale is 0.
  co_yield engine::Wait::Realtime(0.5f);

  const int numAdAccumulate = PlayerDataStore::GetAdAccumulateRewardCount();
  if (engine::UiImage* bar = progressImg.Get()) {
    const engine::Ref<AdAccumulateRewardPopup> self(this);
    engine::Tweens::To([bar] { return bar->FillAmount(); }, [bar](float fill) { bar->SetFillAmount(fill); },
                       perReward > 0 ? static_cast<float>(numAdAccumulate) / perReward : 0.0f, kTweenSeconds)
        .SetUnscaledTime()
        .SetTarget(engine::Ref<engine::Object>(bar))
        .OnComplete([self, numAdAccumulate] {
          AdAccumulateRewardPopup* popup = self.Get();
          // The box of the last ad: a count of 3 gives index 2. The clamp keeps a count of 0 from
          // becoming a huge unsigned index.
          const size_t box = static_cast<size_t>(std::max(numAdAccumulate - 1, 0));
          if (popup && box < popup->checkBoxAnimations.size())
            if (CheckBoxAnimation* tick = popup->checkBoxAnimations[box].Get()) tick->Toggle();
        });
  }
  // Long enough for the half-second tween to end and the tick to be seen before the grant.
  co_yield engine::Wait::Realtime(1.0f);

  // The day's count and the fresh cycle are stored with the grant's own save, so a kill between them
  // cannot leave the cycle full for a second grant.
  const int received = PlayerDataStore::GetAdAccumulateRewardsReceived();
  // Chosen before the received count goes up, because RewardToCome indexes by that count: with 3
  // rewards and 2 received it is entry 2 here, but entry 0 after the next line.
  const RewardData* reward = RewardToCome();
  PlayerDataStore::SetAdAccumulateRewardsReceived(received + 1);
  PlayerDataStore::SetAdAccumulateRewardCount(0);
  if (reward) RewardSystem::Ins()->HandleReceivedReward(*reward);
  co_yield engine::Wait::Realtime(0.2f);

  // Unlocked before the branch below, as Hide would otherwise refuse the call made here.
  canHide = true;
  // With a limit of 3, the third reward (received was 2) closes the popup by itself and runs the
  // continuations; an earlier one shows the fresh cycle and leaves closing to the player.
  if (received + 1 < GameConfig::NUM_REWARD_OF_AD_ACCUMULATE_PER_DAY)
    ShowProgress(0);
  else
    Hide();
}

const RewardData* AdAccumulateRewardPopup::RewardToCome() const {
  const ListRewardData* list = rewards.Get();
  if (!list || list->listRewardData.empty()) return nullptr;
  // The list is used in a ring, so 4 received of 3 entries gives entry 1. A negative stored count
  // is treated as 0 before the unsigned cast.
  const int received = std::max(PlayerDataStore::GetAdAccumulateRewardsReceived(), 0);
  return list->listRewardData[static_cast<size_t>(received) % list->listRewardData.size()].Get();
}

}  // namespace tapline
