#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/image/image.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/home/mode_select_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/screen_shape.h"

namespace tapline::testing {

// What the screenshot tests of the menus read in a captured frame: the pixels a widget's rect shows and
// where the widget lies on screen.

// Bright pixels (labels, white icons) in the object's rect.
inline int Lit(const engine::Image& frame, engine::GameObject* object) {
  return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*object),
                                   [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; });
}

// Coloured, not grey, pixels (pictures, tinted marks) in the object's rect.
inline int Coloured(const engine::Image& frame, engine::GameObject* object) {
  return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*object), [](const uint8_t* p) {
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 40;
  });
}

inline engine::Rect ScreenRectOf(engine::GameObject* object) {
  return engine::testing::ScreenRect(*engine::RectTransform::Of(*object));
}

// The widget lies wholly inside `bounds`.
inline void ExpectWithin(engine::GameObject* object, const engine::Rect& bounds) {
  const engine::Rect rect = ScreenRectOf(object);
  EXPECT_GE(rect.x, bounds.x - 0.5f) << object->Name();
  EXPECT_GE(rect.y, bounds.y - 0.5f) << object->Name();
  EXPECT_LE(rect.x + rect.width, bounds.x + bounds.width + 0.5f) << object->Name();
  EXPECT_LE(rect.y + rect.height, bounds.y + bounds.height + 0.5f) << object->Name();
}

inline void ExpectOnScreen(engine::GameObject* object) {
  ExpectWithin(object, {0, 0, static_cast<float>(engine::Screen::Width()),
                        static_cast<float>(engine::Screen::Height())});
}

// The two widgets' rects share more than their edges.
inline bool Overlap(engine::GameObject* a, engine::GameObject* b) {
  const engine::Rect ra = ScreenRectOf(a);
  const engine::Rect rb = ScreenRectOf(b);
  return ra.x < rb.x + rb.width - 0.5f && rb.x < ra.x + ra.width - 0.5f && ra.y < rb.y + rb.height - 0.5f &&
         rb.y < ra.y + ra.height - 0.5f;
}

// The scene tests drawn at 9:16 and at 16:9 (`PortraitAndLandscape`), from no stored values, each capture
// written under `folder` named after the shape.
class ShapedSceneTest : public SceneSwitchTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  explicit ShapedSceneTest(std::string folder) : folder_(std::move(folder)) {
    engine::PlayerPrefs::DeleteAll();
    ModeSelectController::preSubscene.reset();
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
  }
  engine::Image Render(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, folder_, std::string(GetParam().name) + "_" + name);
  }

 private:
  std::string folder_;
};

inline auto PortraitAndLandscape() {
  return ::testing::Values(ScreenShape{"portrait", 360, 640}, ScreenShape{"landscape", 640, 360});
}

}  // namespace tapline::testing
