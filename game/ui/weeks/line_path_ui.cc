/*
 * Turns a list of points into stretched UI images. AddPoint collects the points, DrawLines places
 * one image per neighbouring pair, SetColor tints the placed images, and DeleteAllLines empties
 * the points and hands the images back to the pool for the next path.
 */
#include "game/ui/weeks/line_path_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/ui/rect_transform.h"

namespace tapline {

LinePathUI::LinePathUI(const LinePathUI& other)
    : Component(other),
      lineTemplate(other.lineTemplate),
      container(other.container),
      lineWidth(other.lineWidth) {}

void LinePathUI::Describe(engine::TypeBuilder<LinePathUI>& type) {
  type.Field("lineTemplate", &LinePathUI::lineTemplate)
      .Field("container", &LinePathUI::container)
      .Field("lineWidth", &LinePathUI::lineWidth);
}

void LinePathUI::DrawLines() {
  // Counting from 1 means an empty list or a single point draws nothing.
  for (size_t i = 1; i < pathPoints.size(); ++i) DrawSegment(pathPoints[i - 1], pathPoints[i]);
}

void LinePathUI::DeleteAllLines() {
  pathPoints.clear();
  segmentPool_.ReleaseAll();
}

void LinePathUI::SetColor(engine::Color color) {
  for (const engine::Ref<engine::GameObject>& segment : segmentPool_.InUseList())
    if (const engine::GameObject* object = segment.Get())
      if (auto* image = object->GetComponent<engine::UiImage>()) image->SetColor(color);
}

void LinePathUI::DrawSegment(engine::Vector3 a, engine::Vector3 b) {
  engine::GameObject* segment = segmentPool_.Get(true);
  if (!segment) {
    const engine::UiImage* look = lineTemplate.Get();
    if (!look) return;
    segment = engine::Instantiate(look->GetGameObject(), container.Get());
    if (!segment) return;
    segment->SetActive(true);
    segmentPool_.AddInUse(segment);
  }
  // From (0, 0) to (100, 0) with lineWidth 5 the image is 100 by 5 and placed at (50, 0); the
  // width also serves as the minimum length of either side.
  if (auto* rect = engine::RectTransform::Of(*segment))
    rect->SetSizeDelta({std::max(lineWidth, std::abs(b.x - a.x)), std::max(lineWidth, std::abs(b.y - a.y))});
  segment->GetTransform()->SetLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
}

}  // namespace tapline
