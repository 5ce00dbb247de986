/*
 * Answers what size a widget wants along an axis and whether its parent's layout counts it.
 * SizesOf() asks the layout elements first, then layout groups and graphics. A group's Sizes()
 * measures its own children through SizesOf() again, so nested groups are sized from the inside
 * out.
 */
#include "engine/ui/layout_element.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"

namespace engine {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout_)
      .Field("minWidth", &LayoutElement::minWidth_)
      .Field("minHeight", &LayoutElement::minHeight_)
      .Field("preferredWidth", &LayoutElement::preferredWidth_)
      .Field("preferredHeight", &LayoutElement::preferredHeight_)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight_);
}

LayoutSizes LayoutUtility::SizesOf(const RectTransform& rect, RectAxis axis) {
  const GameObject* go = rect.GetGameObject();
  const bool x = axis == RectAxis::Horizontal;
  float min = -1, preferred = -1, flexible = -1;
  for (const LayoutElement* e : go->GetComponents<LayoutElement>()) {
    if (!e->Enabled()) continue;
    // Each size is settled separately by the first enabled element that gives it, so min may come
    // from one element and preferred from another.
    if (min < 0) min = x ? e->MinWidth() : e->MinHeight();
    if (preferred < 0) preferred = x ? e->PreferredWidth() : e->PreferredHeight();
    if (flexible < 0) flexible = x ? e->FlexibleWidth() : e->FlexibleHeight();
  }
  // The other sources are asked only for what the layout elements left open.
  if (min < 0 || preferred < 0 || flexible < 0) {
    // Starts at zero, so a graphic that answers -1 for "no size" leaves the result at 0.
    LayoutSizes other;
    for (const LayoutGroup* g : go->GetComponents<LayoutGroup>()) {
      if (!g->Enabled()) continue;
      const LayoutSizes s = g->Sizes(axis);
      other = {std::max(other.min, s.min), std::max(other.preferred, s.preferred),
               std::max(other.flexible, s.flexible)};
    }
    if (preferred < 0)
      for (const Graphic* g : go->GetComponents<Graphic>())
        if (g->Enabled()) other.preferred = std::max(other.preferred, g->PreferredSize(axis));
    if (min < 0) min = other.min;
    if (preferred < 0) preferred = other.preferred;
    if (flexible < 0) flexible = other.flexible;
  }
  // A min of 50 with a preferred of 30 yields a preferred of 50; LayoutGroup relies on this order
  // when it interpolates between the two.
  return {min, std::max(min, preferred), flexible};
}

bool LayoutUtility::TakesPart(const RectTransform& rect) {
  const GameObject* go = rect.GetGameObject();
  if (!go->ActiveInHierarchy()) return false;
  // One enabled element that ignores layout is enough to take the object out; a disabled one has
  // no say.
  for (const LayoutElement* e : go->GetComponents<LayoutElement>())
    if (e->Enabled() && e->IgnoreLayout()) return false;
  return true;
}

}  // namespace engine
