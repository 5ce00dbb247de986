/*
 * Builds the strip of week cells, keeps their marks in step with the stored progress, and animates
 * scrolling, clearing and unlocking. LoadWeekProgression creates the cells once, UpdateState
 * refreshes them, and DrawLines joins them a little later. ShownUnlocked decides whether a week
 * looks unlocked: it puts the weeks in heldLocked_ before the stored flags, so a caller holds a
 * week with ShowLockedUntilUnlockAnim before the refresh that should show it locked. Scrolls and
 * animations carry this map as their target, which lets KillTweens stop them together.
 */
#include "game/ui/weeks/week_progression_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/delayed_call.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// Captures the reference and looks the image up at each step, so the tween may outlive the image:
// reads then give a default colour and writes do nothing.
engine::Tween FadeTo(const engine::Ref<engine::UiImage>& image, float alpha) {
  return engine::Tweens::ToAlpha([image] { return image ? image->GetColor() : engine::Color(); },
                                 [image](engine::Color color) {
                                   if (engine::UiImage* live = image.Get()) live->SetColor(color);
                                 },
                                 alpha, WeekProgressionUI::kAnimSeconds);
}

const WeekRelationship* FindRelationship(const LevelController& level, const std::string& weekId) {
  const auto found = std::find_if(level.listWeekRelationships.begin(), level.listWeekRelationships.end(),
                                  [&](const WeekRelationship& r) { return r.weekId == weekId; });
  return found == level.listWeekRelationships.end() ? nullptr : &*found;
}

}  // namespace

void WeekProgressionUI::Describe(engine::TypeBuilder<WeekProgressionUI>& type) {
  type.Field("weekItemTemplate", &WeekProgressionUI::weekItemTemplate)
      .Field("weekContainer", &WeekProgressionUI::weekContainer)
      .Field("scrollRect", &WeekProgressionUI::scrollRect)
      .Operation<int>("PlayAnimClearWeek", &WeekProgressionUI::PlayAnimClearWeek)
      .Operation("PlayAnimUnlockNextWeek", &WeekProgressionUI::PlayAnimUnlockNextWeek)
      .Operation<int>("OnClickWeek", &WeekProgressionUI::OnClickWeek)
      .Operation<float>("ScrollToCurrent", &WeekProgressionUI::ScrollToCurrent);
}

void WeekProgressionUI::OnEnable() {
  // Does nothing while there are no cells; LoadWeekProgression refreshes them itself once they are
  // built.
  UpdateState();
}

void WeekProgressionUI::OnDisable() {
  heldLocked_.clear();
}

void WeekProgressionUI::Start() {
  LoadWeekProgression();
}

void WeekProgressionUI::LoadWeekProgression() {
  if (isLoaded) return;
  isLoaded = true;
  const LevelController* level = LevelController::ins.Get();
  const WeekProgressionItem* cellTemplate = weekItemTemplate.Get();
  if (!level || !cellTemplate) return;
  const std::vector<WeekInfo>& weeks = level->weeksInfo;
  const auto first = std::find_if(weeks.begin(), weeks.end(),
                                  [&](const WeekInfo& info) { return info.week == level->currentWeek; });
  if (first == weeks.end())
    engine::Log::Warning("Week map: week " + std::to_string(level->currentWeek) +
                         " is not in the catalogue; no week is shown");
  // The distance is compared before moving the iterator, since stepping past end() is undefined.
  // With 14 weeks and the current one at index 2, twelve remain and the strip covers indices 2 to
  // 11; from index 8 the six that remain are all taken.
  const auto end = weeks.end() - first > kMaxWeeks ? first + kMaxWeeks : weeks.end();
  for (auto week = first; week != end; ++week) {
    WeekProgressionItem* cell = engine::Instantiate(cellTemplate, weekContainer.Get());
    if (!cell) continue;
    cell->GetGameObject()->SetActive(true);
    // The two flags are provisional: UpdateState below replaces them with the stored state.
    cell->SetInfo(week->week, week->weekId, week->iconOP.Get(), week->weekName, false, false);
    if (auto* button = cell->GetGameObject()->GetComponent<engine::Button>())
      button->onClick.AddListener([map = engine::Ref(this), number = week->week] {
        if (WeekProgressionUI* live = map.Get()) live->OnClickWeek(number);
      });
    weekItems.emplace_back(cell);
  }
  // The scroll position is measured on the laid-out row.
  engine::Canvas::ForceUpdateCanvases();
  UpdateState();
  // The lines follow a frame later, from the cells' settled places.
  StartCoroutine(DelayedCall::WaitThenInvoke(engine::Time::DeltaTime(), [map = engine::Ref(this)] {
    if (WeekProgressionUI* live = map.Get()) live->DrawLines();
  }));
}

void WeekProgressionUI::UpdateState() {
  if (weekItems.empty()) return;
  const LevelController* level = LevelController::ins.Get();
  UpdateState(level ? level->currentWeek : 0, 0);
}

void WeekProgressionUI::UpdateState(int week, float duration) {
  const LevelController* level = LevelController::ins.Get();
  const GameMode mode = level ? level->gameMode : GameMode::StoryMode;
  size_t selectedIndex = 0;
  for (size_t i = 0; i < weekItems.size(); ++i) {
    WeekProgressionItem* cell = weekItems[i].Get();
    if (!cell) continue;
    const engine::UiImage* icon = cell->weekIcon.Get();
    const engine::UiText* name = cell->weekName.Get();
    // This overload leaves weekInfo alone, so icon and name are read back from the cell's own
    // widgets and written again as they were; the marks are what changes.
    cell->SetInfo(cell->week, cell->weekId, icon ? icon->GetSprite() : nullptr, name ? name->Text() : "",
                  ShownUnlocked(cell->week), PlayerDataStore::IsWeekComplete(mode, cell->weekId));
    const bool selected = cell->week == week;
    if (selected) selectedIndex = i;
    cell->SetScale(selected ? WeekProgressionItem::kSelectedScale : 1);
    cell->SetWeekSelected(selected);
    for (const engine::Ref<LinePathUI>& path : cell->linePaths)
      if (path) path->GetGameObject()->SetActive(selected);
  }
  // Without cells the division below would be 0 / 0, not a number.
  if (weekItems.empty()) return;
  // Index 3 of 10 cells scrolls to 0.3; a week without a cell leaves index 0, the left end.
  ScrollTo(std::min(static_cast<float>(selectedIndex) / static_cast<float>(weekItems.size()), 1.0f),
           duration);
}

void WeekProgressionUI::ScrollToCurrent(float duration) {
  const LevelController* level = LevelController::ins.Get();
  // A missing controller also gives 0 here, which is what keeps level from being dereferenced
  // below. Week 3 with a last week of 12 scrolls to 0.25.
  const int last = level ? level->GetMaxWeek() : 0;
  ScrollTo(
      last == 0 ? 1.0f : std::min(static_cast<float>(level->currentWeek) / static_cast<float>(last), 1.0f),
      duration);
}

void WeekProgressionUI::OnClickWeek(int week) {
  AudioManager2::Instance()->PlaySFX("clickText");
  if (selectWeekInWeekSelect) selectWeekInWeekSelect(week);
}

void WeekProgressionUI::ScrollTo(float target, float duration) {
  engine::ScrollRect* scroll = scrollRect.Get();
  if (!scroll) return;
  if (duration <= 0) {
    scroll->SetHorizontalNormalizedPosition(target);
    return;
  }
  const engine::Ref<engine::ScrollRect> view(scroll);
  engine::Tweens::To([view] { return view ? view->HorizontalNormalizedPosition() : 0.0f; },
                     [view](float x) {
                       if (engine::ScrollRect* live = view.Get()) live->SetHorizontalNormalizedPosition(x);
                     },
                     target, duration)
      .SetTarget(engine::Ref<engine::Object>(this));
}

void WeekProgressionUI::PlayAnimClearWeek(int week) {
  // Also stops a scroll or unlock animation still running on this map. The icon then grows to 1.5
  // and returns to 1, 0.4 seconds in all.
  KillTweens();
  const WeekProgressionItem* cell = FindCell(week);
  const engine::UiImage* icon = cell ? cell->weekIcon.Get() : nullptr;
  if (!icon) return;
  engine::Transform* iconTransform = icon->GetTransform();
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Scale(iconTransform, kPulseScale, kAnimSeconds))
      .Append(engine::Tweens::Scale(iconTransform, 1.0f, kAnimSeconds))
      .SetTarget(engine::Ref<engine::Object>(this));
}

void WeekProgressionUI::PlayAnimUnlockNextWeek() {
  KillTweens();
  const LevelController* level = LevelController::ins.Get();
  if (!level) return;
  const int currentWeek = level->currentWeek;
  // The fades run one after another: the lock, the clear mark, then each opened week's lock in
  // cell order. With two weeks opened that is four fades, 0.8 seconds.
  engine::Sequence sequence = engine::Tweens::NewSequence();
  const engine::Ref<WeekProgressionItem> current(FindCell(currentWeek));
  if (current) {
    sequence.Append(FadeTo(current->lockIcon, 0)).Append(FadeTo(current->clearIcon, 1));
  }
  const std::vector<int> nextWeeks = LevelController::GetNextWeeksCanUnlock(currentWeek);
  std::vector<engine::Ref<WeekProgressionItem>> unlocked;
  for (const engine::Ref<WeekProgressionItem>& cell : weekItems) {
    if (!cell || std::find(nextWeeks.begin(), nextWeeks.end(), cell->week) == nextWeeks.end()) continue;
    sequence.Append(FadeTo(cell->lockIcon, 0));
    unlocked.push_back(cell);
  }
  // From here on the stored flags tell the truth.
  heldLocked_.clear();
  // The callback can run after cells or the map are gone, so it captures references and checks
  // each again.
  sequence.SetTarget(engine::Ref<engine::Object>(this))
      .OnComplete([map = engine::Ref(this), current, unlocked] {
        WeekProgressionUI* live = map.Get();
        if (!live) return;
        if (current) current->SetScale(1);
        for (const engine::Ref<WeekProgressionItem>& cell : unlocked)
          if (cell) cell->SetScale(WeekProgressionItem::kSelectedScale);
        const LevelController* level = LevelController::ins.Get();
        const WeekRelationship* relation =
            level && current ? FindRelationship(*level, current->weekId) : nullptr;
        if (!relation) return;
        // The current cell came from weekItems, so the search yields its index. LinesFrom covers
        // the following weeks on the map, and the filter leaves those that this week's clear
        // unlocks.
        const auto index = std::find(live->weekItems.begin(), live->weekItems.end(), current);
        for (const Line& line : live->LinesFrom(static_cast<size_t>(index - live->weekItems.begin()))) {
          const std::vector<std::string>& opened = relation->nextWeeksIdCanUnlock;
          if (std::find(opened.begin(), opened.end(), line.to->weekId) == opened.end()) continue;
          // LinesFrom returns only slots below linePaths.size(), so this index is in range.
          if (LinePathUI* path = current->linePaths[static_cast<size_t>(line.slot)].Get())
            path->SetColor(WeekProgressionItem::LINE_COLOR_UNLOCKED);
        }
      });
}

void WeekProgressionUI::DrawLines() {
  // Written with i + 1 because size() - 1 would wrap round on an empty map. DrawLine appends
  // points, so this expects cells whose paths are empty; LoadWeekProgression schedules it once, on
  // fresh cells.
  for (size_t i = 0; i + 1 < weekItems.size(); ++i) {
    WeekProgressionItem* cell = weekItems[i].Get();
    if (!cell) continue;
    for (const Line& line : LinesFrom(i)) {
      cell->DrawLine(*line.to, line.slot);
      // A held week's line stays grey until the unlock animation colours it.
      if (!ShownUnlocked(line.to->week))
        if (LinePathUI* path = cell->linePaths[static_cast<size_t>(line.slot)].Get())
          path->SetColor(WeekProgressionItem::LINE_COLOR_LOCKED);
    }
  }
}

void WeekProgressionUI::ShowLockedUntilUnlockAnim(int week) {
  // Only records the week; cells change at the next refresh. A repeated week makes no difference,
  // since the list is searched and then cleared whole.
  heldLocked_.push_back(week);
}

WeekProgressionItem* WeekProgressionUI::FindCell(int week) const {
  for (const engine::Ref<WeekProgressionItem>& cell : weekItems)
    if (cell && cell->week == week) return cell.Get();
  return nullptr;
}

std::vector<WeekProgressionUI::Line> WeekProgressionUI::LinesFrom(size_t index) const {
  const LevelController* level = LevelController::ins.Get();
  const WeekProgressionItem* cell = index < weekItems.size() ? weekItems[index].Get() : nullptr;
  const WeekRelationship* relation = level && cell ? FindRelationship(*level, cell->weekId) : nullptr;
  if (!relation || relation->nextWeeksId.empty()) return {};
  const auto cellOf = [this](const std::string& weekId) -> WeekProgressionItem* {
    for (const engine::Ref<WeekProgressionItem>& item : weekItems)
      if (item && item->weekId == weekId) return item.Get();
    return nullptr;
  };
  // Lines take the detour slots when the first next week is not the adjacent one; a week off the map is
  // at least a map's length ahead.
  const WeekProgressionItem* first = cellOf(relation->nextWeeksId.front());
  // Slot 0 is the straight line, slots from 1 up bend through an anchor. From week 5 to weeks 6
  // and 9 the slots are 0 and 1; to week 8 alone the gap is 3, so it takes slot 1. With two line
  // paths and the shift, a second next week would need slot 2 and gets no line.
  const int shift = !first || first->week - cell->week > 1 ? 1 : 0;
  std::vector<Line> lines;
  for (size_t j = 0; j < relation->nextWeeksId.size(); ++j) {
    const int slot = static_cast<int>(j) + shift;
    // Weeks off the map get no line; a cell has only so many line paths.
    if (WeekProgressionItem* to = cellOf(relation->nextWeeksId[j]);
        to && slot < static_cast<int>(cell->linePaths.size()))
      lines.push_back({to, slot});
  }
  return lines;
}

bool WeekProgressionUI::ShownUnlocked(int week) const {
  if (std::find(heldLocked_.begin(), heldLocked_.end(), week) != heldLocked_.end()) return false;
  const LevelController* level = LevelController::ins.Get();
  return level && level->IsWeekUnlocked(level->gameMode, week);
}

void WeekProgressionUI::KillTweens() {
  engine::Tweens::Kill(engine::Ref<engine::Object>(this));
}

}  // namespace tapline
