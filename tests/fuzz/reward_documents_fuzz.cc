/*
 * Turns the input bytes into JSON, the JSON into a data asset and the asset into a list of
 * rewards, then gives that list to the dispatcher and compares the coin balance with a total
 * worked out separately. The world, the named rewards and the two collections are built on the
 * first input and shared by all later ones. Preferences are cleared and the collections selected
 * again for each input, before the starting balance is read.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/rewards/list_reward_data.h"
#include "game/rewards/reward_system.h"
#include "game/scenes/reward_content.h"
#include "game/storage/player_data_store.h"

namespace {

using namespace tapline;

// Aborts rather than asserts, so a broken rule stops the fuzzer in builds with NDEBUG too.
void Check(bool holds) {
  if (!holds) std::abort();
}

// Rewards a list document can name: {"asset": "rewards/fuzz/coins"} and the others.
void RegisterNamedRewards() {
  struct Named {
    const char* path;
    RewardType type;
    int num;
  };
  // Each path serves both as the reward's name and as its registry key.
  for (const Named& named : {Named{"rewards/fuzz/coins", RewardType::GET_COIN, 50},
                             Named{"rewards/fuzz/tickets", RewardType::GET_ITEM, 2},
                             Named{"rewards/fuzz/companion", RewardType::UNLOCK_CHARACTER_SK, 1},
                             Named{"rewards/fuzz/spark", RewardType::UNLOCK_TOUCH_EFFECT, 3}}) {
    auto reward = std::make_unique<RewardData>(named.path, named.type, named.num);
    (void)engine::Resources::Register(named.path, std::move(reward));
  }
}

std::shared_ptr<CustomObjectResource> Spark(const std::string& id, bool ads) {
  auto piece = std::make_shared<CustomObjectResource>();
  piece->id = id;
  piece->canUnlockByAds = ads;
  return piece;
}

}  // namespace

// A reward or reward-list document as an authored or downloaded asset may hold one (any "$type", kinds
// outside 0 to 18, huge or negative amounts, references to other rewards), handed to the dispatcher:
// no crash, and the coins move by exactly the saturated sum of the coin rewards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CharacterResourceCollection* selkas = nullptr;
  static TouchEffectCollection* sparks = nullptr;
  // The initialiser runs once, on the first input, and also fills the two static pointers above,
  // which stay null until then.
  static engine::World* world = [] {
    auto* made = new engine::World();
    engine::PlayerPrefs::Use(nullptr);
    RegisterRewardContent();
    RegisterNamedRewards();
    selkas = new CharacterResourceCollection();
    for (const char* id : {"sela", "default-sk", "wren"}) {
      auto record = std::make_shared<CharacterResource>();
      record->id = id;
      selkas->characterResources.push_back(record);
    }
    sparks = new TouchEffectCollection();
    sparks->collection = {Spark("spark", true), Spark("flare", false), Spark("default-glow", true)};
    return made;
  }();
  (void)world;
  engine::LogCapture quiet;
  engine::PlayerPrefs::DeleteAll();
  SelectedCharacterResource::Instance()->selkas = selkas;
  SelectedTouchEffectResource::Instance()->SetCollection(sparks);

  // With no callback and exceptions turned off, malformed text comes back as a discarded value
  // instead of a throw.
  const nlohmann::json document = nlohmann::json::parse(
      reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, nullptr, false);
  if (document.is_discarded()) return 0;
  auto asset = engine::DataAssets::FromJson(document);
  if (!asset) return 0;
  // These pointers are borrowed, so the asset must outlive the dispatch below. A list entry may be
  // null and is still passed on; only the sum skips it.
  std::vector<const IReward*> rewards;
  if (const auto* reward = dynamic_cast<const RewardData*>(asset.Value().get())) rewards.push_back(reward);
  if (const auto* list = dynamic_cast<const ListRewardData*>(asset.Value().get()))
    for (const auto& reward : list->listRewardData) rewards.push_back(reward.Get());

  // Clamped after every reward, not once at the end, because order matters at the limits. From 0,
  // amounts of 2147483647, 50 and -100 give 2147483547, while a single final clamp would give
  // 2147483597. The 64-bit total leaves room for the step past the int range.
  int64_t expected = PlayerDataStore::GetCoins();
  for (const IReward* reward : rewards)
    if (reward && reward->Type() == RewardType::GET_COIN)
      expected = std::clamp<int64_t>(expected + reward->Num(), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max());
  RewardSystem::Ins()->HandleReceivedRewards(rewards);
  // Compared before the queued popups are shown, so the check covers the dispatch alone.
  Check(PlayerDataStore::GetCoins() == expected);
  while (!RewardSystem::Ins()->rewardPopupQueue.empty()) RewardSystem::Ins()->ShowRewardReceivedPopup();
  return 0;
}
