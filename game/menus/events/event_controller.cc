#include "game/menus/events/event_controller.h"

#include <algorithm>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/common_util.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"

namespace tapline {

void EventController::Start() {
  SceneController::Start();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->EndLoading();
  LevelController* level = LevelController::ins.Get();
  eventMaster = level ? level->eventService.currentEvent() : nullptr;
  if (!eventMaster) {
    engine::Log::Error(level ? "Event data null error" : "event service null");
    LoadScene(SCENE_MODE_SELECT());
    return;
  }
  if (SceneLoading* loading = SceneLoading::Existing()) loading->EndLoading();
  level->EnterEventMode();
  // A stored week past a list that has since been shortened counts as the end of the event; the stored
  // value stays as it is.
  const int count = static_cast<int>(eventMaster->eventWeeksData.size());
  if (level->currentWeek < 0 || level->currentWeek > count) {
    engine::Log::Warning("event " + eventMaster->eventId + ": the stored week " +
                         std::to_string(level->currentWeek) + " is outside its " + std::to_string(count) +
                         " weeks");
    level->currentWeek = std::clamp(level->currentWeek, 0, count);
  }
  if (engine::UiText* title = txtName.Get()) title->SetText(eventMaster->eventName);
  ShowWeeks();
  if (engine::Button* next = btnNext.Get())
    next->onClick.AddListener([screen = engine::Ref(this)] {
      if (EventController* live = screen.Get()) live->OnClickNext();
    });
  if (engine::Button* quit = btnQuit.Get())
    quit->onClick.AddListener([screen = engine::Ref(this)] {
      if (EventController* live = screen.Get()) live->OnClickQuit();
    });
}

void EventController::ShowWeeks() {
  const EventDataMaster* event = eventMaster.Get();
  const LevelController* level = LevelController::ins.Get();
  if (!event || !level) return;
  const int count = static_cast<int>(event->eventWeeksData.size());
  // Each row goes below the ones made before it in the hierarchy's order, so week 0 stands lowest.
  const auto place = [&](engine::Component* row) {
    row->GetGameObject()->SetActive(true);
    row->GetTransform()->SetAsFirstSibling();
  };
  for (int i = 0; i < count; ++i) {
    const EventWeekData& week = event->eventWeeksData[static_cast<size_t>(i)];
    if (const WeekEventRegularItemUI* prefab = gWeekItem.Get()) {
      WeekEventRegularItemUI* row = engine::Instantiate(prefab, tListHolder.Get());
      place(row);
      row->SetData(i, count, week);
    }
    if (week.rewards.empty()) continue;
    if (const WeekEventRewardRegularItemUI* prefab = gRewardItem.Get()) {
      WeekEventRewardRegularItemUI* row = engine::Instantiate(prefab, tListHolder.Get());
      place(row);
      row->onReceive = [screen = engine::Ref(this)](const std::string& eventId,
                                                    const EventWeekData& cleared) {
        if (EventController* live = screen.Get()) live->HandleReceiveReward(eventId, cleared);
      };
      row->SetData(event->eventId, i, count, week);
      if (i + 1 == level->currentWeek) lastClearedRewardItem = row;
    }
  }
  engine::ScrollRect* scroll = scrollbar.Get();
  if (!scroll || count == 0) return;
  const engine::Ref<engine::ScrollRect> view(scroll);
  engine::Tweens::To([view] { return view ? view->VerticalNormalizedPosition() : 0.0f; },
                     [view](float y) {
                       if (engine::ScrollRect* live = view.Get()) live->SetVerticalNormalizedPosition(y);
                     },
                     static_cast<float>(level->currentWeek) / static_cast<float>(count), kScrollSeconds)
      .SetTarget(engine::Ref<engine::Object>(this));
}

void EventController::OnClickNext() {
  LevelController* level = LevelController::ins.Get();
  const EventDataMaster* event = eventMaster.Get();
  if (!level || !event || event->eventWeeksData.empty()) return;
  const std::vector<EventWeekData>& weeks = event->eventWeeksData;
  const int count = static_cast<int>(weeks.size());
  int week = level->currentWeek;
  if (week >= 1 && week - 1 < count) {
    const EventWeekData& cleared = weeks[static_cast<size_t>(week - 1)];
    if (!cleared.rewards.empty() && !PlayerDataStore::IsEventRewardReceived(event->eventId, cleared.weekId)) {
      HandleReceiveReward(event->eventId, cleared);
      if (WeekEventRewardRegularItemUI* row = lastClearedRewardItem.Get()) {
        CommonUtil::DestroyComponentImmediate<engine::Button>(row->GetGameObject());
        row->UpdateReceivedRewardStatus(true, true);
      }
      return;
    }
  }
  if (week >= count) level->currentWeek = week = 0;
  const EventWeekData& chosen = weeks[static_cast<size_t>(week)];
  level->gameDifficultMode = chosen.gameDifficultMode;
  const std::vector<SongPtr> songs = level->GetWeekSong(std::string_view(chosen.weekId));
  if (songs.empty() || !songs.front()) {
    engine::Log::Error("event " + event->eventId + ": week " + chosen.weekId + " has no song to play");
    return;
  }
  StartCoroutine(EnterGameCor(*songs.front(), GameMode::EventMode, chosen.gameDifficultMode, false, false,
                              true, nullptr, true, nullptr));
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("Event:" + level->eventId + ":play_week_" + std::to_string(week),
                                           1);
}

void EventController::OnClickQuit() {
  if (LevelController* level = LevelController::ins.Get()) level->QuitEventMode();
  LoadScene(SCENE_MODE_SELECT());
}

void EventController::HandleReceiveReward(const std::string& eventId, const EventWeekData& week) {
  // The service saves once it has applied them, so the flag and the grants reach the file together.
  PlayerDataStore::SetEventRewardReceived(eventId, week.weekId, 1);
  RewardSystem::Ins()->HandleReceivedRewards(RewardsOf(week.rewards));
}

void EventController::Describe(engine::TypeBuilder<EventController>& type) {
  type.Inherit<SceneController>()
      .Field("tListHolder", &EventController::tListHolder)
      .Field("gWeekItem", &EventController::gWeekItem)
      .Field("gRewardItem", &EventController::gRewardItem)
      .Field("txtName", &EventController::txtName)
      .Field("btnNext", &EventController::btnNext)
      .Field("btnQuit", &EventController::btnQuit)
      .Field("scrollbar", &EventController::scrollbar)
      .Operation("OnClickNext", &EventController::OnClickNext)
      .Operation("OnClickQuit", &EventController::OnClickQuit);
}

}  // namespace tapline
