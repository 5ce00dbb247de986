/*
 * Builds the week map as a masked view that carries the WeekProgressionUI, with a row inside it
 * that grows to fit its cells and scrolls sideways. The row and a template cell are handed to the
 * component. A tap on a week reaches the week-select screen through a static callback set here.
 */
#include "game/scenes/week_map_content.h"

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/menus/browse/weeks/mod_list_ui.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/story_mode_content.h"
#include "game/ui/weeks/week_progression_ui.h"

namespace tapline {

WeekProgressionUI* ComposeWeekMap(engine::Transform* parent, engine::Vector2 anchorMin,
                                  engine::Vector2 anchorMax) {
  engine::RectTransform* view = MakePanel("WeekMap", parent, anchorMin, anchorMax, {0, 0, 0, 0.25f}, true);
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* map = view->GetGameObject()->AddComponent<WeekProgressionUI>();

  // Both horizontal anchors are 0, so the row has no width from its parent; the size fitter below
  // gives it one, and the left pivot makes it grow rightwards from the view's left edge.
  engine::RectTransform* content = MakeRect("Weeks", view->GetTransform(), {0, 0}, {0, 1});
  content->SetPivot({0, 0.5f});
  auto* row = content->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // Cells stand a mod-list row apart, so that their lines have the mod list's length.
  row->SetSpacing(ModListUI::kLineLengthPerRow - ModListUI::kCellSize);
  row->SetPadding({static_cast<int>(ModListUI::kCellSize), static_cast<int>(ModListUI::kCellSize), 0, 0});
  // Cells keep their own width, which the spacing above counts on, while their height follows the
  // row.
  row->SetChildControlWidth(false);
  row->SetChildControlHeight(true);
  row->SetChildForceExpandWidth(false);
  row->SetChildForceExpandHeight(true);
  content->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(
      engine::FitMode::PreferredSize);
  auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  scroll->SetViewport(view);
  scroll->SetContent(content);
  scroll->SetVertical(false);

  // The template hangs under the view, not under the row, so the layout group does not give it a
  // place among the weeks.
  map->weekItemTemplate = ComposeWeekCell(view->GetTransform());
  map->weekContainer = content->GetTransform();
  map->scrollRect = scroll;
  // The callback captures nothing and looks up the week-select screen when it is called, so it
  // holds no pointer to this map; without that screen the call does nothing.
  WeekProgressionUI::selectWeekInWeekSelect = [](int week) {
    if (WeekSelect* weeks = WeekSelect::ins.Get()) weeks->SelectWeek(week);
  };
  view->GetGameObject()->SetActive(false);
  return map;
}

}  // namespace tapline
