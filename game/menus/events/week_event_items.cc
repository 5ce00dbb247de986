/*
 * Fills the rows of the week-event screens: a week's row, its reward row, and an item showing
 * either a week's setting or its rewards. Cleared, current and ahead come from comparing a week's
 * index with LevelController's current week. A claimable row gets a Button component, and that
 * component is the whole record of being tappable: AddTap adds it, IsTappable looks for it, and
 * the tap removes it before calling onReceive. Paying the rewards is left to that callback.
 */
#include "game/menus/events/week_event_items.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/text/text_case.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/core/common_util.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// Without a LevelController this is 0, so no week counts as cleared and week 0 is the current one.
int CurrentWeek() {
  const LevelController* level = LevelController::ins.Get();
  return level ? level->currentWeek : 0;
}

// An unset or destroyed object is skipped, so a row template may leave out optional parts.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// Song line k shows song k; the lines past the songs are emptied, or hidden when `hideUnused`.
void FillTrackLines(const std::vector<engine::Ref<engine::UiText>>& lines, const std::vector<SongPtr>& songs,
                    bool hideUnused) {
  for (size_t k = 0; k < lines.size(); ++k) {
    engine::UiText* line = lines[k].Get();
    if (!line) continue;
    const bool used = k < songs.size() && songs[k];
    if (hideUnused) {
      // Set both ways, so a line hidden by an earlier fill comes back when it has a song again.
      line->GetGameObject()->SetActive(used);
      if (used) line->SetText(songs[k]->songName);
    } else {
      line->SetText(used ? songs[k]->songName : "");
    }
  }
}

// A copy of the icon template under the holder showing `sprite` (the template's own when none) and `text`.
void AddRewardIcon(const engine::Ref<engine::GameObject>& prefab,
                   const engine::Ref<engine::Transform>& holder, engine::Sprite* sprite,
                   const std::string& text) {
  const engine::GameObject* templateIcon = prefab.Get();
  if (!templateIcon) return;
  engine::GameObject* icon = engine::Instantiate(templateIcon, holder.Get());
  // The template may itself be inactive, so the copy is switched on explicitly.
  icon->SetActive(true);
  if (auto* image = icon->GetComponent<engine::UiImage>(); image && sprite) image->SetSprite(sprite);
  if (auto* label = icon->GetComponentInChildren<engine::UiText>(true)) label->SetText(text);
}

// Gives the item's object a button that runs `tap`.
template <class Item>
void AddTap(Item* item, void (Item::*tap)()) {
  auto* button = item->GetGameObject()->template AddComponent<engine::Button>();
  // The tap goes through a Ref, so a click that arrives after the item is destroyed finds null and
  // is dropped.
  button->onClick.AddListener([live = engine::Ref(item), tap] {
    if (Item* row = live.Get()) (row->*tap)();
  });
}

}  // namespace

void WeekEventRegularItemUI::SetData(int index, int count, const EventWeekData& week) {
  const int current = CurrentWeek();
  if (engine::UiText* name = txtName.Get()) name->SetText(engine::TextCase::ToUpper(week.weekName));
  // At most one of the four icons shows; a mode outside these four hides them all.
  const DifficultMode mode = week.gameDifficultMode;
  Show(iconEasy, mode == DifficultMode::easy);
  Show(iconNormal, mode == DifficultMode::normal);
  Show(iconHard, mode == DifficultMode::hard);
  Show(iconHell, mode == DifficultMode::hell);
  // With current week 2, week 1 is grey and marked finished, week 2 is orange and week 3 is white.
  if (engine::UiImage* image = bg.Get())
    image->SetColor(index < current    ? WeekEventColors::kCleared
                    : index == current ? WeekEventColors::kCurrent
                                       : WeekEventColors::kAhead);
  Show(gFinished, index < current);
  // The connector shows when something follows this row: another week, or this week's own reward
  // row. Of three weeks, index 2 shows it only if it has rewards.
  Show(gNext, index < count - 1 || !week.rewards.empty());
  const LevelController* level = LevelController::ins.Get();
  FillTrackLines(listTxtTrackName,
                 level ? level->GetWeekSong(std::string_view(week.weekId)) : std::vector<SongPtr>{}, false);
}

void WeekEventRegularItemUI::Describe(engine::TypeBuilder<WeekEventRegularItemUI>& type) {
  type.Field("txtName", &WeekEventRegularItemUI::txtName)
      .Field("iconEasy", &WeekEventRegularItemUI::iconEasy)
      .Field("iconNormal", &WeekEventRegularItemUI::iconNormal)
      .Field("iconHard", &WeekEventRegularItemUI::iconHard)
      .Field("iconHell", &WeekEventRegularItemUI::iconHell)
      .Field("bg", &WeekEventRegularItemUI::bg)
      .Field("gFinished", &WeekEventRegularItemUI::gFinished)
      .Field("gNext", &WeekEventRegularItemUI::gNext)
      .Field("listTxtTrackName", &WeekEventRegularItemUI::listTxtTrackName);
}

void WeekEventRewardRegularItemUI::SetData(const std::string& eventId, int index, int count,
                                           const EventWeekData& week) {
  // Copies are kept because the tap comes later, when the caller's week may no longer exist.
  eventId_ = eventId;
  week_ = week;
  // Strictly less: the current week's rewards stay locked until the current week moves past it.
  // With current week 2, only weeks 0 and 1 are unlocked.
  const bool unlocked = index < CurrentWeek();
  const bool received = PlayerDataStore::IsEventRewardReceived(eventId, week.weekId);
  if (unlocked && !received) AddTap(this, &WeekEventRewardRegularItemUI::OnClick);
  UpdateReceivedRewardStatus(unlocked, received);
  // The reward row is the last piece of its week, so only a following week gives it a connector.
  Show(gNext, index < count - 1);
  for (const IReward* reward : RewardsOf(week.rewards))
    AddRewardIcon(gPrefabRewardItem, tRewardHolder, reward->Icon(), "x" + std::to_string(reward->Num()));
}

// Locked wins over received for the colour, while the finished marker follows received alone.
void WeekEventRewardRegularItemUI::UpdateReceivedRewardStatus(bool unlocked, bool received) {
  Show(gFinished, received);
  if (engine::UiImage* image = bg.Get())
    image->SetColor(!unlocked  ? WeekEventColors::kAhead
                    : received ? WeekEventColors::kCleared
                               : WeekEventColors::kReceivable);
}

void WeekEventRewardRegularItemUI::OnClick() {
  if (!IsTappable()) return;
  // The button goes before the callback runs, so a second call to OnClick, even from within
  // onReceive, stops at IsTappable and cannot pay twice.
  RemoveButton();
  if (onReceive) onReceive(eventId_, week_);
  UpdateReceivedRewardStatus(true, true);
}

bool WeekEventRewardRegularItemUI::IsTappable() const {
  return GetGameObject()->GetComponent<engine::Button>() != nullptr;
}

void WeekEventRewardRegularItemUI::RemoveButton() {
  // Removal is immediate so that IsTappable already answers false in the same frame.
  CommonUtil::DestroyComponentImmediate<engine::Button>(GetGameObject());
}

void WeekEventRewardRegularItemUI::Describe(engine::TypeBuilder<WeekEventRewardRegularItemUI>& type) {
  // Each string is the key a member is registered under, separate from its C++ name, so renaming
  // one does not rename the other. onReceive is not registered and has to be set in code.
  type.Field("bg", &WeekEventRewardRegularItemUI::bg)
      .Field("gFinished", &WeekEventRewardRegularItemUI::gFinished)
      .Field("gNext", &WeekEventRewardRegularItemUI::gNext)
      .Field("tRewardHolder", &WeekEventRewardRegularItemUI::tRewardHolder)
      .Field("gPrefabRewardItem", &WeekEventRewardRegularItemUI::gPrefabRewardItem)
      .Operation("OnClick", &WeekEventRewardRegularItemUI::OnClick);
}

void WeekEventItem::SetData(const EventWeekSetting& setting) {
  const LevelController* level = LevelController::ins.Get();
  const int current = CurrentWeek();
  if (engine::UiText* name = txtName.Get()) name->SetText(engine::TextCase::ToUpper(setting.weekName));
  if (engine::UiText* mode = txtHardMode.Get())
    mode->SetText(engine::TextCase::ToUpper(engine::EnumToName(setting.hardMode)));
  Show(gGlow, setting.index == current);
  Show(gFinished, setting.index < current);
  Show(gNext, type == 0 || (level && setting.index == level->GetMaxWeekLocal() - 1));
  // Unlike the regular week row, this one hides unused lines instead of leaving them blank, and
  // looks its songs up by week index rather than by id.
  FillTrackLines(listTxtTrackName, level ? level->GetWeekSong(setting.index) : std::vector<SongPtr>{}, true);
}

void WeekEventItem::SetData(const std::vector<EventReward>& rewards) {
  // This check must stay ahead of front() below, which is undefined on an empty vector.
  if (rewards.empty()) {
    engine::Log::Error("week event item: no rewards to show");
    return;
  }
  rewards_ = rewards;
  const LevelController* level = LevelController::ins.Get();
  const EventReward& first = rewards.front();
  const bool received = first.IsReceived(level ? level->eventId : std::string());
  // A week is claimable once it is past and unpaid: with current week 3, an unreceived week 2 is
  // claimable and week 3 is not yet.
  const bool claimable = first.weekIndex < CurrentWeek() && !received;
  // The item can be filled again, so the old button goes first; otherwise a received week could
  // keep a stale button, or a claimable one end up with two.
  CommonUtil::DestroyComponentImmediate<engine::Button>(GetGameObject());
  if (claimable) AddTap(this, &WeekEventItem::OnClick);
  Show(gGlow, claimable);
  Show(gFinished, received);
  Show(gNext, type == 0 || (level && first.weekIndex != level->GetMaxWeekLocal()));
  // The item may show another week's rewards before: only the template stays.
  if (engine::Transform* holder = tRewardHolder.Get()) {
    // The loop walks its own copy of the child list, because destroying a child changes the
    // holder's list.
    const std::vector<engine::Transform*> shown = holder->Children();
    for (engine::Transform* child : shown)
      if (child->GetGameObject() != gPrefabRewardItem.Get()) engine::DestroyImmediate(child->GetGameObject());
  }
  for (const EventReward& reward : rewards)
    AddRewardIcon(gPrefabRewardItem, tRewardHolder, reward.rewardIcon.Get(), RewardLabel(reward.rewardType));
}

void WeekEventItem::OnClick() {
  if (!IsTappable() || rewards_.empty()) return;
  // As in the reward row, the button is removed before the callback. The glow and finished marker
  // are not repainted here; they change with the next SetData.
  CommonUtil::DestroyComponentImmediate<engine::Button>(GetGameObject());
  // The callback receives a reference to rewards_ itself, so it must not refill this item while
  // still reading the list.
  if (onReceive) onReceive(rewards_, rewards_.front().weekIndex);
}

bool WeekEventItem::IsTappable() const {
  return GetGameObject()->GetComponent<engine::Button>() != nullptr;
}

const char* WeekEventItem::RewardLabel(EventRewardType type) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a newly added kind.
  switch (type) {
    case EventRewardType::Selka:
      return "SELKA";
    case EventRewardType::OpponentCharacter:
      return "OPPONENT";
    case EventRewardType::ArrowTheme:
      return "ARROW";
    case EventRewardType::MyCharacter:
      break;
  }
  return "DORVIN";
}

void WeekEventItem::Describe(engine::TypeBuilder<WeekEventItem>& type) {
  type.Field("type", &WeekEventItem::type)
      .Field("txtName", &WeekEventItem::txtName)
      .Field("txtHardMode", &WeekEventItem::txtHardMode)
      .Field("gGlow", &WeekEventItem::gGlow)
      .Field("gFinished", &WeekEventItem::gFinished)
      .Field("gNext", &WeekEventItem::gNext)
      .Field("listTxtTrackName", &WeekEventItem::listTxtTrackName)
      .Field("tRewardHolder", &WeekEventItem::tRewardHolder)
      .Field("gPrefabRewardItem", &WeekEventItem::gPrefabRewardItem)
      .Operation("OnClick", &WeekEventItem::OnClick);
}

}  // namespace tapline
