/*
 * Measures a group's children and places them, one axis at a time. Measure() collects the sizes,
 * Total() combines them, and ArrangeAxis() turns both into positions and sizes written to the
 * children's RectTransforms. Sizes() runs the first two steps alone, which is how a parent group
 * learns what this one needs. Axis 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"

namespace engine {

namespace {
// Sizes() casts the other way, so RectAxis must keep Horizontal at 0 and Vertical at 1.
RectAxis AxisEnum(int axis) {
  return axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
}
}  // namespace

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
  type.Field("padding", &LayoutGroup::padding_)
      .Field("spacing", &LayoutGroup::spacing_)
      .Field("childAlignment", &LayoutGroup::childAlignment_)
      .Field("childControlWidth", &LayoutGroup::controlWidth_)
      .Field("childControlHeight", &LayoutGroup::controlHeight_)
      .Field("childForceExpandWidth", &LayoutGroup::expandWidth_)
      .Field("childForceExpandHeight", &LayoutGroup::expandHeight_);
}

std::vector<LayoutGroup::Child> LayoutGroup::Measure(int axis) const {
  const bool control = axis == 0 ? controlWidth_ : controlHeight_;
  const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
  std::vector<Child> out;
  for (Transform* t : GetTransform()->Children()) {
    RectTransform* rect = RectTransform::Of(*t->GetGameObject());
    if (!rect || !LayoutUtility::TakesPart(*rect)) continue;
    LayoutSizes s;
    if (control) {
      s = LayoutUtility::SizesOf(*rect, AxisEnum(axis));
    } else {
      // Min equal to preferred pins the child at its present size, as there is nothing to
      // interpolate.
      s.min = s.preferred = AxisOf(rect->Size(), axis);
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    out.push_back({rect, s});
  }
  return out;
}

LayoutSizes LayoutGroup::Total(const std::vector<Child>& children, int axis) const {
  const float padding = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  // True when the axis runs across the line of children: the width of a column or the height of a
  // row.
  const bool across = vertical_ != (axis == 1);
  LayoutSizes t;
  for (const Child& child : children) {
    const LayoutSizes& s = child.sizes;
    if (across) {
      t.min = std::max(t.min, s.min);
      t.preferred = std::max(t.preferred, s.preferred);
      t.flexible = std::max(t.flexible, s.flexible);
    } else {
      t.min += s.min;
      t.preferred += s.preferred;
      t.flexible += s.flexible;
    }
  }
  if (!across && !children.empty()) {
    // Gaps lie between children: preferred sizes 40 and 60 with spacing 10 and padding 5 on both
    // ends total 120 along the row, but 70 across it.
    const float gaps = spacing_ * static_cast<float>(children.size() - 1);
    t.min += gaps;
    t.preferred += gaps;
  }
  t.min += padding;
  t.preferred = std::max(t.preferred + padding, t.min);
  return t;
}

LayoutSizes LayoutGroup::Sizes(RectAxis axis) const {
  const int a = static_cast<int>(axis);
  return Total(Measure(a), a);
}

float LayoutGroup::AlignmentOn(int axis) const {
  const int a = static_cast<int>(childAlignment_);
  // Reads the anchor as a 3 by 3 grid stored row by row: value 5 is column 2, row 1, giving 1
  // horizontally and 0.5 vertically.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  const RectTransform* rect = GetComponent<RectTransform>();
  const float padding = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  const float surplus = AxisOf(rect->Size(), axis) - (requiredWithoutPadding + padding);
  // In a 200 wide rect with padding 10 on both sides, content of 100 leaves 80, so centring starts
  // it at 10 + 40 = 50.
  return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOn(axis);
}

void LayoutGroup::ArrangeAxis(int axis) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const bool control = axis == 0 ? controlWidth_ : controlHeight_;
  const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
  const float size = AxisOf(rect->Size(), axis);
  const float padding = axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
  // Measured once up front, so placing one child does not alter the sizes used for the next.
  const std::vector<Child> children = Measure(axis);
  // Moves a child to `pos` from the start edge; with `cell`, gives it that size or aligns it inside.
  auto place = [&](RectTransform& child, float pos, float cell) {
    if (control) {
      child.SetInsetAndSizeFromParentEdge(edge, pos, cell);
    } else {
      const float own = AxisOf(child.Size(), axis);
      child.SetInsetAndSizeFromParentEdge(edge, pos + (cell - own) * AlignmentOn(axis), own);
    }
  };

  if (vertical_ != (axis == 1)) {
    const float inner = size - padding;
    for (const Child& child : children) {
      const LayoutSizes& s = child.sizes;
      // With an inner size of 180 and a preferred size of 100, an inflexible child gets 100 and a
      // flexible one 180.
      const float cell = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      place(*child.rect, StartOffset(axis, cell), cell);
    }
    return;
  }

  const LayoutSizes t = Total(children, axis);
  float pos = axis == 0 ? padding_.left : padding_.top;
  float perFlexible = 0;
  const float surplus = size - t.preferred;
  if (surplus > 0) {
    if (t.flexible == 0)
      pos = StartOffset(axis, t.preferred - padding);
    else
      perFlexible = surplus / t.flexible;
  }
  const float towardsPreferred =
      t.min != t.preferred ? std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f) : 0.0f;
  for (const Child& child : children) {
    const LayoutSizes& s = child.sizes;
    const float cell = s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
    place(*child.rect, pos, cell);
    pos += cell + spacing_;
  }
}

// Touches direct children alone. A nested group reads its own size, so it has to be arranged after
// its parent.
void LayoutGroup::Arrange() {
  ArrangeAxis(0);
  ArrangeAxis(1);
}

}  // namespace engine
