// The stage as the stage camera draws it, through the offscreen renderer: a camera zoom event, a focus on
// the opponent and a coloured lyric line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/image/image.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/events/note_event_item.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// Pixels of one colour in a frame: how many, their mean column and row from the frame's centre, and the
// right-most column.
struct Blob {
  int count = 0;
  float dx = 0;
  float dy = 0;
  int maxX = -1;
};

class StageScreenshotTest : public GameplayTest {
 protected:
  static constexpr int kStageLayer = 8;

  StageScreenshotTest() {
    engine::Screen::SetResolution(270, 480);
    // The game content's stage layer, which the plain gameplay scene does not register.
    engine::Layers::Define(kStageLayer, "Map");
    scene_.mapCamera->SetCullingMask(engine::Layers::Mask(kStageLayer));
    scene_.mapCamera->SetEnabled(true);
    const float size = scene_.mapCamera->OrthographicSize();
    controller_->baseMapCameraSize = controller_->mapCameraSize = size;
    for (int i = 0; i < 200 * 200; ++i) texture_.SetPixel(i % 200, i / 200, engine::Color(1, 0, 0, 1));
    texture_.Apply();
  }

  // A red 2 x 2 unit sprite on the stage's layer at (x, y).
  engine::SpriteRenderer* RedSquare(const std::string& name, engine::Transform* parent, float x, float y) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition({x, y, 0});
    object->SetLayer(kStageLayer);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite_.get());
    return renderer;
  }
  engine::Image Capture() {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return world_->Service<engine::Renderer>().Capture();
  }
  static bool IsRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
  static Blob RedBlob(const engine::Image& frame) {
    Blob blob;
    double sx = 0, sy = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (IsRed(frame.At(x, y))) {
          ++blob.count;
          sx += x;
          sy += y;
          blob.maxX = std::max(blob.maxX, x);
        }
    if (blob.count > 0) {
      blob.dx = static_cast<float>(sx / blob.count) - frame.width / 2.0f;
      blob.dy = static_cast<float>(sy / blob.count) - frame.height / 2.0f;
    }
    return blob;
  }

  engine::Texture2D texture_{200, 200};
  std::unique_ptr<engine::Sprite> sprite_ = engine::Sprite::Create(&texture_);
};

// The zoom keeps the view's lower edge on the stage's floor, where the characters stand: a prop low on the
// stage is drawn twice as large, twice as far from the centre line and from the frame's lower edge.
TEST_F(StageScreenshotTest, SetCamZoomWithFactorTwoDrawsTheStageTwiceAsLargeAboutTheFloorEdge) {
  RedSquare("Prop", map_->GetTransform(), 0.5f, -4)->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
  const Blob before = RedBlob(Capture());
  ASSERT_GT(before.count, 0);
  NoteEventItem item;
  item.triggerType = NoteTriggerType::Set_Cam_Zoom;
  item.mappingEventData1 = "2";
  item.mappingEventData2 = "0.1";
  controller_->HandleEvent(item);
  Step(12);
  const Blob after = RedBlob(Capture());
  EXPECT_NEAR(static_cast<float>(after.count) / before.count, 4, 0.15f);
  EXPECT_NEAR(after.dx, 2 * before.dx, 1.5f);
  const float half = engine::Screen::Height() / 2.0f;  // rows run down: the lower edge is `half` below
  EXPECT_NEAR(half - after.dy, 2 * (half - before.dy), 1.5f);
}

TEST_F(StageScreenshotTest, AFocusOnTheOpponentPutsItsFacingPointAtTheHorizontalCentre) {
  auto character = [this](const std::string& name, float x) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(map_->GetTransform(), false);
    object->GetTransform()->SetLocalPosition({x, 0, 0});
    auto* c = object->AddComponent<Character>();
    c->spriteRenderer = RedSquare("Art", object->GetTransform(), 0, 0);
    return c;
  };
  map_->opPlayer = character("Orin", -2.5f);
  map_->myPlayer = character("Mira", 2.5f);
  map_->myPlayer->GetGameObject()->SetActive(false);
  controller_->FocusCharacter(map_->opPlayer.Get());
  Step(40);
  const engine::Image frame = Capture();
  const Blob opponent = RedBlob(frame);
  ASSERT_GT(opponent.count, 0);
  // Standing left of the player, the opponent faces right: its right point, one unit right of its centre,
  // is its sprite's right edge.
  EXPECT_NEAR(opponent.maxX, frame.width / 2, 1);
}

TEST_F(StageScreenshotTest, ALyricWithColourFf0000ShowsRedTextPixels) {
  engine::GameObject* holder = engine::CreateUiObject("Lyrics", map_->GetTransform());
  holder->AddComponent<engine::Canvas>();
  engine::GameObject* line = engine::CreateUiObject("Line", holder->GetTransform());
  auto* rect = line->GetComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0.4f});
  rect->SetAnchorMax({1, 0.6f});
  auto* text = line->AddComponent<engine::UiText>();
  text->SetFontSize(40);
  text->SetColor(engine::Color(1, 1, 1, 1));
  auto* lyric = line->AddComponent<TextAnimation>();
  lyric->textUI = text;
  lyric->isPlayAnimation = false;
  lyric->autoHideWhenFinish = false;
  EXPECT_EQ(RedBlob(Capture()).count, 0);

  NoteEventItem item;
  item.triggerType = NoteTriggerType::Lyric;
  item.mappingEventData2 = "Hello";
  item.mappingEventData3 = "ff0000";
  controller_->HandleEvent(item);
  Step(30);
  EXPECT_GT(RedBlob(Capture()).count, 50);
}

}  // namespace
}  // namespace tapline::testing
