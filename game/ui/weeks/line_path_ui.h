#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_object_pool.h"

namespace tapline {

// A path of straight, axis-aligned segments through a list of points in the widget layer, in one colour.
// Each segment is an image stretched between two consecutive points, unrotated: points that differ in both
// x and y give the whole rectangle between them. The images are pooled, so redrawing after DeleteAllLines
// makes no new widget while the path has no more segments than before.
class LinePathUI : public engine::Component {
 public:
  // The look of one segment.
  engine::Ref<engine::UiImage> lineTemplate;
  // Parent of the segments; its local space is the space of the points.
  engine::Ref<engine::Transform> container;
  std::vector<engine::Vector3> pathPoints;
  float lineWidth = 5;

  LinePathUI() = default;
  // A copy takes the settings; its path and segments start empty.
  LinePathUI(const LinePathUI& other);

  static void Describe(engine::TypeBuilder<LinePathUI>& type);

  void AddPoint(engine::Vector3 point) { pathPoints.push_back(point); }
  // One segment per pair of consecutive points. Segments already placed stay: callers clear first.
  void DrawLines();
  void DeleteAllLines();
  // Colours the segments in use now.
  void SetColor(engine::Color color);

  const GameObjectPool& SegmentPool() const { return segmentPool_; }

 private:
  void DrawSegment(engine::Vector3 a, engine::Vector3 b);

  GameObjectPool segmentPool_;
};

}  // namespace tapline
