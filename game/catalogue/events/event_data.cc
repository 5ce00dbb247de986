/*
 * Looks up an event's rewards and settings by week and records rewards as received. ReceiveReward
 * sets a mark in the preferences and unlocks the reward's item through the player data store;
 * IsReceived reads that mark through the same key. ReceiveReward does not look at the mark first,
 * so a repeated call writes the same values again.
 */
#include "game/catalogue/events/event_data.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// An empty prefix is a valid answer, the one for MyCharacter; only nullopt means an unknown type,
// so a caller must test the optional and not the text.
std::optional<std::string_view> CollectionPrefix(EventRewardType type) {
  switch (type) {
    case EventRewardType::MyCharacter:
      return "";
    case EventRewardType::Selka:
      return "SK-";
    case EventRewardType::OpponentCharacter:
      return "OP-";
    case EventRewardType::ArrowTheme:
      return "NOTE-";
  }
  return std::nullopt;
}

}  // namespace

// Event spring and week 2 give spring_reward_2. The reward's id is not part of the key, so all
// rewards of one week share one mark.
std::string EventData::ReceivedKey(std::string_view eventId, int week) {
  return std::string(eventId) + "_reward_" + std::to_string(week);
}

bool EventReward::IsReceived(std::string_view eventId) const {
  return engine::PlayerPrefs::GetInt(EventData::ReceivedKey(eventId, weekIndex), 0) > 0;
}

std::vector<EventReward> EventData::GetRewardsOfWeek(int week) const {
  std::vector<EventReward> rewards;
  for (const EventReward& reward : listEventReward)
    if (reward.weekIndex == week) rewards.push_back(reward);
  return rewards;
}

void EventData::ReceiveReward(const EventReward& reward) const {
  const std::optional<std::string_view> prefix = CollectionPrefix(reward.rewardType);
  // Checked before the first write, so an unknown type neither marks the week nor unlocks
  // anything.
  if (!prefix) {
    engine::Log::Error("event " + eventId + ": reward " + reward.rewardId + " of week " +
                       std::to_string(reward.weekIndex) + " has the unknown type " +
                       std::to_string(static_cast<int>(reward.rewardType)) + "; nothing received");
    return;
  }
  engine::PlayerPrefs::SetInt(ReceivedKey(eventId, reward.weekIndex), 1);
  PlayerDataStore::SetCharacterUnlocked(*prefix, reward.rewardId, 1);
}

void EventData::ReceiveReward(int week) const {
  // A reward of an unknown type is logged and skipped, and the rest of the week is still received.
  for (const EventReward& reward : GetRewardsOfWeek(week)) ReceiveReward(reward);
}

// The first setting with this index wins; null when none has it. The pointer leads into
// listWeekSetting and holds only while that list is unchanged.
const EventWeekSetting* EventData::GetWeekSetting(int week) const {
  for (const EventWeekSetting& setting : listWeekSetting)
    if (setting.index == week) return &setting;
  return nullptr;
}

void EventReward::Describe(engine::RecordBuilder<EventReward>& r) {
  r.Field("weekIndex", &EventReward::weekIndex)
      .Field("rewardType", &EventReward::rewardType)
      .Field("rewardId", &EventReward::rewardId)
      .Field("rewardName", &EventReward::rewardName)
      .Field("rewardIcon", &EventReward::rewardIcon)
      .Field("number", &EventReward::number);
}

void EventWeekSetting::Describe(engine::RecordBuilder<EventWeekSetting>& r) {
  r.Field("index", &EventWeekSetting::index)
      .Field("weekName", &EventWeekSetting::weekName)
      .Field("hardMode", &EventWeekSetting::hardMode);
}

void EventData::Describe(engine::RecordBuilder<EventData>& r) {
  r.Field("eventId", &EventData::eventId)
      .Field("eventName", &EventData::eventName)
      .Field("listEventReward", &EventData::listEventReward)
      .Field("listWeekSetting", &EventData::listWeekSetting);
}

}  // namespace tapline
