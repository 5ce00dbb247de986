#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/color.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Camera;
class Canvas;
class Transform;

// What a graphic draws into: one view, with the sort key, clip rect and group alpha that its place in
// the widget tree gives it.
class UiDrawContext {
 public:
  UiDrawContext(const RenderView& view, DrawList& out, SortKey key, std::optional<Rect> clip, float alpha)
      : view_(view), out_(out), key_(key), clip_(clip), alpha_(alpha) {}

  float Alpha() const { return alpha_; }
  // The view pixel of a world point: the camera's screen point, or the point itself on the overlay.
  Vector2 ToView(Vector3 world) const;
  // View pixels per local unit of `transform` along its x axis.
  float PixelScale(const Transform& transform) const;
  // Draws `local`, a rect in the transform's local units, with the texels `source` of `texture` (null: a
  // solid rectangle). Nothing is added when it falls outside the view or the clip.
  void AddQuad(const Transform& transform, Rect local, Texture* texture, Rect source, Color color,
               Color flash = Color::Clear());
  // Whether AddQuad would add `local` in `color`: a graphic whose texture costs to make (a set text)
  // makes it only when it shows.
  bool Shows(const Transform& transform, Rect local, Color color);

 private:
  // Local to world is affine, so three mapped points give every other; kept for the last transform,
  // since a graphic adds all its quads in one local space.
  Vector3 ToWorld(const Transform& transform, float x, float y);
  // The item of `local` placed in view pixels; false when it would not show.
  bool Place(const Transform& transform, Rect local, Color color, DrawItem& item);

  const RenderView& view_;
  DrawList& out_;
  SortKey key_;
  std::optional<Rect> clip_;
  float alpha_;
  const Transform* basisOf_ = nullptr;
  Vector3 origin_, unitX_, unitY_;
};

// Base of the widgets that draw: a colour, a material, and whether touches stop at it. The colour drawn
// is colour × transition tint (state colours of selectables, toggle marks) × material tint, its alpha also
// multiplied by the canvas groups above.
class Graphic : public Component {
 public:
  Graphic() = default;
  // Copies the settings, not a running transition.
  Graphic(const Graphic& other);

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  // Null: the default material.
  Material* GetMaterial() const { return material_.Get(); }
  void SetMaterial(Material* material) { material_ = material; }

  RectTransform* GetRectTransform() const;
  // The nearest canvas above (or on) the object.
  Canvas* GetCanvas() const;
  // The root canvas above it, as the last canvas walk found it (looked up when not yet known): cheap
  // enough for per-frame size queries, a frame late after a move to another canvas.
  Canvas* RootCanvas() const;

  // Moves the transition tint to `target` over `duration` seconds (0: at once), keeping its alpha unless
  // `useAlpha`. A new fade replaces the running one.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color TransitionTint() const { return tint_; }
  // What is drawn, with the alpha of the groups above.
  Color DrawColor(float groupAlpha) const;

  virtual void Populate(UiDrawContext& context) const = 0;
  // Whether the screen point falls on it; the rect by default.
  virtual bool HitTest(Vector2 screen, const Camera* camera);
  // The size it would like in the layout along the axis; negative when it has none.
  virtual float PreferredSize(RectAxis /*axis*/) const { return -1; }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<Graphic>& type);

 protected:
  // Shrinks `rect` about its pivot to the proportions of a picture `width` by `height`.
  static Rect KeepAspect(Rect rect, Vector2 pivot, float width, float height);

 private:
  friend class CanvasSystem;
  void FadeTint(Color target, float duration, bool ignoreTimeScale);

  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Ref<Material> material_;
  Color tint_ = Color::White();
  Tween tintFade_;
  mutable Ref<Canvas> rootCanvas_;
};

}  // namespace engine
