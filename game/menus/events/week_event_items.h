#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/events/event_data.h"
#include "game/catalogue/events/event_data_master.h"

namespace tapline {

// The looks of the week-event rows: a cleared week or received reward grey, the current week orange, a
// receivable reward yellow, the rest white.
struct WeekEventColors {
  static constexpr engine::Color kCleared{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color kCurrent{1, 162 / 255.0f, 14 / 255.0f, 1};
  static constexpr engine::Color kReceivable{1, 235 / 255.0f, 4 / 255.0f, 1};
  static constexpr engine::Color kAhead{1, 1, 1, 1};
};

// The row of one event week: its name, difficulty, state and song titles.
class WeekEventRegularItemUI : public engine::Component {
 public:
  engine::Ref<engine::UiText> txtName;
  engine::Ref<engine::GameObject> iconEasy, iconNormal, iconHard, iconHell;
  engine::Ref<engine::UiImage> bg;
  engine::Ref<engine::GameObject> gFinished;
  engine::Ref<engine::GameObject> gNext;
  std::vector<engine::Ref<engine::UiText>> listTxtTrackName;

  // Week number `index` of `count`, against the catalogue's current week.
  void SetData(int index, int count, const EventWeekData& week);

  static void Describe(engine::TypeBuilder<WeekEventRegularItemUI>& type);
};

// The row of one week's rewards after its week row: tapped once the week is cleared, it receives them.
class WeekEventRewardRegularItemUI : public engine::Component {
 public:
  engine::Ref<engine::UiImage> bg;
  engine::Ref<engine::GameObject> gFinished;
  engine::Ref<engine::GameObject> gNext;
  engine::Ref<engine::Transform> tRewardHolder;
  // One reward's icon, with a text ("x" and the amount) on it or below it.
  engine::Ref<engine::GameObject> gPrefabRewardItem;

  // Receives the week's rewards for the row; handed in by the screen that builds the rows.
  std::function<void(const std::string& eventId, const EventWeekData& week)> onReceive;

  void SetData(const std::string& eventId, int index, int count, const EventWeekData& week);
  void UpdateReceivedRewardStatus(bool unlocked, bool received);
  // The row's own tap: receives once, then the row takes no more taps.
  void OnClick();
  // Whether the row takes a tap now.
  bool IsTappable() const;

  static void Describe(engine::TypeBuilder<WeekEventRewardRegularItemUI>& type);

 private:
  void RemoveButton();

  std::string eventId_;
  EventWeekData week_;
};

// An item of one week of the event's own reward record: a week's setting (name, difficulty, song titles) or
// the rewards of one week, the pieces they unlock shown by kind. The week-event screen offers a week's
// rewards in one and shows what it paid in another.
class WeekEventItem : public engine::Component {
 public:
  // 0: the connector always shows; otherwise only towards the last local week.
  int type = 0;
  engine::Ref<engine::UiText> txtName;
  engine::Ref<engine::UiText> txtHardMode;
  engine::Ref<engine::GameObject> gGlow;
  engine::Ref<engine::GameObject> gFinished;
  engine::Ref<engine::GameObject> gNext;
  std::vector<engine::Ref<engine::UiText>> listTxtTrackName;
  engine::Ref<engine::Transform> tRewardHolder;
  // One reward's icon, with the label of its kind on it or below it.
  engine::Ref<engine::GameObject> gPrefabRewardItem;

  // Receives a week's rewards when the item is tapped; handed in by the screen that offers it.
  std::function<void(const std::vector<EventReward>& rewards, int week)> onReceive;

  void SetData(const EventWeekSetting& setting);
  // The rewards of one week (the first stands for the list); an empty list is logged and shows nothing.
  void SetData(const std::vector<EventReward>& rewards);
  // The tap of a claimable item: hands its rewards on once, then takes no more taps.
  void OnClick();
  // Whether the item takes a tap now.
  bool IsTappable() const;
  // The label of a reward's kind; a kind outside the enumeration reads as the player's character.
  static const char* RewardLabel(EventRewardType type);

  static void Describe(engine::TypeBuilder<WeekEventItem>& type);

 private:
  std::vector<EventReward> rewards_;
};

}  // namespace tapline
