/*
 * Runs an event's screen: it lists the weeks with their rewards, starts the next week's song and
 * hands out what cleared weeks earned. Start picks the current event, brings the stored week into
 * range, and ShowWeeks then builds the rows and connects their callbacks. LevelController's
 * currentWeek is the shared state: it is the index of the week to play and also the number of
 * weeks cleared. Rewards follow two paths, HandleReceiveReward for a week's own rewards and
 * ReceiveReward for the pieces listed in the reward record.
 */
#include "game/menus/events/event_controller.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wait.h"
#include "engine/tween/tweens.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/common_util.h"
#include "game/rewards/reward_system.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/scene_loading_icon.h"

namespace tapline {
namespace {

// The reward record in use when it belongs to `eventId`: the flags it writes are the ones its items read.
const EventData* RewardRecordOf(const LevelController& level, const std::string& eventId) {
  const SongData* data = level.eventSongData.Get();
  // A record of another event counts as no record: ShowWeeks then builds no piece rows and
  // ReceiveReward grants nothing.
  if (!data || data->eventData.eventId != eventId) return nullptr;
  return &data->eventData;
}

// The reward service's kind of unlock for a reward's kind; none outside the enumeration.
std::optional<RewardType> UnlockTypeOf(EventRewardType type) {
  switch (type) {
    case EventRewardType::MyCharacter:
      return RewardType::UNLOCK_CHARACTER_DV;
    case EventRewardType::Selka:
      return RewardType::UNLOCK_CHARACTER_SK;
    case EventRewardType::OpponentCharacter:
      return RewardType::UNLOCK_CHARACTER_OP;
    case EventRewardType::ArrowTheme:
      return RewardType::UNLOCK_NOTE;
  }
  return std::nullopt;
}

// The reward service's form of the piece a reward unlocks: exactly the named piece, none drawn when the
// name matches nothing.
std::optional<RewardData> UnlockOf(const EventReward& reward) {
  const std::optional<RewardType> type = UnlockTypeOf(reward.rewardType);
  if (!type) return std::nullopt;
  RewardData unlock(reward.rewardId, *type, 0);
  unlock.specialRewardId = reward.rewardId;
  unlock.title = reward.rewardName;
  unlock.icon = reward.rewardIcon;
  return unlock;
}

}  // namespace

void EventController::Start() {
  SceneController::Start();
  if (SceneLoadingIcon* icon = SceneLoadingIcon::Instance()) icon->EndLoading();
  LevelController* level = LevelController::ins.Get();
  // Both a missing level controller and a missing event end in the mode select; only the logged
  // message tells them apart. Nothing below runs without an event, so the rest of Start may use
  // level and eventMaster unchecked.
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
  // A value equal to count is valid and means that every week is cleared. For an event of 4 weeks,
  // 4 is kept, 6 becomes 4 and -1 becomes 0.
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

// Adds up to three rows per week: the week itself, its rewards if it has some, and its pieces if
// the record lists some. As each new row becomes the first sibling, two full weeks read from the
// top as pieces 1, rewards 1, week 1, pieces 0, rewards 0, week 0.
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
  const EventData* record = RewardRecordOf(*level, event->eventId);
  for (int i = 0; i < count; ++i) {
    const EventWeekData& week = event->eventWeeksData[static_cast<size_t>(i)];
    if (const WeekEventRegularItemUI* prefab = gWeekItem.Get()) {
      WeekEventRegularItemUI* row = engine::Instantiate(prefab, tListHolder.Get());
      place(row);
      row->SetData(i, count, week);
    }
    if (const WeekEventRewardRegularItemUI* prefab = gRewardItem.Get(); prefab && !week.rewards.empty()) {
      WeekEventRewardRegularItemUI* row = engine::Instantiate(prefab, tListHolder.Get());
      place(row);
      row->onReceive = [screen = engine::Ref(this)](const std::string& eventId,
                                                    const EventWeekData& cleared) {
        if (EventController* live = screen.Get()) live->HandleReceiveReward(eventId, cleared);
      };
      row->SetData(event->eventId, i, count, week);
      // Remembers the reward row of the week cleared last, so OnClickNext can update it after a
      // claim. With currentWeek at 2 that is the row of index 1; if that week has no rewards, no
      // row is remembered.
      if (i + 1 == level->currentWeek) lastClearedRewardItem = row;
    }
    const std::vector<EventReward> pieces = record ? record->GetRewardsOfWeek(i) : std::vector<EventReward>{};
    if (const WeekEventItem* prefab = gEventRewardItem.Get(); prefab && !pieces.empty()) {
      WeekEventItem* item = engine::Instantiate(prefab, tListHolder.Get());
      place(item);
      item->onReceive = [screen = engine::Ref(this)](const std::vector<EventReward>& rewards, int cleared) {
        if (EventController* live = screen.Get()) live->ReceiveReward(rewards, cleared);
      };
      item->SetData(pieces);
    }
  }
  engine::ScrollRect* scroll = scrollbar.Get();
  // An event without weeks stops here, before count is used as a divisor.
  if (!scroll || count == 0) return;
  const engine::Ref<engine::ScrollRect> view(scroll);
  // Scrolls to the share of weeks cleared: 0 at the beginning, 0.5 after two of four, 1 when all
  // are done. The getter and setter hold the view by reference and check it, since the tween keeps
  // calling them over later frames.
  engine::Tweens::To([view] { return view ? view->VerticalNormalizedPosition() : 0.0f; },
                     [view](float y) {
                       if (engine::ScrollRect* live = view.Get()) live->SetVerticalNormalizedPosition(y);
                     },
                     static_cast<float>(level->currentWeek) / static_cast<float>(count), kScrollSeconds)
      .SetTarget(engine::Ref<engine::Object>(this));
}

// One press does one thing: if the week cleared last still has an unclaimed reward, the press
// claims it and returns, and only the next press starts a song.
void EventController::OnClickNext() {
  LevelController* level = LevelController::ins.Get();
  const EventDataMaster* event = eventMaster.Get();
  if (!level || !event || event->eventWeeksData.empty()) return;
  const std::vector<EventWeekData>& weeks = event->eventWeeksData;
  const int count = static_cast<int>(weeks.size());
  int week = level->currentWeek;
  // Week 0 has no week before it, so nothing can be waiting. With currentWeek at 3, the reward
  // looked at is that of index 2.
  if (week >= 1 && week - 1 < count) {
    const EventWeekData& cleared = weeks[static_cast<size_t>(week - 1)];
    if (!cleared.rewards.empty() && !PlayerDataStore::IsEventRewardReceived(event->eventId, cleared.weekId)) {
      HandleReceiveReward(event->eventId, cleared);
      if (WeekEventRewardRegularItemUI* row = lastClearedRewardItem.Get()) {
        // The row loses its button along with the claim, so it can't be tapped to claim the same
        // reward again.
        CommonUtil::DestroyComponentImmediate<engine::Button>(row->GetGameObject());
        row->UpdateReceivedRewardStatus(true, true);
      }
      return;
    }
  }
  // After the last week the event starts over: with 4 weeks and currentWeek at 4, both the local
  // index and the shared value go back to 0. This also keeps the index below within the list.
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
  AnalyticsHub::Instance().GameEvents().LogDesignEvent(
      "Event:" + level->eventId + ":play_week_" + std::to_string(week), 1);
}

void EventController::OnClickQuit() {
  if (LevelController* level = LevelController::ins.Get()) level->QuitEventMode();
  LoadScene(SCENE_MODE_SELECT());
}

// Does not look at the received flag itself; OnClickNext tests it before calling.
void EventController::HandleReceiveReward(const std::string& eventId, const EventWeekData& week) {
  // The service saves once it has applied them, so the flag and the grants reach the file together.
  PlayerDataStore::SetEventRewardReceived(eventId, week.weekId, 1);
  RewardSystem::Ins()->HandleReceivedRewards(RewardsOf(week.rewards));
}

void EventController::ReceiveReward(const std::vector<EventReward>& rewards, int week) {
  LevelController* level = LevelController::ins.Get();
  const EventData* record = level ? RewardRecordOf(*level, level->eventId) : nullptr;
  if (!record) {
    engine::Log::Error("event " + (level ? level->eventId : std::string()) +
                       ": no reward record of this event; nothing received");
    return;
  }
  // The first reward's flag stands for the whole group, so a group already received is neither
  // granted nor announced again.
  if (rewards.empty() || rewards.front().IsReceived(record->eventId)) return;
  AudioManager2::Instance()->PlaySFX("confirmMenu");
  std::vector<RewardData> unlocks;
  // The grants are built from the record's own list for the week, while the rewards passed in
  // serve the check above and the panel below. A reward whose kind maps to no unlock is left out.
  for (const EventReward& reward : record->GetRewardsOfWeek(week))
    if (std::optional<RewardData> unlock = UnlockOf(reward)) unlocks.push_back(std::move(*unlock));
  // Takes pointers into unlocks, so this loop has to wait until that vector is complete: a later
  // push_back could move its elements and leave the pointers dangling.
  std::vector<const IReward*> granted;
  for (const RewardData& unlock : unlocks) granted.push_back(&unlock);
  // Granted before the flag is stored, so nothing is marked received that was not given.
  RewardSystem::Ins()->HandleReceivedRewards(granted);
  record->ReceiveReward(week);
  if (WeekEventItem* panel = gRewardReceive.Get()) {
    panel->SetData(rewards);
    // The panel closes by timer in HideRewardPanelLater, so its next object is switched off.
    if (engine::GameObject* next = panel->gNext.Get()) next->SetActive(false);
    panel->GetGameObject()->SetActive(true);
  }
  StartCoroutine(HideRewardPanelLater());
  AnalyticsHub::Instance().GameEvents().LogDesignEvent(
      "Event:" + level->eventId + ":receive_reward_week_" + std::to_string(week), 1);
}

// Leaves the reward panel up for kRewardPanelSeconds, then reloads a scene, whose Start builds the
// list anew from the stored state. The panel and the level controller are looked up after the
// wait, as either may have gone in the meantime; without a level controller no scene is loaded.
engine::Routine EventController::HideRewardPanelLater() {
  co_yield engine::Wait::Seconds(kRewardPanelSeconds);
  if (WeekEventItem* panel = gRewardReceive.Get()) panel->GetGameObject()->SetActive(false);
  const LevelController* level = LevelController::ins.Get();
  if (!level) co_return;
  // The event's id doubles as the name of its scene, so a scene is looked for under that name
  // first.
  if (engine::SceneManager::Exists(level->eventId)) {
    LoadScene(level->eventId);
    co_return;
  }
  // A downloaded event may come without a scene of its own: its screen opens afresh instead of staying.
  engine::Log::Error("event " + level->eventId + " has no scene of its own; opening " + SCENE_EVENT_REGULAR);
  LoadScene(SCENE_EVENT_REGULAR);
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
      .Field("gRewardReceive", &EventController::gRewardReceive)
      .Field("gEventRewardItem", &EventController::gEventRewardItem)
      .Operation("OnClickNext", &EventController::OnClickNext)
      .Operation("OnClickQuit", &EventController::OnClickQuit);
}

}  // namespace tapline
