// Fitting the 9:16 game scene to other window shapes, and the path of a stage that cannot be found.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/layers.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "engine/video/video_player.h"
#include "game/core/game_object_extensions.h"
#include "game/gameplay/world_object_position_controller.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/popup_templates.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

using engine::Vector3;

constexpr float kMainSize = GameSceneLayout::kCameraSize;
constexpr float kStageSize = 5;

struct AspectCase {
  int width, height;
  float mainSize, stageSize;  // after fitting; the ratio is mainSize / kMainSize
};

class FittingTest : public GameplayTest, public ::testing::WithParamInterface<AspectCase> {
 protected:
  FittingTest() {
    controller_->mainCamera = scene_.camera;
    controller_->mapCamera = scene_.mapCamera;
    controller_->mapCamera->SetOrthographicSize(kStageSize);
    controller_->tapAreaPositionY = GameConfig::LINE_POS_Y;
  }
  ~FittingTest() override { engine::Screen::Reset(); }
};

TEST_P(FittingTest, CamerasLinesBackgroundAndTapAreaFollowTheAspect) {
  const AspectCase& c = GetParam();
  engine::Screen::SetResolution(c.width, c.height);
  const Vector3 bottom = controller_->bottom1Transform->LocalPosition();
  const Vector3 top = controller_->topTransform->LocalPosition();
  const Vector3 backgroundScale = controller_->background->GetTransform()->LocalScale();
  const float ratio = c.mainSize / kMainSize;

  controller_->FitCamerasToScreen();
  Step();

  EXPECT_FLOAT_EQ(scene_.camera->OrthographicSize(), c.mainSize);
  EXPECT_FLOAT_EQ(controller_->mainCameraSize, c.mainSize);
  EXPECT_FLOAT_EQ(controller_->mapCamera->OrthographicSize(), c.stageSize);
  EXPECT_FLOAT_EQ(controller_->baseMapCameraSize, c.stageSize);
  EXPECT_FLOAT_EQ(controller_->mapCameraSize, c.stageSize);
  EXPECT_FLOAT_EQ(controller_->sizeChangeRatio, ratio);
  EXPECT_FLOAT_EQ(controller_->bottom1Transform->LocalPosition().y, bottom.y * ratio);
  EXPECT_FLOAT_EQ(controller_->topTransform->LocalPosition().y, top.y * ratio);
  EXPECT_FLOAT_EQ(controller_->topLinePosition.y, controller_->topTransform->Position().y);
  EXPECT_FLOAT_EQ(controller_->bottomLinePosition.y, controller_->bottom1Transform->Position().y);
  EXPECT_FLOAT_EQ(controller_->background->GetTransform()->LocalScale().x, backgroundScale.x * ratio);
  EXPECT_FLOAT_EQ(controller_->tTapArea->LocalPosition().y, controller_->tapAreaPositionY * ratio);
}

// A mid-song change of the tap line's height (the banner came or went, or the setting changed) on any window:
// the waiting notes move as far as the tap area does, so they still meet it.
TEST_P(FittingTest, ATapLineHeightChangeMovesTheNotesAsFarAsTheTapArea) {
  const AspectCase& c = GetParam();
  engine::Screen::SetResolution(c.width, c.height);
  controller_->FitCamerasToScreen();
  Step();
  const float tap = controller_->tTapArea->Position().y;
  const float container = scene_.container->GetTransform()->Position().y;

  engine::PlayerPrefs::SetInt("tap_area_position", 2);
  controller_->RefreshTapAreaPositionY();
  Step();
  const float tapShift = controller_->tTapArea->Position().y - tap;
  EXPECT_GT(tapShift, 0);
  EXPECT_NEAR(scene_.container->GetTransform()->Position().y - container, tapShift, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, FittingTest,
                         ::testing::Values(AspectCase{720, 1280, kMainSize, kStageSize},
                                           // 9:19.5: both grow by 1.21875.
                                           AspectCase{720, 1560, kMainSize * 1.21875f, kStageSize * 1.21875f},
                                           AspectCase{720, 960, kMainSize * 0.75f, kStageSize * 0.75f},
                                           // The main camera stops at 10; the stage camera does not.
                                           AspectCase{360, 1080, 10, kStageSize * 1.6875f},
                                           // A landscape window: the main camera stops at 3.5.
                                           AspectCase{1280, 640, 3.5f, kStageSize * 0.28125f}));

TEST_F(FittingTest, TheStageGoesOnItsLayerAndItsEdgeObjectsAreAnchored) {
  engine::Layers::Define(8, "Map");  // as the game defines it at start-up
  engine::Screen::SetResolution(720, 1560);
  engine::Transform* stage = map_->GetTransform();
  engine::GameObject* sign = engine::GameObject::Create("sign");
  sign->GetTransform()->SetParent(stage, false);
  sign->GetTransform()->SetPosition({0.5f, 0, 0});
  sign->AddComponent<WorldObjectPositionController>()->anchor = ScreenAnchor::TOP_CENTER;
  engine::GameObject* skipped = engine::GameObject::Create("skipped");
  skipped->GetTransform()->SetParent(stage, false);
  skipped->SetTag(std::string(GameObjectExtensions::kLayerSkipTag));
  engine::GameObject* video = engine::GameObject::Create("video");
  video->GetTransform()->SetParent(stage, false);
  video->AddComponent<engine::VideoPlayer>()->SetRenderMode(engine::VideoRenderMode::CameraFarPlane);
  engine::GameObject* underVideo = engine::GameObject::Create("under video");
  underVideo->GetTransform()->SetParent(video->GetTransform(), false);
  underVideo->SetActive(false);

  controller_->FitCamerasToScreen();

  const int mapLayer = engine::Layers::NameToLayer("Map");
  EXPECT_EQ(map_->GetGameObject()->Layer(), mapLayer);
  EXPECT_EQ(sign->Layer(), mapLayer);
  EXPECT_EQ(skipped->Layer(), engine::Layers::kDefault);
  EXPECT_EQ(video->Layer(), engine::Layers::kDefault);
  EXPECT_EQ(underVideo->Layer(), engine::Layers::kDefault);
  // The top edge as the fitted stage camera sees it.
  EXPECT_FLOAT_EQ(sign->GetTransform()->Position().y, kStageSize * 1.21875f);
  EXPECT_FLOAT_EQ(sign->GetTransform()->Position().x, 0.5f);

  controller_->ResetTapAreaLayer();
  EXPECT_EQ(controller_->tTapArea->GetGameObject()->Layer(), engine::Layers::kDefault);
}

TEST_F(FittingTest, ABannerChangeMovesTheTapAreaAndTheWaitingNotesTogether) {
  engine::PlayerPrefs::SetInt("tap_area_position", 2);
  controller_->tapAreaPositionY = GameConfig::LINE_POS_Y;
  const float container = scene_.container->GetTransform()->Position().y;
  controller_->RefreshTapAreaPositionY();
  Step();
  const float rise = GameConfig::LINE_POS_Y_HIGH - GameConfig::LINE_POS_Y;
  EXPECT_FLOAT_EQ(controller_->tapAreaPositionY, GameConfig::LINE_POS_Y_HIGH);
  EXPECT_FLOAT_EQ(controller_->tTapArea->LocalPosition().y, GameConfig::LINE_POS_Y_HIGH);
  EXPECT_FLOAT_EQ(scene_.container->GetTransform()->Position().y, container + rise);

  // Unchanged: nothing moves again.
  controller_->RefreshTapAreaPositionY();
  EXPECT_FLOAT_EQ(scene_.container->GetTransform()->Position().y, container + rise);
}

// The popup reports the failure and so does the fitting: it is sent twice, and the log tells it.
TEST_F(FittingTest, AStageThatCannotBeFoundShowsThePopupAndIsReportedTwice) {
  RegisterPopupContent();
  // A log of its own: one left by an earlier or a parallel run would count its events too.
  const engine::testing::TempFolder folder;
  auto analytics = std::make_shared<engine::LocalAnalytics>();
  analytics->SetLogPath(folder.Path() / "analytics.jsonl");
  engine::Services::SetAnalytics(analytics);
  Song song;
  song.id = "Lumi";
  song.weekId = "w1";
  song.isIncludeInBuild = true;
  engine::LogCapture log;
  controller_->HandleMapNotFound(song);
  EXPECT_TRUE(log.Contains("The stage of Lumi (week w1) cannot be had", engine::LogLevel::kError));
  int reports = 0;
  for (const auto& event : analytics->Events())
    if (event.value("name", "") == "DownloadSongFail:Lumi" && event.value("value", 0.0) == 1.0) ++reports;
  EXPECT_EQ(reports, 2);
  ASSERT_NE(CommonPopup::ins(), nullptr);
  EXPECT_TRUE(CommonPopup::ins()->GetGameObject()->ActiveInHierarchy());
  engine::Services::Reset();
}

}  // namespace
}  // namespace tapline::testing
