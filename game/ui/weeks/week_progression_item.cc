/*
 * Fills and decorates one week's cell and draws the connecting lines that leave it. SetInfo writes
 * the content and marks, while selection is split: SetWeekSelected stores the flag and shows the
 * border, and the scale follows from SetScale or from RefreshCell. Both DrawLine overloads reduce
 * to DrawPath, which feeds a LinePathUI with anchor points in this cell's local space.
 */
#include "game/ui/weeks/week_progression_item.h"

#include "engine/core/log.h"
#include "game/catalogue/level_controller.h"
#include "game/ui/layout/image_util.h"

namespace tapline {
namespace {

void SetAlpha(engine::UiImage* image, float alpha) {
  if (!image) return;
  engine::Color color = image->GetColor();
  color.a = alpha;
  image->SetColor(color);
}

}  // namespace

void WeekProgressionItem::Describe(engine::TypeBuilder<WeekProgressionItem>& type) {
  type.Field("container", &WeekProgressionItem::container)
      .Field("weekIcon", &WeekProgressionItem::weekIcon)
      .Field("weekName", &WeekProgressionItem::weekName)
      .Field("lockIcon", &WeekProgressionItem::lockIcon)
      .Field("clearIcon", &WeekProgressionItem::clearIcon)
      .Field("border", &WeekProgressionItem::border)
      .Field("points", &WeekProgressionItem::points)
      .Field("linePaths", &WeekProgressionItem::linePaths)
      .Operation("OnClickWeekItem", &WeekProgressionItem::OnClickWeekItem);
}

void WeekProgressionItem::SetInfo(int weekNumber, const std::string& id, engine::Sprite* icon,
                                  const std::string& name, bool unlocked, bool cleared) {
  weekId = id;
  week = weekNumber;
  if (engine::UiImage* image = weekIcon.Get()) {
    image->SetSprite(icon);
    ImageUtil::FitHeightToSpriteAspect(image);
  }
  if (engine::UiText* label = weekName.Get()) label->SetText(name);
  // The marks are hidden by alpha alone and not deactivated; the week map's unlock animation fades
  // the same alpha.
  SetAlpha(lockIcon.Get(), unlocked ? 0 : 1);
  SetAlpha(clearIcon.Get(), cleared ? 1 : 0);
}

void WeekProgressionItem::SetInfo(const WeekInfo& info, bool unlocked, bool cleared) {
  weekInfo = info;
  SetInfo(info.week, info.weekId, info.iconOP.Get(), info.weekName, unlocked, cleared);
}

void WeekProgressionItem::SetScale(float scale) {
  if (engine::Transform* content = container.Get()) content->SetLocalScale({scale, scale, scale});
}

void WeekProgressionItem::SetWeekSelected(bool selected) {
  isSelected = selected;
  if (engine::GameObject* frame = border.Get()) frame->SetActive(selected);
}

void WeekProgressionItem::RefreshCell() {
  SetScale(isSelected ? kSelectedScale : 1);
  if (engine::GameObject* frame = border.Get()) frame->SetActive(isSelected);
}

void WeekProgressionItem::DisableAllLine() {
  for (const engine::Ref<LinePathUI>& path : linePaths)
    if (LinePathUI* line = path.Get()) line->DeleteAllLines();
}

engine::Vector3 WeekProgressionItem::Anchor(int index) const {
  if (index < 0 || index >= static_cast<int>(points.size()) || !points[index]) return {};
  return points[index]->GetTransform()->LocalPosition();
}

void WeekProgressionItem::DrawPath(int lineIndex, const WeekProgressionItem* to, engine::Vector3 offset,
                                   bool unlocked) {
  if (lineIndex < 0 || lineIndex >= static_cast<int>(linePaths.size()) || !linePaths[lineIndex]) {
    engine::Log::Warning("Week cell " + weekId + ": no line path " + std::to_string(lineIndex));
    return;
  }
  LinePathUI& path = *linePaths[lineIndex];
  // Without a target cell the end anchors come from this cell itself, shifted by offset. Path 0
  // gets two points and so one straight segment; path 2 gets anchor 0, anchor 2, the end's anchor
  // 2 and the end's anchor 0, three segments. AddPoint appends, so points left from an earlier
  // draw would be joined to these unless DisableAllLine ran first.
  const WeekProgressionItem& end = to ? *to : *this;
  const auto endAnchor = [&](int index) { return end.Anchor(index) + offset; };
  path.AddPoint(Anchor(0));
  if (lineIndex >= 1) {
    path.AddPoint(Anchor(lineIndex));
    path.AddPoint(endAnchor(lineIndex));
  }
  path.AddPoint(endAnchor(0));
  path.DrawLines();
  path.SetColor(unlocked ? LINE_COLOR_UNLOCKED : LINE_COLOR_LOCKED);
}

void WeekProgressionItem::DrawLine(const WeekProgressionItem& next, int lineIndex) {
  // Moves next's anchors into this cell's space: with this cell at x = 200 and next at x = 500 the
  // offset is 300, so next's anchor at x = 40 is reached at x = 340.
  const engine::Vector3 offset = next.GetTransform()->LocalPosition() - GetTransform()->LocalPosition();
  const LevelController* level = LevelController::ins.Get();
  DrawPath(lineIndex, &next, offset, level && level->IsWeekUnlocked(level->gameMode, next.week));
}

void WeekProgressionItem::DrawLine(float distance, int lineIndex, bool unlocked) {
  DrawPath(lineIndex, nullptr, {distance, 0, 0}, unlocked);
}

void WeekProgressionItem::OnClickWeekItem() {
  // Calling an empty std::function throws, so without a screen set a click does nothing.
  if (onClickWeek) onClickWeek(week);
}

}  // namespace tapline
