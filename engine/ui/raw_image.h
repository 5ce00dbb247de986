#pragma once

#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

// The part of a texture a RawImage shows, as fractions of it from its lower left.
struct UvRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const UvRect&) const = default;
  static void Describe(RecordBuilder<UvRect>& r);
};

// A texture (a render target, a downloaded picture, a video frame) drawn over the rect; without one, a
// solid rectangle of the colour.
class RawImage : public Graphic {
 public:
  RawImage() = default;
  // A copy shows the same texture but owns none of the original's.
  RawImage(const RawImage& other)
      : Graphic(other),
        texture_(other.texture_),
        uvRect_(other.uvRect_),
        preserveAspect_(other.preserveAspect_) {}

  Texture* GetTexture() const { return texture_.Get(); }
  void SetTexture(Texture* texture);
  // Shows a texture made at run time (a downloaded picture) and keeps it, with any adopted before, until
  // this image is destroyed: a texture replaced here may still be shown by another widget.
  void AdoptTexture(std::unique_ptr<Texture> texture);
  const UvRect& GetUvRect() const { return uvRect_; }
  void SetUvRect(UvRect uv) { uvRect_ = uv; }
  // Drawn at the shown part's proportions, as large as the rect allows, about the pivot.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

  // The texture's size in canvas units; the anchors come together.
  void SetNativeSize();

  void Populate(UiDrawContext& context) const override;
  float PreferredSize(RectAxis axis) const override;
  void OnEnable() override;

  static void Describe(TypeBuilder<RawImage>& type);

 private:
  // Before the first frame, the shown picture starts decoding (Renderer::DecodeAheadOfFirstFrame).
  void DecodeShownAhead() const;
  Ref<Texture> texture_;
  UvRect uvRect_;
  bool preserveAspect_ = false;
  std::vector<std::unique_ptr<Texture>> ownedTextures_;
};

}  // namespace engine
