#include "game/stage/effects/parallax_background.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "game/catalogue/song.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/scenes/built_in_stages.h"
#include "game/scenes/character_content.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::Vector3;

// A stage root under a running controller (kept inactive: only its fields take part) and a layer that
// follows it from outside, so the layer's own movement is the parallax share alone.
class ParallaxBackgroundTest : public engine::testing::WorldTest {
 protected:
  ParallaxBackgroundTest() {
    engine::GameObject* game = engine::GameObject::Create("game");
    game->SetActive(false);
    game_ = game->AddComponent<GameController>();
    root_ = engine::GameObject::Create("background");
    game_->background = root_;
    holder_ = engine::GameObject::Create("holder")->AddComponent<GameStatic>();
    holder_->gameController = game_;
  }

  ParallaxBackground* Layer(float multiplier) {
    engine::GameObject* object = engine::GameObject::Create("layer");
    object->GetTransform()->SetPosition({1, 2, 3});
    auto* layer = object->AddComponent<ParallaxBackground>();
    layer->parallaxEffectMultiplier = multiplier;
    return layer;
  }
  void MoveRoot(Vector3 by) {
    engine::Transform* t = root_->GetTransform();
    t->SetPosition(t->Position() + by);
  }
  static Vector3 Moved(const ParallaxBackground& layer) {
    return layer.GetTransform()->Position() - Vector3{1, 2, 3};
  }
  static void ExpectNear(Vector3 seen, Vector3 expected) {
    EXPECT_NEAR(seen.x, expected.x, 1e-4f);
    EXPECT_NEAR(seen.y, expected.y, 1e-4f);
    EXPECT_NEAR(seen.z, expected.z, 1e-4f);
  }

  GameController* game_ = nullptr;
  engine::GameObject* root_ = nullptr;
  GameStatic* holder_ = nullptr;
};

// Each frame's movement of the root, times the multiplier, within a frame; the depth stays.
TEST_F(ParallaxBackgroundTest, LayersMoveByTheirShareOfTheRootsMovement) {
  for (const float multiplier : {0.0f, 1.0f, 0.5f, -1.0f}) {
    SCOPED_TRACE(multiplier);
    ParallaxBackground* layer = Layer(multiplier);
    Step();
    ExpectNear(Moved(*layer), {});
    MoveRoot({2, -1, 5});
    Step(2);
    ExpectNear(Moved(*layer), Vector3{2, -1, 0} * multiplier);
    Step(3);  // a still root keeps the layer where it is
    ExpectNear(Moved(*layer), Vector3{2, -1, 0} * multiplier);
    engine::Destroy(layer->GetGameObject());
    root_->GetTransform()->SetPosition({});
    Step();
  }
}

// A layer that starts before the controller runs finds the root once it does and measures from then, so
// the root's earlier movement makes no jump; a new multiplier counts from the next movement on.
TEST_F(ParallaxBackgroundTest, ALateControllerAndANewMultiplierMakeNoJump) {
  holder_->gameController = nullptr;
  ParallaxBackground* layer = Layer(0.5f);
  Step();
  MoveRoot({4, 0, 0});
  Step(2);
  ExpectNear(Moved(*layer), {});
  EXPECT_EQ(layer->followTarget.Get(), nullptr);

  holder_->gameController = game_;
  Step(2);
  EXPECT_EQ(layer->followTarget.Get(), root_);
  ExpectNear(Moved(*layer), {});

  layer->SetValue(-0.25f);
  EXPECT_EQ(layer->GetValue(), -0.25f);
  Step(2);
  ExpectNear(Moved(*layer), {});
  MoveRoot({0, 4, 0});
  Step(2);
  ExpectNear(Moved(*layer), {0, -1, 0});
}

// The built-in stages hold their sky and far layers back against the stage's movement: under a moved
// stage root the floor moves with it, the far layer less and the sky least.
TEST_F(ParallaxBackgroundTest, BuiltInStageLayersDriftAtDifferentSpeeds) {
  RegisterCharacterContent();
  RegisterBuiltInStages();
  Song week;
  week.id = "week1_dawn";
  MapData* map = PlaceBuiltInStage(week, root_->GetTransform());
  ASSERT_NE(map, nullptr);
  engine::Transform* stage = map->GetTransform();
  const auto layerX = [&](const char* name) { return stage->Find(name)->Position().x; };
  Step();
  const float sky = layerX("sky"), far = layerX("far"), floor = layerX("floor");
  MoveRoot({1, 0, 0});
  Step(2);
  EXPECT_NEAR(layerX("floor") - floor, 1, 1e-4f);
  EXPECT_NEAR(layerX("far") - far, 0.7f, 1e-4f);
  EXPECT_NEAR(layerX("sky") - sky, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace tapline
