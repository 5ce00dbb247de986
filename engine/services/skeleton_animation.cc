/*
 * Parses a skeleton file on demand, poses it and submits one textured quad for each visible part.
 * Data feeds the clip and time choice, Posed combines the three, and both WorldBounds and Submit
 * work from Posed, so the box and the picture follow the same pose. The cache behind Data is
 * written from const methods without a lock, so even the const calls must not run on several
 * threads at once.
 */
#include "engine/services/skeleton_animation.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/color32.h"
#include "engine/render/draw_list.h"

namespace engine {

namespace {

// Why the skeleton cannot be drawn from this atlas, or nothing when it can.
std::string AtlasProblem(const SkeletonData& data, const Texture2D& atlas) {
  // A region may touch the atlas edge: in an atlas 256 wide, x 200 with width 56 ends at 256 and
  // passes, while width 57 is reported.
  for (const SkeletonRegion& region : data.Regions())
    if (region.x + region.width > atlas.Width() || region.y + region.height > atlas.Height())
      return "region \"" + region.name + "\" lies outside the atlas";
  return {};
}

}  // namespace

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& t) {
  t.Inherit<Drawable>()
      .Field("color", &SkeletonAnimation::color_)
      .Field("bounds", &SkeletonAnimation::bounds_)
      .Field("skeleton", &SkeletonAnimation::skeleton_)
      .Field("atlas", &SkeletonAnimation::atlas_)
      .Field("animation", &SkeletonAnimation::animation_);
}

void SkeletonAnimation::SetSkeleton(TextAsset* file, Texture2D* atlas) {
  // Only the references change here; parsing and its error messages wait for the next Data call.
  // The clock and the chosen animation name carry over to the new skeleton.
  skeleton_ = file;
  atlas_ = atlas;
}

const SkeletonData* SkeletonAnimation::Data() const {
  const TextAsset* file = skeleton_.Get();
  const Texture2D* atlas = atlas_.Get();
  // The cache is keyed on the two object pointers, not on their contents, so changing the text
  // inside the same asset does not cause a new read.
  if (file == readFile_ && atlas == readAtlas_) return data_.get();
  // The keys are stored before anything can fail. A bad file therefore counts as read, and later
  // calls return null without parsing or logging again until a reference changes.
  readFile_ = file;
  readAtlas_ = atlas;
  data_.reset();
  if (!file) return nullptr;
  const std::string name = "skeleton " + file->Name() + ": ";
  if (!atlas) {
    Log::Error(name + "no atlas to draw from");
    return nullptr;
  }
  Result<SkeletonData> read = SkeletonData::Parse(file->Text());
  if (!read) {
    Log::Error(name + read.ErrorMessage());
    return nullptr;
  }
  if (const std::string problem = AtlasProblem(read.Value(), *atlas); !problem.empty()) {
    Log::Error(name + problem);
    return nullptr;
  }
  // Clips and regions handed out point into this object, so they must not be kept across a change
  // of skeleton or atlas.
  data_ = std::make_shared<const SkeletonData>(std::move(read).Value());
  return data_.get();
}

const Animator* SkeletonAnimation::Driver() const {
  const Animator* animator = GetGameObject()->GetComponent<Animator>();
  return animator && animator->Controller() ? animator : nullptr;
}

const SkeletonClip* SkeletonAnimation::CurrentAnimation() const {
  const SkeletonData* data = Data();
  if (!data) return nullptr;
  // With a driving animator, `animation_` is not consulted, not even as a fallback when the
  // state's name matches no clip.
  if (const Animator* animator = Driver())
    return data->FindAnimation(animator->GetCurrentAnimatorStateInfo().name);
  if (!animation_.empty()) return data->FindAnimation(animation_);
  return data->Animations().empty() ? nullptr : &data->Animations().front();
}

float SkeletonAnimation::CurrentTime() const {
  const SkeletonClip* clip = CurrentAnimation();
  if (!clip) return 0;
  // A normalized time of 0.25 on a 2 second clip gives 0.5 seconds. Neither branch wraps or
  // clamps: `clock_` keeps growing past the clip's duration, and Pose receives the time as it is.
  if (const Animator* animator = Driver())
    return animator->GetCurrentAnimatorStateInfo().normalizedTime * clip->duration;
  return clock_;
}

std::vector<PosedRegion> SkeletonAnimation::Posed() const {
  const SkeletonData* data = Data();
  if (!data) return {};
  std::vector<PosedRegion> posed = data->Pose(CurrentAnimation(), CurrentTime());
  // Scales that multiply down a long chain of bones can overflow: such a part is not drawn.
  std::erase_if(posed, [](const PosedRegion& part) {
    // One infinite or NaN coordinate makes the whole sum non-finite, so a single test covers all
    // six.
    return !std::isfinite(part.lowerLeft.x + part.lowerLeft.y + part.lowerRight.x + part.lowerRight.y +
                          part.upperLeft.x + part.upperLeft.y);
  });
  return posed;
}

void SkeletonAnimation::Update() {
  // The clock also runs while an animator drives the pose, so if that animator goes away, playback
  // continues from the accumulated time rather than from zero.
  clock_ += Time::DeltaTime();
}

engine::Bounds SkeletonAnimation::WorldBounds() const {
  const Transform* t = GetTransform();
  std::vector<Vector3> corners;
  for (const PosedRegion& part : Posed()) {
    // A part stores three corners of a parallelogram; the fourth follows from them. Corners (0,0),
    // (2,0) and (1,3) give (3,3).
    const Vector2 opposite = part.lowerRight + part.upperLeft - part.lowerLeft;
    for (const Vector2 corner : {part.lowerLeft, part.lowerRight, part.upperLeft, opposite})
      corners.push_back(t->TransformPoint(Vector3(corner)));
  }
  if (corners.empty()) {
    // Centre (0,1) and size (2,4) span (-1,-1) to (1,3). All four corners are transformed, because
    // under rotation any of them can become an extreme of the world box.
    const Vector2 half = bounds_.size * 0.5f, c = bounds_.center;
    for (const Vector2 corner :
         {c - half, c + half, Vector2{c.x - half.x, c.y + half.y}, Vector2{c.x + half.x, c.y - half.y}})
      corners.push_back(t->TransformPoint(Vector3(corner)));
  }
  return engine::Bounds::Around(corners);
}

void SkeletonAnimation::Submit(const RenderView& view, DrawList& out) const {
  const SkeletonData* data = Data();
  Texture2D* atlas = atlas_.Get();
  if (!data || !atlas || !view.camera) return;
  const Material* material = SharedMaterial();
  const Transform* t = GetTransform();
  const Camera& camera = *view.camera;
  const auto screen = [&](Vector2 p) {
    return camera.WorldToScreenPoint(t->TransformPoint(Vector3(p))).XY();
  };
  for (const PosedRegion& part : Posed()) {
    const SkeletonRegion& region = data->Regions()[part.region];
    DrawItem item;
    item.texture = atlas;
    // Region y counts down from the atlas top, while the source rectangle counts up from the
    // bottom. In an atlas 256 high, a region at y 10 with height 50 starts at 256 - 10 - 50 = 196.
    item.source = {static_cast<float>(region.x),
                   static_cast<float>(atlas->Height() - region.y - region.height),
                   static_cast<float>(region.width), static_cast<float>(region.height)};
    item.color = Modulate(color_, material->Tint());
    item.flash = material->Flash();
    item.key = Key();
    item.SetQuad(screen(part.lowerLeft), screen(part.lowerRight), screen(part.upperLeft));
    if (item.Extent().Overlaps(view.Area())) out.Add(std::move(item));
  }
}

}  // namespace engine
