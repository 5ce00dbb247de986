#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view of the world, looking along its transform's forward (+z), into the screen or a render texture.
// Screen points are pixels of the target from its lower-left corner; their z is the distance in front of
// the camera. Cameras draw in order of depth (lower first); each draws only objects whose layer is in its
// culling mask.
class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Nothing };

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view's height in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Vertical, in degrees (perspective only).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Width over height: the target's, unless set.
  float Aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  float NearClipPlane() const { return nearClip_; }
  void SetNearClipPlane(float distance) { nearClip_ = distance; }
  float FarClipPlane() const { return farClip_; }
  void SetFarClipPlane(float distance) { farClip_ = distance; }

  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }
  ClearFlags GetClearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
  // Bits of layers (Layers::Mask); all layers by default.
  int CullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return (cullingMask_ & Layers::Mask(layer)) != 0; }
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Null: the screen.
  RenderTexture* TargetTexture() const { return target_.Get(); }
  void SetTargetTexture(RenderTexture* target) { target_ = target; }
  // A full-screen pass: the camera's finished image (over what its target held) goes to the target through
  // this material. Null draws it straight.
  Material* PostMaterial() const { return postMaterial_.Get(); }
  void SetPostMaterial(Material* material) { postMaterial_ = material; }

  // The target's size in pixels.
  int PixelWidth() const;
  int PixelHeight() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // At the camera's own depth (distance 0).
  Vector3 ScreenToWorldPoint(Vector2 screen) const {
    return ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
  }
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // From the near plane, through the point.
  Ray ScreenPointToRay(Vector3 screen) const;
  Vector3 Forward() const;

  // Draws this camera now into its target (outside the frame's own rendering).
  void Render();

  // The enabled camera tagged "MainCamera" on an active object, else the first enabled one; null if none.
  static Camera* Main();
  // Every enabled camera on an active object, by depth, in the order they were enabled among equals.
  static std::vector<Camera*> AllCameras();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 HalfSizeAt(float distance) const;

  bool orthographic_ = true;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float aspect_ = 0;
  float nearClip_ = 0.3f;
  float farClip_ = 1000;
  Color background_{0.19f, 0.30f, 0.47f, 1};
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  int cullingMask_ = -1;
  float depth_ = 0;
  Ref<RenderTexture> target_;
  Ref<Material> postMaterial_;
};

}  // namespace engine
