/*
 * Renders frames for tests and measures where things appear in them. CaptureFrame returns the
 * image and also saves it as a PNG, while the other functions turn UI rectangles and sprites into
 * screen rectangles and count matching pixels inside them. Screen rectangles have y growing
 * upwards from the bottom, whereas image rows run down from the top, so PixelsIn flips the row
 * when it reads a pixel.
 */
#include "tests/support/frame_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/image/image_codec.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "tests/support/label_checks.h"

namespace engine::testing {

// The canvases are updated first so that the capture shows their current layout. Cut labels are
// reported as non-fatal failures, so the frame is still saved and returned.
Image CaptureFrame(World& world, const std::string& folder, const std::string& name) {
  Canvas::ForceUpdateCanvases();
  Image frame = world.Service<Renderer>().Capture();
  for (Scene* scene : {&world.ActiveScene(), &world.KeptScene()})
    for (Transform* root : scene->roots)
      if (root->GetGameObject()->ActiveInHierarchy())
        for (const std::string& cut : CutLabels(*root->GetGameObject())) ADD_FAILURE() << name << ": " << cut;
  if (auto png = EncodePng(frame)) {
    const auto path = std::filesystem::path(::testing::TempDir()) / folder;
    std::filesystem::create_directories(path);
    std::ofstream(path / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  }
  return frame;
}

Rect ScreenRect(RectTransform& rect) {
  auto corners = rect.GetWorldCorners();
  const Canvas* canvas = rect.GetGameObject()->GetComponentInParent<Canvas>();
  const Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  // Only a canvas drawn through a camera needs the projection; in the other cases the world
  // corners are used as pixel positions directly.
  if (root && root->GetRenderMode() == RenderMode::ScreenSpaceCamera && root->WorldCamera())
    for (Vector3& corner : corners) corner = root->WorldCamera()->WorldToScreenPoint(corner);
  return Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

Rect ScreenRect(const SpriteRenderer& sprite, const Camera& camera) {
  const Bounds box = sprite.WorldBounds();
  const Vector3 low = camera.WorldToScreenPoint(box.Min()), high = camera.WorldToScreenPoint(box.Max());
  return Rect::MinMax(low.x, low.y, high.x, high.y);
}

// Grows one rectangle around the sprites that are enabled and have an image: x ranges of 0 to 10
// and 5 to 20 give 0 to 20. The result is empty when there is no such sprite, which differs from
// an area of zero size.
std::optional<Rect> DrawnArea(GameObject& root, const Camera& camera) {
  std::optional<Rect> area;
  for (SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>()) {
    if (!sprite->IsActiveAndEnabled() || !sprite->GetSprite()) continue;
    const Rect drawn = ScreenRect(*sprite, camera);
    area = area ? Rect::MinMax(std::min(area->x, drawn.x), std::min(area->y, drawn.y),
                               std::max(area->XMax(), drawn.XMax()), std::max(area->YMax(), drawn.YMax()))
                : drawn;
  }
  return area;
}

// Touching the edge still counts as whole, so a sprite reaching exactly to x = width passes.
bool ShowsWhole(const SpriteRenderer& sprite, const Camera& camera, int width, int height) {
  const Rect shown = ScreenRect(sprite, camera);
  return shown.x >= 0 && shown.y >= 0 && shown.XMax() <= static_cast<float>(width) &&
         shown.YMax() <= static_cast<float>(height);
}

// Takes the world corners as pixels without the camera step of ScreenRect. For a canvas drawn
// through a camera, pass the result of ScreenRect to the overload below.
int PixelsIn(const Image& frame, RectTransform& rect, const std::function<bool(const uint8_t*)>& lit) {
  const auto corners = rect.GetWorldCorners();
  return PixelsIn(frame, Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y), lit);
}

int PixelsIn(const Image& frame, const Rect& area, const std::function<bool(const uint8_t*)>& lit) {
  // Edges are cut to whole pixels and both ends are included: an area from 2.7 to 5.2 covers
  // columns 2 to 5. Clamping keeps the reads inside the frame, and an area starting at x = 120 in
  // a frame 100 wide gives left 120 and right 99, so nothing is counted.
  const int left = std::max(0, static_cast<int>(area.x));
  const int bottom = std::max(0, static_cast<int>(area.y));
  const int right = std::min(frame.width - 1, static_cast<int>(area.XMax()));
  const int top = std::min(frame.height - 1, static_cast<int>(area.YMax()));
  int count = 0;
  // In a frame 100 high, y = 0 reads image row 99, the lowest one.
  for (int y = bottom; y <= top; ++y)
    for (int x = left; x <= right; ++x) count += lit(frame.At(x, frame.height - 1 - y)) ? 1 : 0;
  return count;
}

}  // namespace engine::testing
