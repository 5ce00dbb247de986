#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/render/sprite.h"
#include "game/core/difficult_mode.h"

namespace tapline {

// The kind of item an event reward unlocks.
enum class EventRewardType { MyCharacter = 0, Selka = 1, OpponentCharacter = 2, ArrowTheme = 3 };

// One reward of an event week.
struct EventReward {
  // The event week, from 0; it also names the week's received flag.
  int weekIndex = 0;
  EventRewardType rewardType = EventRewardType::MyCharacter;
  // The character or note skin the reward unlocks.
  std::string rewardId;
  std::string rewardName;
  engine::Ref<engine::Sprite> rewardIcon;
  int number = 1;

  // The week's received flag under `eventId` is set (any reward of the week sets it).
  bool IsReceived(std::string_view eventId) const;

  static void Describe(engine::RecordBuilder<EventReward>& r);
};

// How an event week is shown.
struct EventWeekSetting {
  // The event week, from 0.
  int index = 0;
  std::string weekName;
  DifficultMode hardMode = DifficultMode::easy;

  static void Describe(engine::RecordBuilder<EventWeekSetting>& r);
};

// The week rewards of a timed event, carried by an event catalogue.
struct EventData {
  // The event under which the received flags are written.
  std::string eventId;
  std::string eventName;
  std::vector<EventReward> listEventReward;
  std::vector<EventWeekSetting> listWeekSetting;

  std::vector<EventReward> GetRewardsOfWeek(int week) const;
  // Marks the reward's week received and unlocks its item. A type outside the enumeration is logged and
  // changes nothing.
  void ReceiveReward(const EventReward& reward) const;
  void ReceiveReward(int week) const;
  const EventWeekSetting* GetWeekSetting(int week) const;

  // The preference key of a week's received flag.
  static std::string ReceivedKey(std::string_view eventId, int week);

  static void Describe(engine::RecordBuilder<EventData>& r);
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::EventRewardType> {
  static constexpr engine::EnumName<tapline::EventRewardType> kNames[] = {
      {tapline::EventRewardType::MyCharacter, "MyCharacter"},
      {tapline::EventRewardType::Selka, "Selka"},
      {tapline::EventRewardType::OpponentCharacter, "OpponentCharacter"},
      {tapline::EventRewardType::ArrowTheme, "ArrowTheme"},
  };
};
