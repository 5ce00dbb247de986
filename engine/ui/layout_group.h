#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/font/text_style.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Space kept free inside a layout group's rect, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const RectOffset&) const = default;
  static void Describe(RecordBuilder<RectOffset>& r) {
    r.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
  }
};

// Places its active children in a row (horizontal) or a column (vertical), in sibling order, from the
// left or the top. Along the row each child gets its min size, then towards its preferred size as space
// allows, then a share of what is left by flexible size; across, each fills the inner size up to its
// preferred size (or all of it when flexible). A group that does not control a child's size only moves
// it, aligning it within its cell; "force expand" gives every child a flexible size of at least 1.
// Children's anchors are set to the upper left.
class LayoutGroup : public Component {
 public:
  const RectOffset& Padding() const { return padding_; }
  void SetPadding(RectOffset padding) { padding_ = padding; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }
  bool ChildControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool control) { controlWidth_ = control; }
  bool ChildControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool control) { controlHeight_ = control; }
  bool ChildForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool expand) { expandWidth_ = expand; }
  bool ChildForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool expand) { expandHeight_ = expand; }
  bool IsVertical() const { return vertical_; }

  // The sizes the children need along the axis, padding and spacing included.
  LayoutSizes Sizes(RectAxis axis) const;
  float MinSize(RectAxis axis) const { return Sizes(axis).min; }
  float PreferredSize(RectAxis axis) const { return Sizes(axis).preferred; }
  float FlexibleSize(RectAxis axis) const { return Sizes(axis).flexible; }

  // Sets the children's widths, then their heights (so a wrapped text's height follows its new width).
  void Arrange();

  static void Describe(TypeBuilder<LayoutGroup>& type);

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Child {
    RectTransform* rect;
    LayoutSizes sizes;  // as this group sees them: its own size when not controlled, expansion applied
  };
  // The children taking part, in sibling order, measured along the axis.
  std::vector<Child> Measure(int axis) const;
  LayoutSizes Total(const std::vector<Child>& children, int axis) const;
  void ArrangeAxis(int axis);
  float StartOffset(int axis, float requiredWithoutPadding) const;
  float AlignmentOn(int axis) const;

  RectOffset padding_;
  float spacing_ = 0;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool controlWidth_ = true;
  bool controlHeight_ = true;
  bool expandWidth_ = true;
  bool expandHeight_ = true;
  bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
