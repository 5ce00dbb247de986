/*
 * Builds one overlay canvas with several toolkit widgets and a world sprite that can be scratched
 * away, then renders a single frame and checks chosen pixels. The fixture fixes the screen, safe
 * area, input and device before the scene is built, and owns the textures and sprites the widgets
 * point to. The test assembles everything first, runs a frame so the components start, makes one
 * mouse stroke, and captures. Canvas units come out at half a pixel each, measured from the centre
 * of the safe rectangle at pixel (270, 480).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/animation/check_box_animation.h"
#include "game/ui/counters/number_sprite.h"
#include "game/ui/layout/canvas_helper.h"
#include "game/ui/layout/erase_texture.h"
#include "game/ui/layout/game_version_info.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::Color32;

constexpr int kWidth = 540, kHeight = 960;            // 9:16
// With y counted from the bottom, the rectangle covers rows 48 up to 912, leaving 48 rows free at
// each end.
constexpr engine::ScreenRect kSafe{0, 48, 540, 864};  // a notch on top, a home bar below
constexpr Color32 kClear{40, 40, 40, 255};
constexpr Color32 kMarker{255, 0, 255, 255};
constexpr Color32 kScratch{255, 220, 0, 255};
constexpr Color32 kOn{0, 200, 0, 255}, kOff{200, 0, 0, 255};

// Neighbouring digits differ by 25 in red and green, far beyond the tolerance of Near, so a pixel
// identifies its digit: 7 gives (175, 80, 128). The largest product is 9 × 25 = 225, which fits a
// byte.
Color32 DigitColor(int d) {
  return {static_cast<uint8_t>(d * 25), static_cast<uint8_t>(255 - d * 25), 128, 255};
}

// One toolkit canvas on a notched phone, rendered offscreen and written to the test's temporary folder.
class ToolkitScreenshotTest : public engine::testing::WorldTest {
 protected:
  // Shared state is cleared before it is set, so nothing left by an earlier test in the same
  // process reaches this one.
  ToolkitScreenshotTest() {
    CanvasHelper::ResetShared();
    engine::Screen::Reset();
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::Screen::SetSafeArea(kSafe);
    engine::Input::Reset();
    auto device = std::make_shared<engine::FakeDevice>();
    device->platform = engine::RuntimePlatform::Android;
    engine::Services::SetDevice(device);
    world_->Service<engine::Renderer>();
  }
  ~ToolkitScreenshotTest() override {
    // The world goes first, while the services, input and screen its objects may use are still in
    // place. The textures and sprites are members, so they outlive it too.
    world_.reset();
    CanvasHelper::ResetShared();
    engine::Services::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
  }

  // Returns a borrowed pointer. The fixture keeps the sprite and its texture until the test ends,
  // and growing the vectors moves the owning pointers but not the objects.
  engine::Sprite* Solid(Color32 color, int width = 4, int height = 4) {
    textures_.push_back(std::make_unique<engine::Texture2D>(width, height));
    engine::Texture2D* texture = textures_.back().get();
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(width * height), color));
    texture->Apply();
    sprites_.push_back(engine::Sprite::Create(texture));
    return sprites_.back().get();
  }
  engine::RectTransform* Widget(const char* name, engine::Transform* parent, engine::Vector2 at,
                                engine::Vector2 size) {
    auto* rect = engine::CreateUiObject(name, parent)->GetComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return rect;
  }
  engine::UiImage* Image(const char* name, engine::Transform* parent, engine::Vector2 at,
                         engine::Vector2 size, engine::Sprite* sprite) {
    auto* image = Widget(name, parent, at, size)->GetGameObject()->AddComponent<engine::UiImage>();
    image->SetSprite(sprite);
    return image;
  }
  // A look with a single frame and no automatic play stays a still square, so the captured colour
  // does not depend on timing.
  ImageAnimate* Look(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Sprite* frame) {
    ImageAnimate* look =
        Image(name, parent, at, {160, 160}, frame)->GetGameObject()->AddComponent<ImageAnimate>();
    look->spriteList = {frame};
    look->autoPlay = false;
    return look;
  }

  // Callers count y from the bottom, while image rows run from the top: y = 0 reads row 959 of a
  // 960-row frame.
  static Color32 Pixel(const engine::Image& frame, int x, int y) {
    const uint8_t* p = frame.At(x, frame.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
  }
  // Alpha is left out of the comparison. The byte channels are promoted to int before subtracting,
  // so a negative difference does not wrap.
  static bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  }

  // Declared before the sprites, so the sprites, made from these textures, are destroyed first.
  std::vector<std::unique_ptr<engine::Texture2D>> textures_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

TEST_F(ToolkitScreenshotTest, ACanvasOnANotchedPhone) {
  auto* eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(engine::Color(kClear.r / 255.0f, kClear.g / 255.0f, kClear.b / 255.0f, 1));

  // The scratch sprite: 100 × 100 pixels, one unit, at world (0, -1.5): screen (270, 336), 96 pixels wide.
  auto* scratch = engine::GameObject::Create("scratch");
  scratch->GetTransform()->SetPosition({0, -1.5f, 0});
  scratch->AddComponent<engine::SpriteRenderer>()->SetSprite(Solid(kScratch, 100, 100));
  scratch->AddComponent<engine::BoxCollider2D>();
  auto* erase = scratch->AddComponent<EraseTexture>();
  erase->brushRadius = 30;

  engine::Canvas* canvas = engine::Canvas::CreateOverlay("Toolkit");
  engine::Transform* top = canvas->GetTransform();
  auto* safe = engine::CreateUiObject("SafeArea", top)->GetComponent<engine::RectTransform>();
  // Anchors at opposite corners with a zero size delta make the child fill its parent until the
  // helper narrows it to the safe area.
  safe->SetAnchorMin({0, 0});
  safe->SetAnchorMax({1, 1});
  safe->SetSizeDelta({0, 0});
  canvas->GetGameObject()->AddComponent<CanvasHelper>();
  engine::Transform* area = safe->GetTransform();
  for (engine::Vector2 corner : {engine::Vector2{0, 0}, engine::Vector2{1, 1}}) {
    engine::RectTransform* marker = Image("Marker", area, {0, 0}, {20, 20}, Solid(kMarker))
                                        ->GetGameObject()
                                        ->GetComponent<engine::RectTransform>();
    // Using the corner as both anchors and the pivot puts the marker wholly inside its parent. Its
    // 20 units are 10 pixels, so the lower one covers x 0 to 10 and y 48 to 58.
    marker->SetAnchorMin(corner);
    marker->SetAnchorMax(corner);
    marker->SetPivot(corner);
    marker->SetAnchoredPosition({0, 0});
  }

  auto* number = engine::CreateUiObject("Score", area)->AddComponent<NumberSprite>();
  // The position in the list is the digit it stands for, so the sprites go in from 0 to 9, before
  // the number is set.
  for (int d = 0; d < 10; ++d) number->numberSprites.emplace_back(Solid(DigitColor(d)));
  for (int i = 0; i < 3; ++i)
    number->numberImages.emplace_back(Image("Digit", area, {-150.0f + 150 * i, 500}, {120, 160}, nullptr));
  number->SetNumber(785);

  for (bool state : {true, false}) {
    auto* box = engine::CreateUiObject("CheckBox", area)->AddComponent<CheckBoxAnimation>();
    const float x = state ? -150 : 150;
    // Both looks of a box share one spot, so one pixel there tells which is on show.
    box->enable = Look("On", area, {x, 200}, Solid(kOn));
    box->disable = Look("Off", area, {x, 200}, Solid(kOff));
    box->Init(state);
  }

  engine::RectTransform* label = Widget("Version", area, {0, -700}, {800, 100});
  auto* text = label->GetGameObject()->AddComponent<engine::UiText>();
  text->SetFontSize(64);
  text->SetColor(engine::Color::White());
  label->GetGameObject()->AddComponent<GameVersionInfo>()->gameVersionText = text;

  Step();  // start pass: the safe area is fitted, the scratch texture copied, the version set
  engine::InputState& input = engine::Input::State();
  const engine::Vector3 centre = camera->WorldToScreenPoint({0, -1.5f, 0});
  input.PushMouseMove({centre.x, centre.y});
  input.PushMouseButtonDown(0);
  // The button is down for this frame and let go before the next, which keeps the stroke to a
  // single dab at the sprite's centre.
  Step();  // one stroke
  input.PushMouseButtonUp(0);
  Step();
  engine::Canvas::ForceUpdateCanvases();
  const engine::Image frame = world_->Service<engine::Renderer>().Capture();
  // The picture is written before the checks, so it is there to look at when one of them fails.
  if (auto png = engine::EncodePng(frame)) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "toolkit";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "toolkit_canvas.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
  }
  ASSERT_EQ(frame.width, kWidth);
  ASSERT_EQ(frame.height, kHeight);

  EXPECT_EQ(text->Text(), "version 5.9.1");
  // The label's centre is 700 units below the area's, at row 480 - 350 = 130. White text has red
  // 255 against 40 for the background, and the scanned rows stop well below the yellow sprite,
  // which starts at row 288.
  int ink = 0;
  for (int y = 110; y < 150; ++y)
    for (int x = 100; x < 440; ++x) ink += Pixel(frame, x, y).r > 200 ? 1 : 0;
  EXPECT_GT(ink, 50) << "the version label is drawn";

  // The safe-area child keeps inside the safe rectangle: its corner markers touch its edges, never the notch.
  EXPECT_TRUE(Near(Pixel(frame, 4, 52), kMarker));
  EXPECT_TRUE(Near(Pixel(frame, 4, 44), kClear)) << "below the safe rectangle";
  EXPECT_TRUE(Near(Pixel(frame, 535, 908), kMarker));
  EXPECT_TRUE(Near(Pixel(frame, 535, 916), kClear)) << "in the notch";

  const int digits[] = {7, 8, 5};
  // Digit centres are 150 units apart, so 75 pixels: x = 195, 270 and 345, at row 480 + 250 = 730.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Near(Pixel(frame, 195 + 75 * i, 730), DigitColor(digits[i]))) << "digit " << i;
  EXPECT_TRUE(Near(Pixel(frame, 195, 580), kOn));
  EXPECT_TRUE(Near(Pixel(frame, 345, 580), kOff));

  // A full circle of radius 30 covers about 2827 texture pixels, so 2500 leaves room for a rough
  // edge.
  EXPECT_GT(erase->ErasedPixelCount(), 2500);
  EXPECT_TRUE(Near(Pixel(frame, 270, 336), kClear)) << "the background shows through the stroke";
  // The sprite shows 100 texture pixels across 96 screen pixels, so the brush reaches about 29
  // pixels from the centre; 40 is outside it but within the sprite's half width of 48.
  EXPECT_TRUE(Near(Pixel(frame, 270 + 40, 336), kScratch)) << "the sprite outside the stroke";
  EXPECT_TRUE(Near(Pixel(frame, 270, 336 + 40), kScratch));
}

}  // namespace
}  // namespace tapline
