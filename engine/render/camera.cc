/*
 * Converts between a target's pixels and world space, and keeps track of a World's enabled
 * cameras. The point conversions share HalfSizeAt for the size of the view, and the ray is built
 * on ScreenToWorldPoint. OnEnable and OnDisable feed a service of the current World, which Main
 * and AllCameras read. A camera without a transform acts as if it stood unrotated at the origin.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// The enabled cameras of a World, kept as they enable and disable: the renderer and every screen-to-world
// conversion ask for them each frame, and a walk over the scene would cost a type test per component.
class EnabledCameras : public WorldService {
 public:
  explicit EnabledCameras(World&) {}

  void Add(Camera* camera) {
    const Ref<Camera> ref(camera);
    // A camera added twice keeps its first place; one disabled and enabled again goes to the end.
    if (std::find(cameras_.begin(), cameras_.end(), ref) == cameras_.end()) cameras_.push_back(ref);
  }
  void Remove(Camera* camera) {
    const Ref<Camera> ref(camera);
    // Also sweeps out references whose camera is gone.
    std::erase_if(cameras_, [&](const Ref<Camera>& c) { return c == ref || !c; });
  }
  // Live cameras whose component is enabled, in the order they were enabled.
  std::vector<Camera*> Live() const {
    std::vector<Camera*> live;
    for (const Ref<Camera>& ref : cameras_)
      if (Camera* c = ref.Get(); c && c->Enabled()) live.push_back(c);
    return live;
  }

 private:
  std::vector<Ref<Camera>> cameras_;
};

}  // namespace

int Camera::PixelWidth() const {
  const RenderTexture* t = target_.Get();
  return t ? t->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
  const RenderTexture* t = target_.Get();
  return t ? t->Height() : Screen::Height();
}

float Camera::Aspect() const {
  if (aspect_ > 0) return aspect_;
  const int h = PixelHeight();
  // The cast avoids an integer division, which would make 1920 by 1080 an aspect of 1 instead of
  // about 1.78.
  return h > 0 ? static_cast<float>(PixelWidth()) / h : 1.0f;
}

Vector3 Camera::Forward() const {
  const Transform* t = GetTransform();
  return t ? t->Rotation() * Vector3(0, 0, 1) : Vector3(0, 0, 1);
}

// Half the view's extent in world units at `distance` in front of the camera.
Vector2 Camera::HalfSizeAt(float distance) const {
  // Dividing by 360 halves the angle and turns it into radians at once: 60 degrees at distance 10
  // gives 10 * tan(30°), about 5.77. An orthographic view is the same size at every distance.
  const float halfHeight = orthographic_
                               ? orthographicSize_
                               : distance * std::tan(fieldOfView_ * std::numbers::pi_v<float> / 360.0f);
  return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Transform* t = GetTransform();
  const Vector2 half = HalfSizeAt(screen.z);
  // Pixels become -1 to 1 across the target: x = 600 of 800 gives 0.5.
  const float nx = screen.x / PixelWidth() * 2 - 1, ny = screen.y / PixelHeight() * 2 - 1;
  const Vector3 view(nx * half.x, ny * half.y, screen.z);
  return t ? t->Position() + t->Rotation() * view : view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform* t = GetTransform();
  const Vector3 view = t ? t->Rotation().Inverse() * (world - t->Position()) : world;
  const Vector2 half = HalfSizeAt(view.z);
  // In perspective the view shrinks to nothing at the camera's own depth, so no pixel can be
  // worked out there; only the depth is returned.
  if (half.x == 0 || half.y == 0) return {0, 0, view.z};
  return {(view.x / half.x + 1) * 0.5f * PixelWidth(), (view.y / half.y + 1) * 0.5f * PixelHeight(), view.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Vector3 origin = ScreenToWorldPoint(Vector3(screen.x, screen.y, nearClip_));
  if (orthographic_) return {origin, Forward()};
  const Transform* t = GetTransform();
  // The line from the camera through the point on the near plane; with a near distance of 0 it has
  // no length, and Forward() stands in.
  Vector3 direction = origin - (t ? t->Position() : Vector3());
  const float length = direction.Magnitude();
  return {origin, length > 0 ? direction / length : Forward()};
}

void Camera::Render() {
  World::Current().Service<Renderer>().RenderCamera(*this);
}

void Camera::OnEnable() {
  World::Current().Service<EnabledCameras>().Add(this);
}

void Camera::OnDisable() {
  World::Current().Service<EnabledCameras>().Remove(this);
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> cameras = World::Current().Service<EnabledCameras>().Live();
  // Stable, so equal depths keep the order of enabling: A, B and C at depths 1, 0 and 1 come out
  // as B, A, C.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  return cameras;
}

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : World::Current().Service<EnabledCameras>().Live()) {
    // The walk follows the order of enabling, not depth, so the earliest enabled of several tagged
    // cameras wins.
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
