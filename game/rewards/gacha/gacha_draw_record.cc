/*
 * Keeps one paid but ungranted prize per gacha in the preferences and later turns it into a grant
 * or a refund. Store writes cost and prize id as one string; Settle removes that string and looks
 * the id up among the gacha's present prizes.
 */
#include "game/rewards/gacha/gacha_draw_record.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

std::string KeyOf(const GachaMaster& gacha) {
  return "gachaDraw_" + gacha.id;
}

const RewardData* PrizeNamed(const GachaMaster& gacha, std::string_view rewardId) {
  for (const GachaRewardMaster& prize : gacha.listRewards)
    if (const auto* reward = dynamic_cast<const RewardData*>(prize.reward.Get());
        reward && reward->id == rewardId)
      return reward;
  return nullptr;
}

}  // namespace

// A cost of 10 and prize id "hat" become "10 hat". The number goes first because Settle splits at
// the first blank, so an id may contain blanks itself.
void GachaDrawRecord::Store(const GachaMaster& gacha, int paid, const RewardData& prize) {
  engine::PlayerPrefs::SetString(KeyOf(gacha), std::to_string(paid) + " " + prize.id);
}

bool GachaDrawRecord::IsPending(const GachaMaster& gacha) {
  return engine::PlayerPrefs::HasKey(KeyOf(gacha));
}

void GachaDrawRecord::Settle(const GachaMaster& gacha) {
  const std::string key = KeyOf(gacha);
  if (!engine::PlayerPrefs::HasKey(key)) return;
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  // Removed before the grant, so a second Settle for the same draw finds no record and pays
  // nothing.
  engine::PlayerPrefs::DeleteKey(key);
  const size_t blank = text.find(' ');
  int paid = 0;
  // Without a blank, find returns npos, and min limits the parse to the text's end; the id is then
  // empty.
  const auto [end, error] = std::from_chars(text.data(), text.data() + std::min(blank, text.size()), paid);
  const std::string_view rewardId =
      blank == std::string::npos ? std::string_view() : std::string_view(text).substr(blank + 1);
  if (const RewardData* prize = PrizeNamed(gacha, rewardId)) {
    // The cleared record and the grant reach the file in the dispatcher's one save.
    RewardSystem::Ins()->HandleReceivedReward(*prize);
    return;
  }
  // An unreadable or negative amount refunds 0, so a damaged record can't take items from the
  // player.
  if (error != std::errc() || paid < 0) paid = 0;
  engine::Log::Error("[Gacha] the prize " + std::string(rewardId) + " of a draw of " + gacha.id +
                     " is gone; the " + std::to_string(paid) + " items paid are given back");
  if (!gacha.ItemId().empty()) PlayerDataStore::AddGachaItemCount(gacha.ItemId(), paid);
}

}  // namespace tapline
