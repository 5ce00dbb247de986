#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Sizes a widget asks of the layout group it is in. A negative value leaves that size to the object's other
// sources (a layout group on it, its graphic's natural size).
class LayoutElement : public Component {
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }
  float MinWidth() const { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  float MinHeight() const { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; }
  float PreferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float PreferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  float FlexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  float FlexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

  static void Describe(TypeBuilder<LayoutElement>& type);

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

// The sizes layout reads off a widget. A LayoutElement's value wins where it gives one; otherwise the
// largest of the layout group's and the graphics' values (0 when none). Preferred is never below min.
class LayoutUtility {
 public:
  // All three at once, looking at the object's components once.
  static LayoutSizes SizesOf(const RectTransform& rect, RectAxis axis);
  static float MinSize(const RectTransform& rect, RectAxis axis) { return SizesOf(rect, axis).min; }
  static float PreferredSize(const RectTransform& rect, RectAxis axis) {
    return SizesOf(rect, axis).preferred;
  }
  static float FlexibleSize(const RectTransform& rect, RectAxis axis) { return SizesOf(rect, axis).flexible; }
  // Takes part in its parent's layout: active, and not marked to be ignored.
  static bool TakesPart(const RectTransform& rect);
};

}  // namespace engine
