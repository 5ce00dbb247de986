// GameController: the camera focus on characters and objects, the zooms, the shakes and slow motion.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/box_base.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// Gives the focus, zoom and shake tests a stage at known sizes. A focus moves the background, with
// the characters under the map following, while the cameras stay put; so the tests expect the
// framed point at world position 0 and read the stage's shift from the background.
class FocusZoomShakeTest : public GameplayTest {
 protected:
  // The base size, the current size and the camera itself must agree on 5, since zooms are worked
  // out from the stored sizes: factor 2 then gives 5 / 2 = 2.5.
  FocusZoomShakeTest() {
    controller_->cameraSpeed = 0.25f;
    controller_->baseMapCameraSize = controller_->mapCameraSize = 5;
    scene_.mapCamera->SetOrthographicSize(5);
    controller_->baseMapScale = 1;
  }
  // The preference and the time scale outlive the fixture, so a test that switches effects off or
  // slows time would otherwise carry over into the next one.
  ~FocusZoomShakeTest() override {
    engine::PlayerPrefs::DeleteKey("IsCameraEffectEnable");
    engine::Time::SetTimeScale(1);
  }

  // A stage character standing at `x` with a sprite 2 units wide, so its facing points lie 1 unit off.
  Character* StageCharacter(const std::string& name, float x) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(map_->GetTransform());
    object->GetTransform()->SetLocalPosition({x, 0, 0});
    engine::GameObject* art = engine::GameObject::Create("Sprite");
    // The sprite sits on a child at the character's own place, so the character's centre is the
    // sprite's centre.
    art->GetTransform()->SetParent(object->GetTransform(), false);
    auto* renderer = art->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite_.get());
    auto* character = object->AddComponent<Character>();
    character->spriteRenderer = renderer;
    return character;
  }
  float StageX() const { return controller_->background->GetTransform()->Position().x; }
  float StageY() const { return controller_->background->GetTransform()->Position().y; }
  // Half a second at 60 frames a second, enough for a focus move to arrive.
  void Settle() { Step(30); }

  engine::Texture2D texture_{200, 200};
  std::unique_ptr<engine::Sprite> sprite_ = engine::Sprite::Create(&texture_);
};

// In the first row the player stands at 2 and its left point at 1, so the stage moves by -1: the
// centre ends at 1, and 1 + (-1) = 0. The companion at 0.5 is framed by its right point, 1.5,
// although the opponent stands to its right.
TEST_F(FocusZoomShakeTest, TheFocusBringsTheSingersFacingPointToTheCentre) {
  struct Row {
    const char* who;
    float meX, opX;
    int focus;           // 0 player, 1 opponent, 2 companion
    float facingOffset;  // the framed point relative to the character's centre
  };
  for (const Row row : {Row{"player right of the opponent: its left point", 2, -2, 0, -1},
                        Row{"the opponent then: its right point", 2, -2, 1, 1},
                        Row{"player left of the opponent: its right point", -2, 2, 0, 1},
                        Row{"opponent right of the player: its left point", -2, 2, 1, -1},
                        Row{"the companion: its right point", -2, 2, 2, 1}}) {
    SCOPED_TRACE(row.who);
    // Every row starts from an unmoved stage, so no row can pass on the shift left by the one
    // before.
    controller_->background->GetTransform()->SetPosition({});
    map_->myPlayer = StageCharacter("Mira", row.meX);
    map_->opPlayer = StageCharacter("Orin", row.opX);
    map_->selkaPlayer = StageCharacter("Lumi", 0.5f);
    Character* target = row.focus == 0   ? map_->myPlayer.Get()
                        : row.focus == 1 ? map_->opPlayer.Get()
                                         : map_->selkaPlayer.Get();
    controller_->FocusCharacter(target);
    Settle();
    EXPECT_NEAR(target->GetCenterPosition().x + row.facingOffset, 0, 1e-4f);
    EXPECT_FLOAT_EQ(StageY(), 0) << "no anchor: the stage stays at height 0";
    EXPECT_EQ(controller_->focusedCharacter.Get(), target);
    for (Character* c : {map_->myPlayer.Get(), map_->opPlayer.Get(), map_->selkaPlayer.Get()})
      engine::DestroyImmediate(c->GetGameObject());
  }
}

// The anchor lies at (-2 + 0.5, 1.5) = (-1.5, 1.5) on the stage, so the stage has to move by (1.5,
// -1.5). Without an anchor the height would stay at 0.
TEST_F(FocusZoomShakeTest, AFocusAnchorSetsBothCoordinates) {
  Character* orin = StageCharacter("Orin", -2);
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  anchor->GetTransform()->SetParent(orin->GetTransform(), false);
  anchor->GetTransform()->SetLocalPosition({0.5f, 1.5f, 0});
  orin->focusCameraTranform = anchor->GetTransform();
  map_->opPlayer = orin;
  controller_->FocusCharacter(orin);
  Settle();
  EXPECT_NEAR(anchor->GetTransform()->Position().x, 0, 1e-4f);
  EXPECT_NEAR(anchor->GetTransform()->Position().y, 0, 1e-4f);
}

TEST_F(FocusZoomShakeTest, ALockedFocusOnlyCentresTheStageAndKeepsTheFocusedCharacter) {
  Character* orin = StageCharacter("Orin", -2);
  Character* mira = StageCharacter("Mira", 2);
  map_->opPlayer = orin;
  map_->myPlayer = mira;
  controller_->FocusCharacter(orin);
  Settle();
  controller_->LockFocusCharacter();
  Settle();
  EXPECT_NEAR(StageX(), 0, 1e-4f);
  // While locked, a request neither moves the stage nor replaces the remembered character.
  controller_->FocusCharacter(mira);
  Settle();
  EXPECT_NEAR(StageX(), 0, 1e-4f);
  EXPECT_EQ(controller_->focusedCharacter.Get(), orin);
  controller_->UnlockFocusCharacter();
  EXPECT_NEAR(StageX(), 0, 1e-4f) << "unlocking moves nothing";
}

TEST_F(FocusZoomShakeTest, AnObjectHoldsTheFocusForItsHoldTimeWhileTheStageFollowsIt) {
  Character* orin = StageCharacter("Orin", -2);
  map_->opPlayer = orin;
  engine::GameObject* prop = engine::GameObject::Create("Prop");
  prop->GetTransform()->SetParent(map_->GetTransform());
  prop->GetTransform()->SetLocalPosition({3, 2, 0});
  controller_->gameState = GameController::GameState::PAUSE_TUTORIAL;
  // The hold time is set before the focus that uses it.
  controller_->SetTimeCameraFocusObject(1);
  controller_->FocusObject(prop);
  Settle();
  EXPECT_NEAR(prop->GetTransform()->Position().x, 0, 1e-4f);
  EXPECT_NEAR(prop->GetTransform()->Position().y, 0, 1e-4f);
  EXPECT_TRUE(controller_->isFocusObjectFollowed);

  // Once the stage has arrived it follows without easing: a single frame makes up for the whole
  // unit the prop moved.
  prop->GetTransform()->SetLocalPosition({4, 2, 0});
  Step();
  EXPECT_NEAR(prop->GetTransform()->Position().x, 0, 1e-4f) << "followed";
  controller_->FocusCharacter(orin);
  Settle();
  // 61 frames have gone by since FocusObject, just over the hold time of one second, yet the prop
  // must still be centred: the hold has to outlast a second counted from the request.
  EXPECT_NEAR(prop->GetTransform()->Position().x, 0, 1e-4f) << "character requests are ignored meanwhile";

  Step(60);
  EXPECT_FALSE(controller_->isFocusingObject) << "the hold time is over";
  EXPECT_FLOAT_EQ(controller_->focusObjectHoldTime, -1);
  Settle();
  // The stage returns to its origin, not to the character whose request was ignored during the
  // hold.
  EXPECT_NEAR(StageX(), 0, 1e-4f);
  EXPECT_NEAR(StageY(), 0, 1e-4f);
}

TEST_F(FocusZoomShakeTest, NotesOfBothSidesWithinTheMinimumTimeMoveTheFocusOnce) {
  Character* orin = StageCharacter("Orin", -2);
  Character* mira = StageCharacter("Mira", 2);
  map_->opPlayer = orin;
  map_->myPlayer = mira;
  // A bare note with only its side set, which is what decides whose turn it is to be focused.
  auto note = [](bool opponent) {
    auto* box = engine::GameObject::Create("Note")->AddComponent<BoxBase>();
    box->isOpponent = opponent;
    return box;
  };
  // Lets the minimum time pass first, so that the very first change is not refused as too soon.
  Step(static_cast<int>(GameConfig::MIN_TIME_CHANGE_FOCUS * 60) + 5);
  controller_->CheckFocusCharacterChange(note(true));
  EXPECT_EQ(controller_->focusedCharacter.Get(), orin);
  Step(10);
  controller_->CheckFocusCharacterChange(note(false));
  EXPECT_EQ(controller_->focusedCharacter.Get(), orin) << "too soon after the last change";
  // Together with the 10 frames above, this passes the minimum time since the accepted change,
  // even if the cast dropped part of a frame.
  Step(static_cast<int>(GameConfig::MIN_TIME_CHANGE_FOCUS * 60));
  controller_->CheckFocusCharacterChange(note(false));
  EXPECT_EQ(controller_->focusedCharacter.Get(), mira);
  EXPECT_FALSE(controller_->isFocusOnOpponent);
}

TEST_F(FocusZoomShakeTest, StageCameraZoomsSetAndPunchAboutTheSizeTheyRestAt) {
  engine::Camera* camera = scene_.mapCamera;
  controller_->SetCameraZoom(2, 0.5f, engine::Ease::Linear);
  Step(40);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.5f) << "factor 2 halves the size";

  controller_->AddCameraZoom(0.1f, 0, 0.5f);
  // The punch takes its share off the resting size: 2.5 * (1 - 0.1) = 2.25.
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.25f) << "the punch jumps at once";
  Step(40);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 2.5f) << "and returns to the set size";

  // Heads from 2.5 back to 5 over a second, so 15 frames later the size is about a quarter of the
  // way.
  controller_->SetCameraZoom(1, 1, engine::Ease::Linear);
  Step(15);
  const float midway = camera->OrthographicSize();
  // By the punch's formula an amount of 1 would give size 0, which no camera can show; the size
  // must instead freeze where the zoom had brought it.
  controller_->AddCameraZoom(1, 0, 0.5f);
  Step(30);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), midway) << "an amount of 1 only stops the running zoom";
}

TEST_F(FocusZoomShakeTest, HudZoomsScaleTheSceneHudContainerThatHoldsTheHudWidgets) {
  engine::Transform* hud = scene_.ui->hudContainer.Get();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(scene_.health->GetTransform()->IsChildOf(hud));
  controller_->SetCameraHudZoom54(1.5f, 0.2f, engine::Ease::Linear);
  Step(20);
  EXPECT_FLOAT_EQ(hud->LocalScale().x, 1.5f);
  controller_->AddCameraHudZoom55(0.5f, 0.5f, engine::Ease::Linear);
  Step();
  // The amount is added to the set zoom, 1.5 + 0.5 = 2. One frame of the half-second return
  // already takes off about 0.017, hence the tolerance.
  EXPECT_NEAR(hud->LocalScale().x, 2, 0.05f) << "the punch jumps and eases back";
  Step(40);
  EXPECT_FLOAT_EQ(hud->LocalScale().x, 1.5f) << "and returns to the set zoom";
}

TEST_F(FocusZoomShakeTest, TheStageZoomScalesByItsFactorOrShrinksByItsInverse) {
  struct Row {
    float zoom;
    float scale;
  };
  for (const Row row : {Row{0.5f, 1.5f}, Row{-1, 0}, Row{-3, 0.5f}, Row{-0.0141262f, 0.9858738f}}) {
    SCOPED_TRACE(row.zoom);
    controller_->SetMapZoom(row.zoom, 0.2f);
    Step(20);
    EXPECT_NEAR(map_->GetTransform()->LocalScale().x, row.scale, 1e-5f);
  }
}

TEST_F(FocusZoomShakeTest, TheCameraEffectSettingTurnsZoomsOffButNotFocusOrShakes) {
  // The key is written directly and removed again by the fixture's destructor.
  engine::PlayerPrefs::SetInt("IsCameraEffectEnable", 0);
  controller_->SetCameraZoom(2, 0, engine::Ease::Linear);
  controller_->AddCameraZoom(0.5f, 0, 0.5f);
  controller_->SetMapZoom(1, 0);
  controller_->SetMainCamZoom46(9, 0);
  Step(2);
  EXPECT_FLOAT_EQ(scene_.mapCamera->OrthographicSize(), 5);
  EXPECT_FLOAT_EQ(map_->GetTransform()->LocalScale().x, 1);
  EXPECT_NE(scene_.camera->OrthographicSize(), 9);

  map_->opPlayer = StageCharacter("Orin", -2);
  controller_->FocusCharacter(map_->opPlayer.Get());
  Settle();
  // The stage must shift by 1 or 3, depending on which side of the opponent is framed; either is
  // well above 0.5.
  EXPECT_GT(std::fabs(StageX()), 0.5f);
  controller_->ScreenShake("1,0.5", "", true, false, false);
  // Looks while the one-second shake is still running, since a finished one puts the stage back.
  Step(10);
  EXPECT_GT(engine::Vector3::Distance(map_->GetTransform()->LocalPosition(), {}), 0);
}

// The first string shakes the stage and the second the main camera, each as "duration,strength"; a
// space after the comma is accepted, and an empty or unreadable string leaves its target where it
// was.
TEST_F(FocusZoomShakeTest, AShakeSnapsTheRunningOneBackAndEndsWhereItStarted) {
  engine::Transform* stage = map_->GetTransform();
  engine::Transform* camera = scene_.camera->GetTransform();
  const engine::Vector3 stageStart = stage->LocalPosition();
  const engine::Vector3 cameraStart = camera->LocalPosition();
  controller_->ScreenShake("0.5, 0.02", "", true, false, false);
  Step(10);
  EXPECT_NE(stage->LocalPosition(), stageStart) << "shaking";
  EXPECT_EQ(camera->LocalPosition(), cameraStart) << "an empty value leaves the main camera";
  // Comes 10 frames into a shake of 30, while the stage is displaced. Had it taken that place as
  // its start, the stage would end there; the exact comparison below rules out even a small drift.
  controller_->ScreenShake("0.5,0.02", "bad,text", true, false, false);
  Step(40);
  EXPECT_EQ(stage->LocalPosition(), stageStart) << "the second shake started from the snapped-back place";
  EXPECT_EQ(camera->LocalPosition(), cameraStart);
  controller_->ScreenShake("0,1", "1,0", true, true, true);
  Step();
  EXPECT_EQ(stage->LocalPosition(), stageStart) << "no duration or no strength: no shake";
}

// The two seconds are counted in slowed time, so at scale 0.5 they take 2 / 0.5 = 4 real seconds,
// or 240 frames. The checks at 230 and 250 frames lie on either side of that.
TEST_F(FocusZoomShakeTest, TimedSlowMotionOfTwoSecondsLastsFourSecondsOfRealTime) {
  controller_->SetSlowMotionInTime(2);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  Step(230);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "3.8 s real";
  Step(20);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1) << "4.2 s real";
}

}  // namespace
}  // namespace tapline::testing
