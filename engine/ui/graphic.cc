/*
 * Places and culls the quads that graphics draw, and holds the colour, tint fades and canvas
 * lookup that graphics share. AddQuad and Shows both go through Place, which maps a local rect to
 * view pixels using a basis kept per transform. DrawColor multiplies the colours into the one
 * drawn, while the cross-fades change only tint_, through a single tween that FadeTint replaces
 * and OnDestroy stops.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/color32.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"

namespace engine {

// A 200 by 100 picture in a 100 by 100 rect has ratio 2 against 1, so the height becomes 50 and,
// with pivot.y 0.5, y moves up by 25. Pivot 0 leaves y where it was. Sizes of zero or less return
// the rect unchanged, which also avoids dividing by zero.
Rect Graphic::KeepAspect(Rect rect, Vector2 pivot, float width, float height) {
  if (width <= 0 || height <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float ratio = width / height;
  if (ratio > rect.width / rect.height) {
    const float h = rect.width / ratio;
    rect.y += (rect.height - h) * pivot.y;
    rect.height = h;
  } else {
    const float w = rect.height * ratio;
    rect.x += (rect.width - w) * pivot.x;
    rect.width = w;
  }
  return rect;
}

Vector2 UiDrawContext::ToView(Vector3 world) const {
  return view_.camera ? view_.camera->WorldToScreenPoint(world).XY() : world.XY();
}

float UiDrawContext::PixelScale(const Transform& transform) const {
  return (ToView(transform.TransformPoint({1, 0, 0})) - ToView(transform.TransformPoint({0, 0, 0})))
      .Magnitude();
}

Vector3 UiDrawContext::ToWorld(const Transform& transform, float x, float y) {
  // Only a different transform refreshes the basis, so a transform must not move while one context
  // is drawing with it.
  if (basisOf_ != &transform) {
    basisOf_ = &transform;
    origin_ = transform.TransformPoint({0, 0, 0});
    unitX_ = transform.TransformPoint({1, 0, 0}) - origin_;
    unitY_ = transform.TransformPoint({0, 1, 0}) - origin_;
  }
  return origin_ + unitX_ * x + unitY_ * y;
}

bool UiDrawContext::Place(const Transform& transform, Rect local, Color color, DrawItem& item) {
  // Rejected before the corners are mapped, so fully transparent graphics cost next to nothing.
  if (local.Empty() || color.a <= 0) return false;
  item.SetQuad(ToView(ToWorld(transform, local.x, local.y)),
               ToView(ToWorld(transform, local.XMax(), local.y)),
               ToView(ToWorld(transform, local.x, local.YMax())));
  const Rect extent = item.Extent();
  return extent.Overlaps(view_.Area()) && (!clip_ || clip_->Overlaps(extent));
}

bool UiDrawContext::Shows(const Transform& transform, Rect local, Color color) {
  // The item is thrown away; sharing Place is what keeps this answer the same as AddQuad's.
  DrawItem item;
  return Place(transform, local, color, item);
}

void UiDrawContext::AddQuad(const Transform& transform, Rect local, Texture* texture, Rect source,
                            Color color, Color flash) {
  DrawItem item;
  if (!Place(transform, local, color, item)) return;
  item.texture = texture;
  item.source = source;
  item.color = color;
  item.flash = flash;
  item.key = key_;
  item.clip = clip_;
  out_.Add(std::move(item));
}

// tint_, tintFade_ and rootCanvas_ start at their defaults: the fade's callbacks point at the
// other graphic, and the copy may sit under another canvas.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_) {}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
  type.Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_)
      .Field("material", &Graphic::material_)
      .Operation<bool>("SetEnabled", &Graphic::SetEnabled)
      .Operation<float>("SetAlpha", &Graphic::SetAlpha)
      .Operation<bool>("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

void Graphic::Awake() {
  // Lets GetRectTransform, and with it HitTest, find a rect on the object.
  GetGameObject()->GetOrAddComponent<RectTransform>();
}

void Graphic::OnDestroy() {
  // The fade's callbacks hold this and would write tint_ after the graphic is gone.
  tintFade_.Kill();
}

RectTransform* Graphic::GetRectTransform() const {
  return GetGameObject() ? RectTransform::Of(*GetGameObject()) : nullptr;
}

Canvas* Graphic::GetCanvas() const {
  return GetGameObject() ? GetGameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

Canvas* Graphic::RootCanvas() const {
  if (Canvas* cached = rootCanvas_.Get()) return cached;
  Canvas* nearest = GetCanvas();
  // A null result is not remembered as an answer, so a graphic without a canvas looks again on
  // each call.
  rootCanvas_ = nearest ? nearest->RootCanvas() : nullptr;
  return rootCanvas_.Get();
}

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = Modulate(color_, tint_);
  if (const Material* m = material_.Get()) c = Modulate(c, m->Tint());
  // Alpha 0.8 with a tint of 0.5, an opaque material and a group at 0.5 draws at 0.2.
  c.a *= groupAlpha;
  return c;
}

void Graphic::FadeTint(Color target, float duration, bool ignoreTimeScale) {
  // Stops the old fade even when the change is immediate, or it would overwrite tint_ on its next
  // step. A new fade goes on from the tint reached so far.
  tintFade_.Kill();
  if (duration <= 0) {
    tint_ = target;
    return;
  }
  tintFade_ = Tweens::To([this] { return tint_; }, [this](Color c) { tint_ = c; }, target, duration)
                  .SetEase(Ease::Linear)
                  .SetUnscaledTime(ignoreTimeScale)
                  .SetTarget(Ref<Object>(this));
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Takes the alpha of this moment: an alpha fade still running is replaced and stops where it is.
  // CrossFadeAlpha does the same to a running colour fade.
  if (!useAlpha) target.a = tint_.a;
  FadeTint(target, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  FadeTint(tint_.WithAlpha(alpha), duration, ignoreTimeScale);
}

bool Graphic::HitTest(Vector2 screen, const Camera* camera) {
  RectTransform* rect = GetRectTransform();
  return rect && rect->ContainsScreenPoint(screen, camera);
}

}  // namespace engine
