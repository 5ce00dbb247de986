#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/vector.h"
#include "engine/render/rect.h"

namespace engine {

class Camera;
class GameObject;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

// The layout box of a widget: anchors (fractions of the parent's rect), a pivot (fraction of its own rect),
// the anchored position (the pivot's offset from the anchor reference point) and the size beyond the
// anchors. Positions live in the object's Transform: every layout write sets its local x and y from the
// anchored position and the parent's rect, so the hierarchy, rotation and scale work as for any object.
// Code that moves the Transform directly (tweens, SetPosition, SetParent keeping the world place) moves
// the anchored position with it; changing a rect's geometry keeps the anchored positions below it. Units
// are canvas units; the root canvas maps them to pixels.
class RectTransform final : public Component {
 public:
  // The object's RectTransform; quicker than GetComponent, which layout and drawing call a lot.
  static RectTransform* Of(const GameObject& object);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 Pivot() const { return pivot_; }
  // The anchored position stays, so the rect moves around its new pivot.
  void SetPivot(Vector2 pivot);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 position);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size);
  // The lower-left and upper-right corners relative to their anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 offset);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 offset);

  // The rect in local units, relative to the pivot: the parent's size between the anchors plus sizeDelta.
  Rect GetRect() const;
  Vector2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  // Sets sizeDelta so the rect is `size` long on the axis, whatever the anchors.
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors to one edge of the parent, `inset` from it, `size` long.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // Lower-left, upper-left, upper-right, lower-right. The world ones bring the positions of this rect and
  // its ancestors up to date first.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners();

  // The RectTransform of the parent object; null at the root of a UI tree.
  RectTransform* ParentRect() const;

  // Writes the Transform's local x and y from the anchored position and the parent's rect as they are now.
  void UpdatePlacement();
  // The same for every ancestor, top first, then this one.
  void UpdatePlacementChain();

  // The local point of the rect's plane under a screen point, seen through `camera` (null: screen-space
  // overlay, where world units are screen pixels). Nothing when the plane is edge-on.
  std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screen, const Camera* camera);
  bool ContainsScreenPoint(Vector2 screen, const Camera* camera);

  static void Describe(TypeBuilder<RectTransform>& type);

 private:
  // Where the anchored position is measured from, in the parent's local space.
  Vector2 AnchorReference() const;
  Vector2 ParentSize() const;
  // Takes over a position given to the Transform since the last layout write.
  void Adopt();
  void CollectTree(std::vector<RectTransform*>& out);
  // A change of this rect's size, anchors or pivot moves the anchor points of everything below it: their
  // anchored positions are taken first and written again after, so they all keep theirs.
  template <class F>
  void ChangeGeometry(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};
  // The local x and y of the last layout write; a Transform that differs was moved by someone else.
  Vector2 written_;
  bool hasWritten_ = false;
};

// A new object with a RectTransform under `parent`, keeping its local placement.
GameObject* CreateUiObject(std::string name, Transform* parent = nullptr);

inline float AxisOf(Vector2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
inline void SetAxis(Vector2& v, int axis, float value) {
  (axis == 0 ? v.x : v.y) = value;
}

}  // namespace engine
