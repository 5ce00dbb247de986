#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/result.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace tapline {

// Pictures of a made character: its sprites framed by a camera, rendered once into a render target and
// read back; PNG files written and loaded back as sprites.
class AvatarSnapshot {
 public:
  // Below this the target shows no sprite: the capture fails rather than frame an empty box.
  static constexpr float kMinOrthographicSize = 0.01f;

  // The camera frames the target's sprites from 10 units in front, orthographic, the larger half side
  // of their box as its size; its target, position, projection and size are restored on every path.
  static engine::Result<std::unique_ptr<engine::Texture2D>> Capture(engine::GameObject* target,
                                                                    engine::Camera& camera,
                                                                    engine::RenderTexture& renderTexture);
  // A box around the target's position and the bounds of its active sprite renderers and its children's.
  static engine::Bounds GetSpriteBounds(const engine::GameObject* target);
  // Capture, then the picture as a PNG at `path` (its folder made when missing).
  static engine::Result<std::unique_ptr<engine::Texture2D>> CaptureToFile(
      engine::GameObject* target, engine::Camera& camera, engine::RenderTexture& renderTexture,
      const std::filesystem::path& path);
  static engine::Status SavePng(const engine::Texture2D& texture, const std::filesystem::path& path);
  // The picture at `path` as a sprite pivoted at its centre, or null (a read failure is logged).
  static std::unique_ptr<engine::Sprite> LoadSprite(const std::filesystem::path& path);
  // A copy with red, green and blue halved (ties to even) and alpha kept, RGBA, no mipmaps.
  static std::unique_ptr<engine::Texture2D> Darkened(const engine::Texture2D& picture);
  static uint8_t Half(uint8_t channel) { return static_cast<uint8_t>((channel >> 1) + ((channel & 3) == 3)); }
};

}  // namespace tapline
