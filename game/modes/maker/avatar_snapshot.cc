/*
 * Renders one object's sprites into a caller's render target, reads the pixels back as a texture,
 * and moves such pictures to and from PNG files. CaptureToFile makes the folder, runs Capture and
 * hands the result to SavePng; Capture takes its framing from GetSpriteBounds. The camera and the
 * render target are borrowed, and a guard object puts the camera's settings back on success and
 * failure alike. Failures travel as error results, except in LoadSprite, which returns null.
 */
#include "game/modes/maker/avatar_snapshot.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace tapline {
namespace {

// Widens the box axis by axis, so points can come in any order; lo and hi must already hold a real
// point.
void Grow(engine::Vector3& lo, engine::Vector3& hi, engine::Vector3 p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

// Puts the camera back however the capture ends.
class CameraRestore {
 public:
  // Reads the settings as it is built, so it must exist before the first change to the camera. It
  // holds plain references: the camera and the target have to outlive it.
  explicit CameraRestore(engine::Camera& camera, engine::RenderTexture& target)
      : camera_(camera),
        target_(target),
        oldTarget_(camera.TargetTexture()),
        position_(camera.GetTransform()->Position()),
        orthographic_(camera.Orthographic()),
        size_(camera.OrthographicSize()) {}
  ~CameraRestore() {
    camera_.SetTargetTexture(oldTarget_.Get());
    camera_.GetTransform()->SetPosition(position_);
    camera_.SetOrthographic(orthographic_);
    camera_.SetOrthographicSize(size_);
    // Deactivated before the release below. Both happen as Capture returns, so the pixels must
    // have been read back by then.
    engine::RenderTexture::SetActive(nullptr);
    target_.Release();
  }
  CameraRestore(const CameraRestore&) = delete;
  CameraRestore& operator=(const CameraRestore&) = delete;

 private:
  engine::Camera& camera_;
  engine::RenderTexture& target_;
  engine::Ref<engine::RenderTexture> oldTarget_;
  engine::Vector3 position_;
  bool orthographic_;
  float size_;
};

}  // namespace

engine::Bounds AvatarSnapshot::GetSpriteBounds(const engine::GameObject* target) {
  if (!target) return {};
  const engine::Vector3 origin = target->GetTransform()->Position();
  // Starting from the object's own position keeps that point inside the box and leaves a
  // zero-sized box when nothing is drawn. With the position at (0, 0) and one sprite from (1, 0)
  // to (3, 2), the box runs from (0, 0) to (3, 2): centre (1.5, 1), half sides 1.5 and 1.
  engine::Vector3 lo = origin, hi = origin;
  for (const engine::SpriteRenderer* renderer :
       target->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
    if (!renderer->IsActiveAndEnabled() || !renderer->GetSprite()) continue;
    const engine::Bounds box = renderer->WorldBounds();
    Grow(lo, hi, box.Min());
    Grow(lo, hi, box.Max());
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

engine::Result<std::unique_ptr<engine::Texture2D>> AvatarSnapshot::Capture(
    engine::GameObject* target, engine::Camera& camera, engine::RenderTexture& renderTexture) {
  if (!target) return engine::Error{"no object to capture"};
  CameraRestore restore(camera, renderTexture);
  camera.SetTargetTexture(&renderTexture);
  const engine::Bounds box = GetSpriteBounds(target);
  const float size = std::max(box.extents.x, box.extents.y);
  // Written as a negated >= so that a NaN size fails here too.
  if (!(size >= kMinOrthographicSize))
    return engine::Error{"\"" + target->Name() + "\" shows no sprite to capture"};
  camera.GetTransform()->SetPosition({box.center.x, box.center.y, box.center.z - 10});
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(size);
  // Clear and ReadPixels name no target and work on the active one, so this has to come before
  // both.
  engine::RenderTexture::SetActive(&renderTexture);
  engine::Renderer& renderer = engine::World::Current().Service<engine::Renderer>();
  renderer.Clear({0, 0, 0, 0});
  camera.Render();
  const int width = renderTexture.Width(), height = renderTexture.Height();
  auto picture = std::make_unique<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, 1);
  picture->ReadPixels({0, 0, static_cast<float>(width), static_cast<float>(height)}, 0, 0);
  picture->Apply();
  return picture;
}

engine::Result<std::unique_ptr<engine::Texture2D>> AvatarSnapshot::CaptureToFile(
    engine::GameObject* target, engine::Camera& camera, engine::RenderTexture& renderTexture,
    const std::filesystem::path& path) {
  // A bare file name has no parent folder, so none is made for it. The folder comes before the
  // capture, so a failure here costs no rendering.
  if (const std::filesystem::path folder = path.parent_path();
      !folder.empty() && !engine::Files::DirectoryExists(folder))
    if (const engine::Status made = engine::Files::CreateDirectories(folder, engine::DataFolder::Path());
        !made.Ok())
      return engine::Error{made.ErrorMessage()};
  engine::Result<std::unique_ptr<engine::Texture2D>> picture = Capture(target, camera, renderTexture);
  if (!picture) return engine::Error{picture.ErrorMessage()};
  if (const engine::Status saved = SavePng(*picture.Value(), path); !saved.Ok())
    return engine::Error{saved.ErrorMessage()};
  engine::Log::Info("Avatar saved at: " + path.string());
  return picture;
}

engine::Status AvatarSnapshot::SavePng(const engine::Texture2D& texture, const std::filesystem::path& path) {
  const engine::Result<std::vector<uint8_t>> png = engine::EncodePng(texture.Pixels());
  if (!png) return engine::Error{png.ErrorMessage()};
  return engine::Files::WriteAllBytes(path, png.Value(), engine::DataFolder::Path());
}

std::unique_ptr<engine::Sprite> AvatarSnapshot::LoadSprite(const std::filesystem::path& path) {
  const engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) {
    engine::Log::Error(bytes.ErrorMessage());
    return nullptr;
  }
  // An empty file gives null without a log line, unlike a failed read or decode.
  if (bytes.Value().empty()) return nullptr;
  auto texture = std::make_unique<engine::Texture2D>(2, 2);
  if (const engine::Status loaded = texture->LoadImage(bytes.Value()); !loaded.Ok()) {
    engine::Log::Error(path.string() + ": " + loaded.ErrorMessage());
    return nullptr;
  }
  return engine::Sprite::Owning(std::move(texture));
}

std::unique_ptr<engine::Texture2D> AvatarSnapshot::Darkened(const engine::Texture2D& picture) {
  auto copy = std::make_unique<engine::Texture2D>(picture.Width(), picture.Height(),
                                                  engine::TextureFormat::RGBA32, 1);
  // The pixels are edited in a separate vector, so the source picture keeps its colours. Half
  // rounds ties to even: 255 gives 127 + 1 = 128, while 253 gives 126.
  std::vector<engine::Color32> pixels = picture.GetPixels32();
  for (engine::Color32& pixel : pixels) {
    pixel.r = Half(pixel.r);
    pixel.g = Half(pixel.g);
    pixel.b = Half(pixel.b);
  }
  copy->SetPixels32(pixels);
  copy->Apply();
  return copy;
}

}  // namespace tapline
