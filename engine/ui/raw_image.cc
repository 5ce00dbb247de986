/*
 * Draws a part of a texture over the widget's rect, or a plain quad without one. uvRect_ scales
 * both the drawn source and the size reported to layout, so cropping shrinks the natural size too.
 * Setting a texture and enabling the image both lead to DecodeShownAhead().
 */
#include "engine/ui/raw_image.h"

#include "engine/core/transform.h"
#include "engine/render/renderer.h"

namespace engine {

void UvRect::Describe(RecordBuilder<UvRect>& r) {
  r.Field("x", &UvRect::x)
      .Field("y", &UvRect::y)
      .Field("width", &UvRect::width)
      .Field("height", &UvRect::height);
}

void RawImage::Describe(TypeBuilder<RawImage>& type) {
  type.Inherit<Graphic>()
      .Field("texture", &RawImage::texture_)
      .Field("uvRect", &RawImage::uvRect_)
      .Field("preserveAspect", &RawImage::preserveAspect_);
}

float RawImage::PreferredSize(RectAxis axis) const {
  const Texture* texture = texture_.Get();
  // Negative means no natural size; LayoutUtility then falls back on its other sources. With a
  // texture 200 wide and a uv width of 0.5 the answer is 100.
  if (!texture) return -1;
  return static_cast<float>(axis == RectAxis::Horizontal ? texture->Width() : texture->Height()) *
         (axis == RectAxis::Horizontal ? uvRect_.width : uvRect_.height);
}

void RawImage::SetTexture(Texture* texture) {
  texture_ = texture;
  // An inactive image leaves this to OnEnable().
  if (IsActiveAndEnabled()) DecodeShownAhead();
}

void RawImage::AdoptTexture(std::unique_ptr<Texture> texture) {
  if (!texture) return;
  // Taken before the move empties `texture`.
  Texture* shown = texture.get();
  ownedTextures_.push_back(std::move(texture));
  SetTexture(shown);
}

void RawImage::OnEnable() {
  Graphic::OnEnable();
  DecodeShownAhead();
}

void RawImage::DecodeShownAhead() const {
  Renderer::DecodeAheadOfFirstFrame(texture_.Get());
}

void RawImage::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!texture_ || !rect) return;
  // With both anchors at one point the parent's size drops out of Size(), so the size delta is the
  // size itself.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta({PreferredSize(RectAxis::Horizontal), PreferredSize(RectAxis::Vertical)});
}

void RawImage::Populate(UiDrawContext& context) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect) return;
  Texture* texture = texture_.Get();
  Rect source;
  if (texture) {
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // From fractions to texels. Without a texture the source stays empty and has no proportions to
    // keep, so the full rect is used.
    source = {uvRect_.x * w, uvRect_.y * h, uvRect_.width * w, uvRect_.height * h};
  }
  const Rect shown = preserveAspect_ && texture
                         ? KeepAspect(rect->GetRect(), rect->Pivot(), source.width, source.height)
                         : rect->GetRect();
  const Material* material = GetMaterial();
  context.AddQuad(*GetTransform(), shown, texture, source, DrawColor(context.Alpha()),
                  material ? material->Flash() : Color::Clear());
}

}  // namespace engine
