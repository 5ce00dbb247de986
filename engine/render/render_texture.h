#pragma once

#include "engine/render/texture.h"

namespace engine {

// A texture the renderer draws into: a camera's target, or the target of Renderer::Clear and
// Texture2D::ReadPixels while it is active. Its content lives on the render device only; it is made on
// first use (or Create) and dropped by Release or a change of size.
class RenderTexture : public Texture {
 public:
  // `depthBits` is 0, 16 or 24; sprites need none, it is kept for the code that asks.
  RenderTexture(int width, int height, int depthBits = 24);

  int DepthBits() const { return depthBits_; }
  bool IsCreated() const { return created_; }
  bool Create();
  void Release();
  // Content is lost.
  void SetSize(int width, int height);

  // The target of Renderer::Clear and Texture2D::ReadPixels; null is the screen.
  static RenderTexture* Active();
  static void SetActive(RenderTexture* target);

 private:
  friend class RenderDevice;
  int depthBits_;
  bool created_ = false;
};

}  // namespace engine
