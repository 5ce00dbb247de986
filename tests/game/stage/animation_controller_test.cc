/*
 * Checks that a random pick from a one-clip list plays that clip on every try, and that importer
 * settings read from JSON match members by name and keep their defaults for those left out.
 */
#include "game/stage/animation_controller.h"

#include <gtest/gtest.h>

#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/data/record_json.h"
#include "game/stage/animator_importer.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class AnimationControllerTest : public engine::testing::WorldTest {};

TEST_F(AnimationControllerTest, ASingleClipIsAlwaysTheRandomOne) {
  engine::AnimatorController states;
  for (const char* name : {"Idle", "Wave"}) {
    engine::AnimatorState state;
    state.name = name;
    state.clip.name = name;
    state.clip.length = 1;
    states.states.push_back(state);
  }
  engine::GameObject* go = engine::GameObject::Create("Vex");
  go->AddComponent<engine::SpriteRenderer>();
  auto* animator = go->AddComponent<engine::Animator>();
  animator->ChangeController(&states);
  auto* controller = go->AddComponent<AnimationController>();
  // Wave is the second state, so the list leaves out Idle, the state each pass starts from.
  controller->animationClips = {states.states[1].clip};
  for (int i = 0; i < 5; ++i) {
    // Going back to Idle first keeps a pass from succeeding only because Wave was still current
    // from the pass before.
    animator->Play("Idle");
    controller->PlayRandomAnimation();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Wave"));
  }
}

TEST(AnimatorImporterTest, ImportSettingsReadByNameWithTheirDefaults) {
  engine::Result<AnimatorImporter> read = engine::FromJson<AnimatorImporter>(
      R"({"animationType": "SplashSkin", "idleXmlFilter": {"key": "idle"}})");
  ASSERT_TRUE(read) << read.ErrorMessage();
  EXPECT_EQ(read->animationType, ImportAnimationType::SplashSkin);
  EXPECT_EQ(read->idleXmlFilter.key, "idle");
  // The JSON names only two members, so this value and the next two can only come from the type's
  // defaults.
  EXPECT_EQ(read->characterKeywords, (std::vector<std::string>{"left", "right", "up", "down"}));
  EXPECT_EQ(read->maxIdensityImage, 120);
  EXPECT_EQ(read->sortLayerForAnimation, 20);
}

}  // namespace
}  // namespace tapline
