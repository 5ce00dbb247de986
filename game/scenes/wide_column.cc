/*
 * Gives wide screens a centred column: width 0.5 makes left 0.25, so the column's anchors run from
 * 0.25 to 0.75.
 */
#include "game/scenes/wide_column.h"

#include "engine/platform/screen.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {

engine::Transform* WideColumn(const std::string& name, engine::Transform* parent, float width) {
  if (!engine::Screen::IsWide()) return parent;
  const float left = 0.5f - width / 2;
  return MakeRect(name, parent, {left, 0}, {1 - left, 1})->GetTransform();
}

}  // namespace tapline
