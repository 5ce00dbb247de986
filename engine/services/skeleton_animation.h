#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/bounds.h"
#include "engine/render/drawable.h"
#include "engine/render/texture.h"
#include "engine/resources/text_asset.h"

namespace engine {

class Animator;

// The area a skeletal character covers, in its object's local space.
struct SkeletonBounds {
  Vector2 center;
  Vector2 size;
  bool operator==(const SkeletonBounds&) const = default;
  static void Describe(RecordBuilder<SkeletonBounds>& r) {
    r.Field("center", &SkeletonBounds::center).Field("size", &SkeletonBounds::size);
  }
};

// A skeletal character's body: the skeleton file's pictures, cut from the atlas, posed on its bones and
// drawn at the object's transform in the sorting order, times its colour (tint and alpha) and the
// material's tint. It follows the Animator on its object: the state playing there names the animation
// shown, at the state's share of its time. Without an animator it plays `animation` (empty: the file's
// first) on the game clock. A file that cannot be read is logged once and nothing is drawn.
class SkeletonAnimation : public Drawable {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  void SetSkeleton(TextAsset* file, Texture2D* atlas);
  // The skeleton read from the file; null while there is none or it is bad.
  const SkeletonData* Data() const;

  // The set area, for a component without a skeleton.
  const SkeletonBounds& Bounds() const { return bounds_; }
  void SetBounds(SkeletonBounds bounds) { bounds_ = bounds; }
  // The world box around the drawn pose; the set area through the transform while nothing is posed.
  engine::Bounds WorldBounds() const;

  // The animation posed now and how far into it; none without a skeleton or when the animator's state
  // has no animation of its name (the bones' own pose shows then).
  const SkeletonClip* CurrentAnimation() const;
  float CurrentTime() const;

  void Update() override;
  void Submit(const RenderView& view, DrawList& out) const override;

  static void Describe(TypeBuilder<SkeletonAnimation>& t);

 private:
  // The animator on the object, when it has a controller to follow.
  const Animator* Driver() const;
  std::vector<PosedRegion> Posed() const;

  Color color_ = Color::White();
  SkeletonBounds bounds_;
  Ref<TextAsset> skeleton_;
  Ref<Texture2D> atlas_;
  std::string animation_;
  float clock_ = 0;  // seconds on the game clock, for playing without an animator

  // What `skeleton_` and `atlas_` held when the file was last read, so a change is read again.
  mutable const TextAsset* readFile_ = nullptr;
  mutable const Texture2D* readAtlas_ = nullptr;
  mutable std::shared_ptr<const SkeletonData> data_;
};

}  // namespace engine
