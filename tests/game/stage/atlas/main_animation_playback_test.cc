// Playback of flattened timelines and the play interface menu figures use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "engine/render/sprite_renderer.h"
#include "game/stage/atlas/main_animation.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/atlas_fixtures.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using testing::AtlasFixture;
using testing::AtlasInputs;

// A layer of ten frames: A alone at order 5 in frame 0 (four skipped elements before it), B (rotated in the
// sprite map) at order 6 in frame 1.
const char* const kTwoFrames = R"({"ANIMATION": {"SYMBOL_name": "Main", "TIMELINE": {"LAYERS": [
    {"Layer_name": "L", "LayerDuration": 10, "Frames": [
      {"duration": 1, "elements": [{"ATLAS_SPRITE_instance": {"name": "A"}}, {}, {}, {}, {}]},
      {"duration": 1, "elements": [{"ATLAS_SPRITE_instance": {"name": "B"}}]}]}]}}})";

class MainAnimationPlaybackTest : public engine::testing::WorldTest {
 protected:
  MainAnimation* Load(const std::string& animation, GameObject* on = nullptr) {
    // Earlier inputs are kept when another player is loaded, because renderers point at sprites
    // that the inputs own and some tests compare two players.
    inputs_.push_back(std::make_unique<AtlasInputs>(std::vector<std::string>{"A", "B", "C"}, animation,
                                                    AtlasFixture("mira_spritemap.json")));
    auto* player = (on ? on : GameObject::Create("Figure"))->AddComponent<MainAnimation>();
    engine::Status status = inputs_.back()->InitInto(*player);
    EXPECT_TRUE(status) << status.ErrorMessage();
    return player;
  }
  // Gives null for an unknown name as well as for an object without a scene object or renderer, so
  // a null result alone does not prove that the name exists.
  static engine::SpriteRenderer* Renderer(const MainAnimation& player, const std::string& name) {
    auto state = player.LayerStateObjDICT.find(name);
    if (state == player.LayerStateObjDICT.end() || !state->second->sceneObject) return nullptr;
    return state->second->sceneObject->GetComponent<engine::SpriteRenderer>();
  }
  // Prepare, Yay and Ehh, each showing one sprite.
  void MakeStates(engine::Sprite* sprite) {
    for (const char* name : {"Prepare", "Yay", "Ehh"}) {
      engine::AnimatorState state;
      state.name = name;
      state.clip.name = name;
      state.clip.length = 1;
      state.clip.frames.push_back({sprite, 0});
      states_.states.push_back(state);
    }
  }

  std::vector<std::unique_ptr<AtlasInputs>> inputs_;
  // Animators receive the address of this member. Fill it before handing it over, since adding a
  // state later can move those already in the vector.
  engine::AnimatorController states_;
};

TEST_F(MainAnimationPlaybackTest, AStepAppliesTheFramesTablesToSpriteObjectsOnly) {
  MainAnimation* player = Load(kTwoFrames);
  engine::SpriteRenderer* a = Renderer(*player, "MainLA");
  engine::SpriteRenderer* b = Renderer(*player, "MainLB");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Renderer(*player, "MainL"), nullptr) << "a layer object is no sprite object";
  // Opens the range to all ten frames; with the default end of 0 the counter would never leave its
  // start.
  player->endFrame = 9;

  engine::LogCapture log;
  // A step shows the current frame first and advances afterwards, so this call draws frame 0 and
  // leaves the counter at 1.
  player->UpdateTimeline(0);
  EXPECT_EQ(a->GetSprite(), inputs_[0]->Sprite(0));
  // Elements count from the last to the first, which gives A, the first of five, order 5. The
  // renderer gets the negated value, so a smaller table order draws in front.
  EXPECT_EQ(a->SortingOrder(), -5);
  EXPECT_TRUE(log.Contains("Sorting Order MainLA 5"));
  EXPECT_FALSE(log.Contains("Color MainLA")) << "no colour on the main timeline";
  // The trailing blank matters: without it the search would also match the lines about MainLA.
  EXPECT_FALSE(log.Contains("MainL ")) << "the layer logs nothing";
  EXPECT_EQ(b->GetSprite(), nullptr);
  EXPECT_EQ(player->currentFrame, 1);

  // A rotated sprite switches both flips on; a later unrotated one leaves them on, and a name missing
  // from the sprite table keeps the sprite shown.
  player->LayerStateObjDICT.at("MainLB")->spriteNames[2] = "A";
  player->LayerStateObjDICT.at("MainLB")->spriteNames[3] = "Missing";
  player->LayerStateObjDICT.at("MainLB")->sortingOrders[3] = 9;
  player->UpdateTimeline(0);
  EXPECT_EQ(b->GetSprite(), inputs_[0]->Sprite(1));
  EXPECT_TRUE(b->FlipX() && b->FlipY());
  EXPECT_TRUE(log.Contains("Rotated MainLB B"));
  player->UpdateTimeline(0);
  EXPECT_EQ(b->GetSprite(), inputs_[0]->Sprite(0));
  EXPECT_TRUE(b->FlipX() && b->FlipY()) << "flips are never switched off";
  player->UpdateTimeline(0);
  EXPECT_EQ(b->GetSprite(), inputs_[0]->Sprite(0));
  EXPECT_EQ(b->SortingOrder(), -9) << "the order still follows the table";
}

TEST_F(MainAnimationPlaybackTest, ColourTransformsAreLoggedNotApplied) {
  MainAnimation* player = Load(AtlasFixture("orin_short.json"));
  engine::LogCapture log;
  player->UpdateTimeline(0);
  // The first group holds the multipliers and the second the offsets. The numbers are those of
  // brightness 0.2 blended with alpha 0.5: 1 - 0.2 = 0.8 for each colour.
  EXPECT_TRUE(
      log.Contains("Color OrinArt_Glowg1Halo_Dot2CoreB RGBA(0.800, 0.800, 0.800, 0.500) "
                   "RGBA(0.200, 0.200, 0.200, 0.000)"));
  EXPECT_EQ(Renderer(*player, "OrinArt_Glowg1Halo_Dot2CoreB")->GetColor(), engine::Color::White());
  EXPECT_EQ(Renderer(*player, "OrinMaskA"), nullptr) << "a mask's sprite is no sprite object";
}

TEST_F(MainAnimationPlaybackTest, TheCounterWrapsByTheDurationBeforeTheRangeTest) {
  MainAnimation* tenFrames = Load(kTwoFrames);
  ASSERT_EQ(tenFrames->MainTimeline().TimelineDuration, 10);
  tenFrames->currentFrame = 9;
  tenFrames->startFrame = 3;
  tenFrames->endFrame = 20;
  tenFrames->UpdateTimeline(0);
  // Only the upper end of the range is tested: 0 lies below startFrame 3, yet the counter is left
  // there.
  EXPECT_EQ(tenFrames->currentFrame, 0) << "9 + 1 wraps to 0, inside the range";
  tenFrames->currentFrame = 8;
  tenFrames->endFrame = 8;
  tenFrames->UpdateTimeline(0);
  // 8 + 1 = 9 does not reach the duration of 10, so nothing wraps, but it is past endFrame 8.
  EXPECT_EQ(tenFrames->currentFrame, 3) << "past the range's end: back to its start";
  tenFrames->endFrame = 0;
  tenFrames->UpdateTimeline(0);
  // 3 + 1 = 4 is past an end of 0, so each step falls back to startFrame.
  EXPECT_EQ(tenFrames->currentFrame, 3) << "the default range holds the counter at its start";

  MainAnimation* empty = Load(R"({"ANIMATION": {"SYMBOL_name": "Empty", "TIMELINE": {}}})");
  ASSERT_EQ(empty->MainTimeline().TimelineDuration, 0);
  // A remainder by a duration of 0 would be undefined, so the wrap has to be skipped; 42 is still
  // below the end of 100.
  empty->currentFrame = 41;
  empty->endFrame = 100;
  empty->UpdateTimeline(0);
  EXPECT_EQ(empty->currentFrame, 42) << "duration 0 does not wrap";
}

TEST_F(MainAnimationPlaybackTest, ALabelledRangePlaysAtTheFilesFrameRate) {
  MainAnimation* player = Load(AtlasFixture("mira_long.json"));
  // With null as the second argument the call plays a labelled range of the timeline; the
  // one-argument calls further down play an animator state.
  player->PlayAnimation("Yay", nullptr);
  EXPECT_EQ(player->startFrame, 10);
  EXPECT_EQ(player->endFrame, player->MainTimeline().TimelineDuration - 1)
      << "no later label: the last frame";
  EXPECT_EQ(player->currentFrame, 10);
  player->PlayAnimation("Prepare", nullptr);
  EXPECT_EQ(player->startFrame, 0);
  EXPECT_EQ(player->endFrame, 9) << "up to the frame before the next label";
  // An unknown label is no error: it selects the whole timeline, from frame 0 to the last.
  player->PlayAnimation("Unknown", nullptr);
  EXPECT_EQ(player->startFrame, 0);
  EXPECT_EQ(player->endFrame, player->MainTimeline().TimelineDuration - 1);

  // 24 frames per second: a quarter second of scaled time is six steps.
  Step(15, 1.0 / 60.0);
  // One tick is 24 / 60 = 0.4 of a frame, so the unused part must carry over: 15 * 0.4 = 6.
  // Dropping it at each tick would leave the counter behind.
  EXPECT_EQ(player->currentFrame, 6);
}

// A playing range shows a sprite on its own frames only: once the timeline moves past A's frame to B's, A
// no longer shows under B.
TEST_F(MainAnimationPlaybackTest, APlayingRangeShowsEachSpriteOnItsOwnFramesOnly) {
  MainAnimation* player = Load(kTwoFrames);
  engine::SpriteRenderer* a = Renderer(*player, "MainLA");
  engine::SpriteRenderer* b = Renderer(*player, "MainLB");
  ASSERT_TRUE(a && b);
  // No label matches, so the range covers all ten frames and the three steps below show frames 0,
  // 1 and 2.
  player->PlayAnimation("Unknown", nullptr);
  Step(1);
  EXPECT_TRUE(a->Enabled());
  EXPECT_FALSE(b->Enabled()) << "not yet on";
  Step(1);
  EXPECT_FALSE(a->Enabled()) << "its frame is over";
  EXPECT_TRUE(b->Enabled());
  EXPECT_NE(a->GetSprite(), nullptr) << "the sprite stays set, only hidden";
  Step(1);
  EXPECT_FALSE(a->Enabled() || b->Enabled()) << "a frame that holds neither";
}

TEST_F(MainAnimationPlaybackTest, MainScalingMultipliesTheRootAgainOnEveryCall) {
  MainAnimation* player = Load(AtlasFixture("mira_long.json"));  // main scale (0, 2, 1)
  engine::Transform* root = player->mainGameObject->sceneObject->GetTransform();
  player->ApplyMainScaling();
  // A scale of 0 on x leaves that axis at 1 and does not flatten the figure; y is multiplied by 2.
  EXPECT_EQ(root->LocalScale(), (engine::Vector3{1, 2, 1}));
  player->PlayAnimation("Yay", nullptr);
  // PlayAnimation scales the root as well, on top of the earlier call: 2 * 2 = 4. Playing a second
  // range therefore does not start from a fresh scale.
  EXPECT_EQ(root->LocalScale(), (engine::Vector3{1, 4, 1}));

  // Neither scale changes the root. The second one shows that a single NaN rejects the whole
  // vector, since its x of 2 is not applied either.
  for (const engine::Vector3 scale :
       {engine::Vector3{1, 1, 1}, engine::Vector3{2, std::numeric_limits<float>::quiet_NaN(), 1}}) {
    player->mainDecomposedMatrix = std::make_shared<decomposedMat>(decomposedMat{{}, {}, scale});
    player->ApplyMainScaling();
    EXPECT_EQ(root->LocalScale(), (engine::Vector3{1, 4, 1}));
  }
}

TEST_F(MainAnimationPlaybackTest, PlayingAStateHidesTheTimelineAndPlaysTheAnimatorHereOrBelow) {
  // No sprite is needed, as this test looks only at state names and at which renderers are
  // enabled.
  MakeStates(nullptr);
  // The animator on the player's own object.
  GameObject* figure = GameObject::Create("Figure");
  auto* animator = figure->AddComponent<engine::Animator>();
  animator->ChangeController(&states_);
  // The player joins the object that already carries the animator, so the search for one can end
  // there.
  MainAnimation* own = Load(kTwoFrames, figure);
  own->PlayAnimation("Yay");
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Yay"));
  EXPECT_FALSE(Renderer(*own, "MainLA")->Enabled());
  EXPECT_FALSE(Renderer(*own, "MainLB")->Enabled());

  // No animator on the player's object: a child's plays, after this player's sprites are hidden.
  MainAnimation* parent = Load(kTwoFrames);
  GameObject* child = GameObject::Create("Pose");
  // The child is attached after the player was set up and its animator is still found, so the
  // lookup cannot be one made once during set-up.
  child->GetTransform()->SetParent(parent->GetTransform());
  auto* childAnimator = child->AddComponent<engine::Animator>();
  childAnimator->ChangeController(&states_);
  parent->PlayAnimation("Ehh");
  EXPECT_TRUE(childAnimator->GetCurrentAnimatorStateInfo().IsName("Ehh"));
  EXPECT_FALSE(Renderer(*parent, "MainLA")->Enabled());
  // Both players use the same keys, so this makes sure that the names lead to separate objects and
  // that the check above did not read the first figure again.
  EXPECT_TRUE(Renderer(*own, "MainLA") != Renderer(*parent, "MainLA"));
}

TEST_F(MainAnimationPlaybackTest, PlayGameObjectWalksTheTreeAndChangesNothing) {
  MainAnimation* player = Load(AtlasFixture("mira_long.json"));
  const std::string before = testing::AtlasStatesJson(*player).dump();
  // The result counts the objects visited: none for an unknown name, the ten of one branch, and
  // the whole dictionary when the walk starts at the root.
  EXPECT_EQ(player->PlayGameObject("Nobody", "Yay"), 0);
  EXPECT_EQ(player->PlayGameObject("MiraLimbs", "Yay"), 10);
  EXPECT_EQ(player->PlayGameObject("Mira", "Yay"), static_cast<int>(player->LayerStateObjDICT.size()));
  EXPECT_EQ(testing::AtlasStatesJson(*player).dump(), before);
}

TEST_F(MainAnimationPlaybackTest, SpriteCountTakesPngSpriteMapsDirectlyInTheFolder) {
  engine::testing::TempFolder folder;
  // Only the first two count. The others have an upper-case extension, a name without the sprite
  // map word, the wrong file type, or a place in a subfolder.
  for (const char* file : {"spritemap1.png", "mira_spritemap_2.png", "spritemap3.PNG", "atlas.png",
                           "spritemap1.json", "deep/spritemap4.png"}) {
    ASSERT_TRUE(engine::Files::CreateDirectories((folder.Path() / file).parent_path(), folder.Path()));
    ASSERT_TRUE(engine::Files::WriteAllText(folder.Path() / file, "x", folder.Path()));
  }
  engine::Result<int> count = MainAnimation::SpriteCount(folder.Path());
  ASSERT_TRUE(count);
  EXPECT_EQ(count.Value(), 2);
  // A missing folder is a failure and not a count of 0, so a caller can tell it from an empty one.
  EXPECT_FALSE(MainAnimation::SpriteCount(folder.Path() / "missing"));
}

}  // namespace
}  // namespace tapline
