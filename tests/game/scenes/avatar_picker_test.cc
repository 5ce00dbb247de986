#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/normal_player_ui.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

constexpr const char* kAvatarKey = "PlayerAvatarIdKey";

// The customisation view opened from the mode select, its avatar drop-down in the header, with every
// interstitial the rules are asked for shown and counted.
class AvatarPickerTest : public testing::SceneSwitchTest {
 protected:
  AvatarPickerTest() {
    engine::PlayerPrefs::DeleteAll();
    ModeSelectController::preSubscene.reset();
    engine::Screen::SetResolution(360, 640);
    ads_->SetFill(true);
    GameConfig::TIME_BETWEEN_TWO_ADS_VIDEO = 0;  // put back after each test
    GameConfig::NUMBER_TIME_PLAY_GAME_CAN_SHOW_ADS = 0;
    Open(SceneController::SCENE_HOME);
    Step(3);
  }

  // The catalogue's avatar icons, read before any picker starts.
  std::vector<engine::Ref<engine::Sprite>> CatalogueIcons() {
    return LevelController::ins->GetSongData()->CharacterIcons();
  }
  NormalPlayerUI& OpenPicker() {
    Open(SceneController::SCENE_MODE_SELECT());
    Step(3);
    LevelController::ins->screenName = "Map";
    ModeSelectController::ins->OpenSubScreen("character");
    Step(3);
    NormalPlayerUI* picker = engine::FindObjectOfType<NormalPlayerUI>();
    EXPECT_NE(picker, nullptr);
    return *picker;
  }
  // Taps the drop-down open, then the row of `index` in its list.
  void Choose(NormalPlayerUI& picker, int index) {
    ASSERT_TRUE(engine::testing::Tap(*world_, picker.GetGameObject()));
    ASSERT_TRUE(picker.dropdownAvatar->IsExpanded());
    ASSERT_TRUE(engine::testing::Tap(*world_, "Item " + std::to_string(index) + ": "));
  }
  static std::string Stored() { return engine::PlayerPrefs::GetString(kAvatarKey, "<none>"); }
  size_t Ads() const { return ads_->Shown().size(); }
};

TEST_F(AvatarPickerTest, OpeningWithoutAStoredIdChoosesNothingUntilThePlayerTaps) {
  const std::vector<engine::Ref<engine::Sprite>> icons = CatalogueIcons();
  ASSERT_GE(icons.size(), 2u);
  NormalPlayerUI& picker = OpenPicker();
  engine::Dropdown& dropdown = *picker.dropdownAvatar;
  EXPECT_EQ(dropdown.Options().size(), icons.size());
  EXPECT_EQ(dropdown.Value(), -1);
  EXPECT_TRUE(picker.gNoAvatar->ActiveSelf()) << "the face says what it is for";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(kAvatarKey));
  EXPECT_EQ(Ads(), 0u);

  ASSERT_NO_FATAL_FAILURE(Choose(picker, 1));
  EXPECT_EQ(Stored(), icons[1]->Name());
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_FALSE(picker.gNoAvatar->ActiveSelf());
  EXPECT_EQ(dropdown.CaptionImage()->GetSprite(), icons[1].Get());
  EXPECT_EQ(Ads(), 1u) << "a choice may be followed by an interstitial";
}

// Two icons with one name: the first is shown for the stored id, and either stores that id.
TEST_F(AvatarPickerTest, AStoredIdSelectsTheFirstIconOfThatNameWithoutStoringAgain) {
  const std::vector<engine::Ref<engine::Sprite>> icons = CatalogueIcons();
  ASSERT_GE(icons.size(), 2u);
  const std::string twice = icons[1]->Name();
  NormalPlayerUI::avatarIcons = {{icons[0], icons[1], icons[0], icons[1]}};
  engine::PlayerPrefs::SetString(kAvatarKey, twice);
  NormalPlayerUI& picker = OpenPicker();
  EXPECT_EQ(picker.dropdownAvatar->Value(), 1);
  EXPECT_FALSE(picker.gNoAvatar->ActiveSelf());
  EXPECT_EQ(Ads(), 0u) << "opening is not a choice";

  ASSERT_NO_FATAL_FAILURE(Choose(picker, 3));
  EXPECT_EQ(Stored(), twice);
  EXPECT_EQ(picker.dropdownAvatar->Value(), 3);
  EXPECT_EQ(Ads(), 1u);
  CloseOpenInterstitial();
  ASSERT_NO_FATAL_FAILURE(Choose(picker, 0));
  EXPECT_EQ(Stored(), icons[0]->Name());
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.XMax() <= outer.XMax() &&
         inner.YMax() <= outer.YMax();
}

// The header with the picker closed and open, drawn offscreen at each shape: the face inside the header,
// clear of the title and the back button, its stand-in picture drawn while nothing is chosen, and every row
// of the open list on screen with its icon drawn.
class AvatarPickerShapeTest : public AvatarPickerTest,
                              public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(AvatarPickerShapeTest, TheHeaderShowsThePickerAndItsOpenList) {
  const auto [width, height] = GetParam();
  const std::string shape = std::to_string(width) + "x" + std::to_string(height);
  engine::Screen::SetResolution(width, height);
  NormalPlayerUI& picker = OpenPicker();
  engine::Canvas::ForceUpdateCanvases();
  const engine::Image closed = engine::testing::CaptureFrame(*world_, "avatar_picker", "closed_" + shape);
  EXPECT_GT(engine::testing::PixelsIn(closed, *engine::RectTransform::Of(*picker.gNoAvatar),
                                      [](const uint8_t* p) { return p[0] + p[1] + p[2] > 600; }),
            10)
      << "no ink in the hint";
  engine::Transform* header = picker.GetTransform()->Parent();
  const engine::Rect face = engine::testing::ScreenRect(*engine::RectTransform::Of(*picker.GetGameObject()));
  EXPECT_TRUE(
      Inside(face, engine::testing::ScreenRect(*engine::RectTransform::Of(*header->GetGameObject()))));
  EXPECT_FALSE(
      engine::testing::ScreenRect(*engine::RectTransform::Of(*header->Find("Title")->GetGameObject()))
          .Overlaps(face));
  EXPECT_FALSE(
      engine::testing::ScreenRect(*engine::RectTransform::Of(*header->Find("BtnBack")->GetGameObject()))
          .Overlaps(face));

  ASSERT_TRUE(engine::testing::Tap(*world_, picker.GetGameObject()));
  engine::Canvas::ForceUpdateCanvases();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "avatar_picker", "open_" + shape);
  const engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  ASSERT_FALSE(picker.dropdownAvatar->Options().empty());
  for (size_t i = 0; i < picker.dropdownAvatar->Options().size(); ++i) {
    engine::GameObject* row = engine::GameObject::Find("Item " + std::to_string(i) + ": ");
    ASSERT_NE(row, nullptr) << i;
    EXPECT_TRUE(Inside(engine::testing::ScreenRect(*engine::RectTransform::Of(*row)), screen)) << i;
    auto& image = *engine::RectTransform::Of(*row->GetTransform()->Find("Item Image")->GetGameObject());
    // The list is white: an icon is whatever is not.
    EXPECT_GT(
        engine::testing::PixelsIn(frame, image, [](const uint8_t* p) { return p[0] + p[1] + p[2] < 600; }),
        10)
        << "no icon drawn in row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AvatarPickerShapeTest,
                         ::testing::Values(std::pair{360, 640}, std::pair{640, 360}));

}  // namespace
}  // namespace tapline
