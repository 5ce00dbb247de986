/*
 * Holds a render target's size to the picture limits and tracks whether it counts as created; the
 * active target itself is kept by the current world's Renderer.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture(std::clamp(width, 1, Texture2D::kMaxSize), std::clamp(height, 1, Texture2D::kMaxSize)),
      depthBits_(depthBits) {}

bool RenderTexture::Create() {
  created_ = true;
  return true;
}

void RenderTexture::Release() {
  created_ = false;
  Touch();
}

// Clamped as in the constructor, so a width of 0 becomes 1; the created flag drops even for an
// unchanged size.
void RenderTexture::SetSize(int width, int height) {
  Texture::SetSize(std::clamp(width, 1, Texture2D::kMaxSize), std::clamp(height, 1, Texture2D::kMaxSize));
  created_ = false;
}

RenderTexture* RenderTexture::Active() {
  return World::Current().Service<Renderer>().ActiveTarget();
}

void RenderTexture::SetActive(RenderTexture* target) {
  World::Current().Service<Renderer>().SetActiveTarget(target);
}

}  // namespace engine
