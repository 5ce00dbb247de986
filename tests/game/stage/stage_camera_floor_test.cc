#include "game/stage/stage_camera_floor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/image/image.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

// A character's figure: one unit wide and two high, its feet on the character's point.
struct Figure {
  float x, y;
  bool shown = true;
};

class StageCameraFloorTest : public engine::testing::WorldTest {
 protected:
  StageCameraFloorTest() {
    const engine::Image blank(100, 200);
    texture_ = engine::Texture2D::FromImage(blank);
    sprite_ = engine::Sprite::Create(texture_.get());
  }

  // The stage camera over a stage carrying `figures` (the first the player, the second the opponent, the
  // others the companion's side), stepped once.
  engine::Camera* Frame(float halfHeight, float aspect, const std::vector<Figure>& figures,
                        float designHalfHeight = 0) {
    GameObject* carrier = GameObject::Create("Background");
    GameObject* stage = GameObject::Create("Stage");
    stage->GetTransform()->SetParent(carrier->GetTransform(), false);
    auto* map = stage->AddComponent<MapData>();
    for (size_t i = 0; i < figures.size(); ++i) {
      GameObject* object = GameObject::Create("Figure" + std::to_string(i));
      object->GetTransform()->SetParent(stage->GetTransform(), false);
      object->GetTransform()->SetLocalPosition({figures[i].x, figures[i].y, 0});
      GameObject* drawn = GameObject::Create("sprite");
      drawn->GetTransform()->SetParent(object->GetTransform(), false);
      drawn->GetTransform()->SetLocalPosition({0, 1, 0});
      drawn->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite_.get());
      auto* character = object->AddComponent<Character>();
      object->SetActive(figures[i].shown);
      if (i == 0) map->myPlayer = character;
      if (i == 1) map->opPlayer = character;
      (i == 0 ? map->myPlayers : i == 1 ? map->opPlayers : map->selkaPlayers).emplace_back(character);
    }
    GameObject* object = GameObject::Create("MapCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(halfHeight);
    camera->SetAspect(aspect);
    auto* floor = object->AddComponent<StageCameraFloor>();
    floor->clearBelow = 0.1f;
    floor->designHalfHeight = designHalfHeight;
    floor->stage = carrier->GetTransform();
    Step();
    return camera;
  }

  std::unique_ptr<engine::Texture2D> texture_;
  std::unique_ptr<engine::Sprite> sprite_;
};

TEST_F(StageCameraFloorTest, TheCameraMovesFromRestOnlyAsFarAsTheCharactersNeed) {
  constexpr float kPortrait = 0.5625f;
  const struct {
    const char* what;
    float halfHeight, aspect;
    std::vector<Figure> figures;
    float x, y;
    float designHalfHeight = 0;
  } rows[] = {
      // Feet 0.1 above the lower edge: the camera comes down until a tenth of the view lies under them.
      {"feet on the edge", 5, kPortrait, {{-1.5f, -4.9f}, {1.5f, -4.9f}}, 0, -0.9f},
      {"feet well clear", 5, kPortrait, {{-1.5f, -2}, {1.5f, -2}}, 0, 0},
      // The focus pushed the stage right: the right figure's edge comes back inside (4 - 5 * 0.5625).
      {"pushed right", 5, kPortrait, {{0.5f, -2}, {3.5f, -2}}, 1.1875f, 0},
      {"pushed left", 5, kPortrait, {{-3.5f, -2}, {-0.5f, -2}}, -1.1875f, 0},
      {"wider than the view", 5, kPortrait, {{-4, -2}, {4, -2}}, 0, 0},
      // A zoom in: feet clear by a tenth of the small view, heads still inside.
      {"zoomed in", 1.5f, kPortrait, {{-0.3f, -4.9f}, {0.3f, -4.9f}}, 0, -3.7f},
      {"a wide screen", 1.5f, 16.0f / 9, {{-1.5f, 3}, {1.5f, 3}}, 0, 3.5f},
      // Too short for the margin and the heads: the feet keep their margin.
      {"too short", 0.9f, kPortrait, {{0, -4.9f}, {0.1f, -4.9f}}, 0.05f, -4.18f},
      // A hidden character is no part of the picture.
      {"one hidden", 5, kPortrait, {{-1.5f, -2}, {1.5f, -2}, {9, -20, false}}, 0, 0},
      {"the companion's side", 5, kPortrait, {{-1.5f, -2}, {1.5f, -2}, {0, -4.9f}}, 0, -0.9f},
      {"no characters", 5, kPortrait, {}, 0, 0},
      // A view lower than the design's keeps the design's lower edge; the characters standing well above
      // it need no more.
      {"zoomed, no characters", 2.5f, kPortrait, {}, 0, -2.5f, 5},
      {"zoomed, feet clear", 2.5f, kPortrait, {{-0.5f, -4.5f}, {0.5f, -4.5f}}, 0, -2.5f, 5},
      {"zoomed, feet low", 2.5f, kPortrait, {{-0.5f, -4.9f}, {0.5f, -4.9f}}, 0, -2.9f, 5},
      {"taller than the design", 6, kPortrait, {}, 0, 0, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const engine::Camera* camera = Frame(row.halfHeight, row.aspect, row.figures, row.designHalfHeight);
    const engine::Vector3 at = camera->GetTransform()->Position();
    EXPECT_NEAR(at.x, row.x, 1e-4f);
    EXPECT_NEAR(at.y, row.y, 1e-4f);
    // The next row in a world of its own.
    world_.reset();
    world_ = std::make_unique<engine::World>();
  }
}

}  // namespace
}  // namespace tapline
