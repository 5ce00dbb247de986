#include "game/menus/events/week_event_items.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/text/text_case.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/core/common_util.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

int CurrentWeek() {
  const LevelController* level = LevelController::ins.Get();
  return level ? level->currentWeek : 0;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

void WeekEventRegularItemUI::SetData(int index, int count, const EventWeekData& week) {
  const int current = CurrentWeek();
  if (engine::UiText* name = txtName.Get()) name->SetText(engine::TextCase::ToUpper(week.weekName));
  const DifficultMode mode = week.gameDifficultMode;
  Show(iconEasy, mode == DifficultMode::easy);
  Show(iconNormal, mode == DifficultMode::normal);
  Show(iconHard, mode == DifficultMode::hard);
  Show(iconHell, mode == DifficultMode::hell);
  if (engine::UiImage* image = bg.Get())
    image->SetColor(index < current    ? WeekEventColors::kCleared
                    : index == current ? WeekEventColors::kCurrent
                                       : WeekEventColors::kAhead);
  Show(gFinished, index < current);
  Show(gNext, index < count - 1 || !week.rewards.empty());
  const LevelController* level = LevelController::ins.Get();
  const std::vector<SongPtr> songs =
      level ? level->GetWeekSong(std::string_view(week.weekId)) : std::vector<SongPtr>{};
  for (size_t k = 0; k < listTxtTrackName.size(); ++k)
    if (engine::UiText* line = listTxtTrackName[k].Get())
      line->SetText(k < songs.size() && songs[k] ? songs[k]->songName : "");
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
  eventId_ = eventId;
  week_ = week;
  const bool unlocked = index < CurrentWeek();
  const bool received = PlayerDataStore::IsEventRewardReceived(eventId, week.weekId);
  if (unlocked && !received) {
    auto* button = GetGameObject()->AddComponent<engine::Button>();
    button->onClick.AddListener([row = engine::Ref(this)] {
      if (WeekEventRewardRegularItemUI* live = row.Get()) live->OnClick();
    });
  }
  UpdateReceivedRewardStatus(unlocked, received);
  Show(gNext, index < count - 1);
  const engine::GameObject* prefab = gPrefabRewardItem.Get();
  if (!prefab) return;
  for (const IReward* reward : RewardsOf(week.rewards)) {
    engine::GameObject* icon = engine::Instantiate(prefab, tRewardHolder.Get());
    icon->SetActive(true);
    // A reward without a picture of its own keeps the template's.
    if (auto* image = icon->GetComponent<engine::UiImage>(); image && reward->Icon())
      image->SetSprite(reward->Icon());
    if (auto* amount = icon->GetComponentInChildren<engine::UiText>(true))
      amount->SetText("x" + std::to_string(reward->Num()));
  }
}

void WeekEventRewardRegularItemUI::UpdateReceivedRewardStatus(bool unlocked, bool received) {
  Show(gFinished, received);
  if (engine::UiImage* image = bg.Get())
    image->SetColor(!unlocked  ? WeekEventColors::kAhead
                    : received ? WeekEventColors::kCleared
                               : WeekEventColors::kReceivable);
}

void WeekEventRewardRegularItemUI::OnClick() {
  if (!IsTappable()) return;
  RemoveButton();
  if (onReceive) onReceive(eventId_, week_);
  UpdateReceivedRewardStatus(true, true);
}

bool WeekEventRewardRegularItemUI::IsTappable() const {
  return GetGameObject()->GetComponent<engine::Button>() != nullptr;
}

void WeekEventRewardRegularItemUI::RemoveButton() {
  CommonUtil::DestroyComponentImmediate<engine::Button>(GetGameObject());
}

void WeekEventRewardRegularItemUI::Describe(engine::TypeBuilder<WeekEventRewardRegularItemUI>& type) {
  type.Field("bg", &WeekEventRewardRegularItemUI::bg)
      .Field("gFinished", &WeekEventRewardRegularItemUI::gFinished)
      .Field("gNext", &WeekEventRewardRegularItemUI::gNext)
      .Field("tRewardHolder", &WeekEventRewardRegularItemUI::tRewardHolder)
      .Field("gPrefabRewardItem", &WeekEventRewardRegularItemUI::gPrefabRewardItem)
      .Operation("OnClick", &WeekEventRewardRegularItemUI::OnClick);
}

}  // namespace tapline
