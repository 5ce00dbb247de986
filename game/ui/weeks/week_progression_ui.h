#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/ui/weeks/week_progression_item.h"

namespace tapline {

// The week map: a horizontal strip of week cells from the current week on (at most kMaxWeeks), joined by
// the lines of the week graph and marked locked, unlocked or cleared for the current game mode. The
// week-clear panel scrolls it to the cleared week and plays the cleared-week or the unlock animation. The
// cells are built once per map, when it is first shown; every later enabling only refreshes their state.
class WeekProgressionUI : public engine::Component {
 public:
  static constexpr int kMaxWeeks = 10;
  static constexpr float kPulseScale = 1.5f;
  static constexpr float kAnimSeconds = 0.2f;

  // The cell every week's cell is copied from.
  engine::Ref<WeekProgressionItem> weekItemTemplate;
  engine::Ref<engine::Transform> weekContainer;
  // Scrolled horizontally: 0 is the left end, 1 the right end.
  engine::Ref<engine::ScrollRect> scrollRect;
  bool isLoaded = false;
  // In map order; the map owns them.
  std::vector<engine::Ref<WeekProgressionItem>> weekItems;

  static void Describe(engine::TypeBuilder<WeekProgressionUI>& type);

  void OnEnable() override;
  void Start() override;
  // A hidden map drops the weeks it holds locked: shown again, it tells the stored state.
  void OnDisable() override;

  void LoadWeekProgression();
  // Refreshes the cells and selects the current week, scrolled there at once.
  void UpdateState();
  // Refreshes every cell's state from the stored flags, selects `week` (scale, border, its lines only) and
  // scrolls to its cell over `duration` seconds.
  void UpdateState(int week, float duration);
  void ScrollToWeek(int week, float duration) { UpdateState(week, duration); }
  // Scrolls by week number alone: the current week over the catalogue's last (the right end when it has
  // none), over `duration` seconds.
  void ScrollToCurrent(float duration);
  // A tapped cell: the click sound, then the week selected in an open week select.
  void OnClickWeek(int week);
  // Pulses the week's icon.
  void PlayAnimClearWeek(int week);
  // Fades the current week's lock out and its clear mark in, then the locks of the weeks its clear
  // unlocks; at the end those weeks are the large ones and the lines to them turn the unlocked colour.
  void PlayAnimUnlockNextWeek();
  void DrawLines();
  // The week's unlock is stored before the unlock animation reveals it: until that animation the map
  // shows it locked.
  void ShowLockedUntilUnlockAnim(int week);

  // Selects a week in the open week select, handed in by the compositions; unset, a tap only sounds.
  inline static std::function<void(int week)> selectWeekInWeekSelect;

  // The cell showing `week`; null when the map has none.
  WeekProgressionItem* FindCell(int week) const;

 private:
  struct Line {
    WeekProgressionItem* to;
    int slot;
  };
  // The lines from the cell at `index` to the cells of the weeks that follow it, with their line slots.
  std::vector<Line> LinesFrom(size_t index) const;
  bool ShownUnlocked(int week) const;
  void ScrollTo(float target, float duration);
  void KillTweens();

  std::vector<int> heldLocked_;
};

}  // namespace tapline
