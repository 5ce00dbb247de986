#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/week_info.h"
#include "game/ui/weeks/line_path_ui.h"

namespace tapline {

// The cell of one week on the week map and in the mod list: icon, name, a lock mark while locked, a clear
// mark once cleared, a border and a larger scale while selected, and the lines to the weeks that follow.
// Lines run through anchor points on the cell: point 0 is where every line starts and ends, point k (k ≥ 1)
// the bend of line path k. Points and line paths share one local space on the cell.
class WeekProgressionItem : public engine::ListCell {
 public:
  static constexpr engine::Color LINE_COLOR_UNLOCKED{0, 200.0f / 255.0f, 1, 1};
  static constexpr engine::Color LINE_COLOR_LOCKED{0.5f, 0.5f, 0.5f, 1};
  static constexpr float kSelectedScale = 1.1f;

  engine::Ref<engine::Transform> container;
  engine::Ref<engine::UiImage> weekIcon;
  engine::Ref<engine::UiText> weekName;
  engine::Ref<engine::UiImage> lockIcon;
  engine::Ref<engine::UiImage> clearIcon;
  int week = 0;
  std::string weekId;
  engine::Ref<engine::GameObject> border;
  std::vector<engine::Ref<engine::GameObject>> points;
  std::vector<engine::Ref<LinePathUI>> linePaths;
  bool isSelected = false;
  // The record of the last SetInfo that took one.
  WeekInfo weekInfo;

  static void Describe(engine::TypeBuilder<WeekProgressionItem>& type);

  void SetInfo(int weekNumber, const std::string& id, engine::Sprite* icon, const std::string& name,
               bool unlocked, bool cleared);
  void SetInfo(const WeekInfo& info, bool unlocked, bool cleared);
  void SetScale(float scale);
  void SetWeekSelected(bool selected);
  void RefreshCell() override;
  void DisableAllLine();
  // Line path k from this cell to `next` (a cell of the same parent), coloured by whether next's week is
  // unlocked.
  void DrawLine(const WeekProgressionItem& next, int lineIndex);
  // Line path k to a point `distance` units to the right of this cell.
  void DrawLine(float distance, int lineIndex, bool unlocked);
  // Hands the week to onClickWeek.
  void OnClickWeekItem();

  // The screen that acts on a clicked week (the mod list sets it when it starts); empty without one.
  inline static std::function<void(int week)> onClickWeek;

 private:
  // The local position of anchor `index`; the origin when the anchor is missing.
  engine::Vector3 Anchor(int index) const;
  // Appends the path for line k through the given anchors of this cell and their copies moved by `offset`
  // (ending points taken from `to` when given), then places and colours it.
  void DrawPath(int lineIndex, const WeekProgressionItem* to, engine::Vector3 offset, bool unlocked);
};

}  // namespace tapline
