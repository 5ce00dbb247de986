#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType {
  Simple,  // the sprite stretched over the rect
  Sliced,  // nine pieces cut by the sprite's border: corners keep their size, edges and centre stretch
  Filled,  // a part of the sprite by fill amount, method and origin
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or, without one, a solid rectangle of the colour) drawn over the rect. Sprite texels map to
// canvas units by the canvas scaler's reference pixels per unit over the sprite's own.
class UiImage : public Graphic {
 public:
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite);
  // A sprite drawn in place of the image's own while set (a selectable's state picture); not saved.
  Sprite* OverrideSprite() const { return overrideSprite_.Get(); }
  void SetOverrideSprite(Sprite* sprite) { overrideSprite_ = sprite; }
  // What is drawn: the override, else the image's own sprite.
  Sprite* ActiveSprite() const { return overrideSprite_ ? overrideSprite_.Get() : sprite_.Get(); }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  // Simple and filled images keep the sprite's proportions, shrinking about the pivot.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool fill) { fillCenter_ = fill; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float FillAmount() const { return fillAmount_; }
  // Kept within 0..1.
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // Where a fill starts, by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the
  // corner it turns about, 0 lower left, 1 upper left, 2 upper right, 3 lower right; Radial180 the edge it
  // turns about, 0 bottom, 1 left, 2 top, 3 right; Radial360 the direction it starts from, 0 down, 1 right,
  // 2 up, 3 left.
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  // Divides the sprite's border sizes in a sliced image.
  float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float multiplier) { pixelsPerUnitMultiplier_ = multiplier; }

  // The sprite's own size in canvas units (0 without a sprite).
  Vector2 NativeSize() const;
  // Sizes the rect to the sprite's native size, with the anchors together.
  void SetNativeSize();
  // Keeps the width and gives the rect the sprite's proportions; nothing without a sprite of some width.
  void FitHeightToSprite();

  void Populate(UiDrawContext& context) const override;
  float PreferredSize(RectAxis axis) const override;
  void OnEnable() override;

  static void Describe(TypeBuilder<UiImage>& type);

 private:
  // Before the first frame, the shown picture starts decoding (Renderer::DecodeAheadOfFirstFrame).
  void DecodeShownAhead() const;
  void PopulateSliced(UiDrawContext& context, const Transform& t, Rect rect, Color color, Color flash) const;
  void PopulateFilled(UiDrawContext& context, const Transform& t, Rect rect, Color color, Color flash) const;
  float TexelsToUnits() const;

  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  ImageType type_ = ImageType::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ImageType> {
  static constexpr engine::EnumName<engine::ImageType> kNames[] = {{engine::ImageType::Simple, "Simple"},
                                                                   {engine::ImageType::Sliced, "Sliced"},
                                                                   {engine::ImageType::Filled, "Filled"}};
};

template <>
struct engine::EnumNames<engine::FillMethod> {
  static constexpr engine::EnumName<engine::FillMethod> kNames[] = {
      {engine::FillMethod::Horizontal, "Horizontal"},
      {engine::FillMethod::Vertical, "Vertical"},
      {engine::FillMethod::Radial90, "Radial90"},
      {engine::FillMethod::Radial180, "Radial180"},
      {engine::FillMethod::Radial360, "Radial360"}};
};
