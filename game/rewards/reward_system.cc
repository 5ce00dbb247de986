/*
 * Turns a batch of rewards into stored grants and a chain of popups. HandleReceivedRewards empties
 * the queue, sends each reward through the switch in ApplyReward, saves once and shows the first
 * entry. From then on the popup drives the chain: its Hide calls ShowRewardReceivedPopup, which
 * takes one entry per call until the queue is empty. The instance and both popups are made on
 * demand, whenever their reference reads null.
 */
#include "game/rewards/reward_system.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/ranking/player_info_controller.h"
#include "game/rewards/gacha/gacha_popup.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/util/kept_template.h"

namespace tapline {
namespace {

// Places a copy of the template under `parent` at the origin, unscaled.
engine::GameObject* Place(const char* path, engine::Transform* parent) {
  engine::GameObject* source = engine::Templates::Load(path);
  if (!source) {
    engine::Log::Error(std::string("[RewardSystem] no template ") + path);
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(source, parent);
  // Set after parenting, because local position and scale are relative to the parent.
  copy->GetTransform()->SetLocalPosition({0, 0, 0});
  copy->GetTransform()->SetLocalScale({1, 1, 1});
  return copy;
}

}  // namespace

void RewardSystem::Describe(engine::TypeBuilder<RewardSystem>& type) {
  type.Field("rewardReceivedPopup", &RewardSystem::rewardReceivedPopup)
      .Field("rewardReceivedLandscapePopup", &RewardSystem::rewardReceivedLandscapePopup)
      .Operation("ClaimReward", &RewardSystem::ClaimReward);
}

void RewardSystem::ReceiveAchievementRewards(const std::vector<engine::Ref<engine::DataAsset>>& rewards) {
  // The plain pointers are borrowed from the assets and used only during this call; a queued popup
  // entry holds its own strings and icon reference.
  HandleReceivedRewards(RewardsOf(rewards));
}

RewardSystem* RewardSystem::Ins() {
  if (RewardSystem* live = ins_.Get()) return live;
  RewardSystem* system = InstantiateKeptComponent<RewardSystem>(kTemplatePath);
  if (!system) {
    // Rewards are still granted without the template; only their popups are missing.
    engine::GameObject* holder = engine::GameObject::Create("RewardSystem");
    // The holder has to survive a scene change, since the queue and the popup references live in
    // its component.
    engine::DontDestroyOnLoad(holder);
    system = holder->AddComponent<RewardSystem>();
  }
  ins_ = system;
  return system;
}

void RewardSystem::HandleReceivedRewards(const std::vector<const IReward*>& rewards) {
  // Only unseen popups are lost here; the rewards behind them were applied by the earlier batch.
  rewardPopupQueue.clear();
  for (const IReward* reward : rewards)
    if (reward) ApplyReward(*reward);
  // The batch's writes, and what the giver marked before handing it in, reach the file together.
  if (const engine::Status saved = engine::PlayerPrefs::Save(); !saved)
    engine::Log::Error("[RewardSystem] the granted rewards were not saved: " + saved.ErrorMessage());
  // Reached after a failed save too: the failure is logged, and the popups still tell the player
  // what was applied.
  ShowRewardReceivedPopup();
}

void RewardSystem::HandleReceivedReward(const IReward& reward) {
  HandleReceivedRewards({&reward});
}

void RewardSystem::ClaimReward(RewardData* reward) {
  if (reward) HandleReceivedReward(*reward);
}

void RewardSystem::ApplyReward(const IReward& reward) {
  const int offered = GameConfig::CUSTOM_MAP_OR_SONG_ENABLE;
  switch (reward.Type()) {
    case RewardType::UNLOCK_CHARACTER_DV:
    case RewardType::UNLOCK_CHARACTER_SK:
    case RewardType::UNLOCK_CHARACTER_OP:
      return UnlockCharacters(reward);
    case RewardType::UNLOCK_NOTE:
      return UnlockNoteSkins(reward);
    case RewardType::UNLOCK_BACKGROUND:
      // A background reward needs custom maps to be offered. When only custom songs are, it is
      // carried out as music instead, and under any other setting it grants nothing.
      if (offered == GameConfig::ENABLE_ALL || offered == GameConfig::CUSTOM_MAP_ENABLE)
        return UnlockBackgrounds(reward);
      if (offered == GameConfig::CUSTOM_SONG_ENABLE) return UnlockMusicSongs(reward);
      return;
    case RewardType::UNLOCK_MUSIC_SONG:
      // The mirror of the case above: with CUSTOM_MAP_ENABLE a music reward unlocks backgrounds.
      if (offered == GameConfig::ENABLE_ALL || offered == GameConfig::CUSTOM_SONG_ENABLE)
        return UnlockMusicSongs(reward);
      if (offered == GameConfig::CUSTOM_MAP_ENABLE) return UnlockBackgrounds(reward);
      return;
    case RewardType::GET_COIN:
      return GrantCoins(reward);
    case RewardType::GET_ITEM:
      return GrantItem(reward);
    case RewardType::UNLOCK_TOUCH_EFFECT:
      return UnlockTouchEffects(reward);
    case RewardType::UNLOCK_COMBO_TEXT:
      return UnlockComboTexts(reward);
    case RewardType::UNLOCK_HEALTH_BAR:
      return UnlockHealthBars(reward);
    case RewardType::UNLOCK_WEEK:
      return UnlockWeeks(reward);
    case RewardType::UNLOCK_COMBO_TEXT_EACH_TURN:
      return UnlockComboTextsEachTurn(reward);
    default:
      // The song kinds and unknown values grant nothing.
      return;
  }
}

void RewardSystem::GrantCoins(const IReward& reward) {
  PlayerDataStore::AddCoins(reward.Num());
  // Follows AddCoins, so that the refresh comes when the new balance is already stored.
  PlayerInfoController::Instance()->UpdatePlayerCoin();
  // A reward of 50 coins queues "x50". The message stays empty because coins use the icon form,
  // and they carry no guide line.
  rewardPopupQueue.push_back({reward.Type(), engine::Ref<engine::Sprite>(reward.Icon()), "",
                              "x" + std::to_string(reward.Num()), ""});
}

void RewardSystem::GrantItem(const IReward& reward) {
  // A reward that names no special item counts under its own id: id "ticket" with an empty special
  // id adds to "ticket". Both branches are references into the reward, so it must outlive this
  // call's use of `itemId`.
  const std::string& itemId = reward.SpecialRewardId().empty() ? reward.Id() : reward.SpecialRewardId();
  PlayerDataStore::AddGachaItemCount(itemId, reward.Num());
  // Gacha popups show the player's count of the draw item, so those found are refreshed once the
  // new count is stored.
  for (GachaPopup* popup : engine::FindObjectsOfType<GachaPopup>()) popup->UpdateInfo();
  rewardPopupQueue.push_back({reward.Type(), engine::Ref<engine::Sprite>(reward.Icon()), "",
                              "x" + std::to_string(reward.Num()), reward.Description()});
}

void RewardSystem::ShowRewardReceivedPopup() {
  if (rewardPopupQueue.empty()) return;
  // Moved out before pop_front, which destroys the front element; the local copy then stays valid
  // while the popup is filled.
  const RewardPopupInfo entry = std::move(rewardPopupQueue.front());
  rewardPopupQueue.pop_front();
  RewardReceivedPopup* popup = GetRewardReceivedPopup();
  if (!popup) return;
  // The entry's kind picks the form: UNLOCK_WEEK shows its sentence, GET_COIN the icon with its
  // amount, and a kind such as UNLOCK_NOTE the icon alone.
  if (entry.IsMessageForm())
    popup->ShowRewardPopup(entry.message);
  else if (entry.ShowsAmount())
    popup->ShowRewardPopup(entry.icon.Get(), entry.numText, entry.guideText);
  else
    popup->ShowRewardPopup(entry.icon.Get(), "", "");
}

RewardReceivedPopup* RewardSystem::GetRewardReceivedPopup() {
  // Read on each call, so a screen that changes shape between two entries gets the other popup for
  // the second one.
  const bool landscape = engine::Screen::IsWide();
  // A reference to the member itself, so the assignment at the end fills the slot of the chosen
  // shape and leaves the other alone.
  engine::Ref<RewardReceivedPopup>& field = landscape ? rewardReceivedLandscapePopup : rewardReceivedPopup;
  if (RewardReceivedPopup* live = field.Get()) return live;
  const char* path = landscape ? kLandscapePopupPath : kPopupPath;
  engine::GameObject* copy = Place(path, GetTransform());
  RewardReceivedPopup* popup = copy ? copy->GetComponent<RewardReceivedPopup>() : nullptr;
  if (copy && !popup) LogMissingComponent(path, *copy);
  // A failure stores null, so the next call tries the template again.
  field = popup;
  return popup;
}

std::vector<const IReward*> RewardsOf(const std::vector<engine::Ref<engine::DataAsset>>& references) {
  std::vector<const IReward*> rewards;
  for (const engine::Ref<engine::DataAsset>& reference : references) {
    const engine::DataAsset* asset = reference.Get();
    if (!asset) continue;
    // The cast has to go through RewardData: DataAsset and IReward are separate bases of it, and
    // the conversion to IReward in push_back adjusts the pointer. The input order is kept, so a
    // coin reward, a null and an item reward give the coin and then the item.
    if (const auto* reward = dynamic_cast<const RewardData*>(asset))
      rewards.push_back(reward);
    else
      engine::Log::Error("[RewardSystem] " + asset->ToString() + " is no reward; it is left out");
  }
  return rewards;
}

}  // namespace tapline
