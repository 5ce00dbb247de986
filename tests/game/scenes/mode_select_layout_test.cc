#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/font/font_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_config.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/mode_select_controller.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/scenes/screen_layout_checks.h"

namespace tapline {
namespace {

// The mode select at 9:16 and 16:9: the main view's buttons sit apart on screen, and its difficulty
// selector stays in sight, untouched by them and by the story screen drawn over them. The frames are kept
// for review.
class ModeSelectLayoutTest : public testing::ShapedSceneTest {
 protected:
  ModeSelectLayoutTest() : ShapedSceneTest("mode_select") {}
  static engine::RectTransform* RectOf(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object ? engine::RectTransform::Of(*object) : nullptr;
  }
  static bool Overlap(engine::RectTransform& a, engine::RectTransform& b) {
    const auto ca = a.GetWorldCorners();
    const auto cb = b.GetWorldCorners();
    return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
  }
  // Where the label's text is drawn, in world units: its laid-out size centred on its rect, a best-fit
  // label at the largest size that fits the rect.
  static engine::Rect TextBox(engine::UiText& label) {
    engine::RectTransform& rect = *engine::RectTransform::Of(*label.GetGameObject());
    const auto corners = rect.GetWorldCorners();
    const engine::Rect box{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                           corners[2].y - corners[0].y};
    engine::TextStyle style = label.Style();
    const int wrapWidth = label.Wrap() ? static_cast<int>(rect.Width()) : 0;
    const auto size = [&](int fontSize) {
      style.fontSize = fontSize;
      return engine::FontSystem::Current().PreferredSize(label.Text(), style, wrapWidth);
    };
    engine::Vector2 text = size(label.FontSize());
    if (label.BestFit()) {
      for (int fontSize = label.MaxSize(); fontSize >= label.MinSize(); --fontSize) {
        text = size(fontSize);
        if (text.x <= rect.Width() && text.y <= rect.Height()) break;
      }
    }
    const float scale = box.width / rect.Width();
    const float width = text.x * scale, height = text.y * scale;
    return {box.x + (box.width - width) / 2, box.y + (box.height - height) / 2, width, height};
  }
  // The button's labels all lie inside it with room around them: an eighth of the text's height.
  static void ExpectLabelsPadded(engine::GameObject& button) {
    const auto corners = engine::RectTransform::Of(button)->GetWorldCorners();
    for (engine::UiText* label : button.GetComponentsInChildren<engine::UiText>()) {
      if (label->Text().empty()) continue;
      const engine::Rect text = TextBox(*label);
      const float pad = text.height / 8;
      const std::string what = button.Name() + " \"" + label->Text() + "\"";
      EXPECT_GE(text.x, corners[0].x + pad - 0.01f) << what;
      EXPECT_LE(text.x + text.width, corners[2].x - pad + 0.01f) << what;
      EXPECT_GE(text.y, corners[0].y + pad - 0.01f) << what;
      EXPECT_LE(text.y + text.height, corners[2].y - pad + 0.01f) << what;
    }
  }
  void ExpectClearOf(engine::RectTransform& selector, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      engine::RectTransform* other = RectOf(names[i]);
      ASSERT_NE(other, nullptr) << names[i];
      EXPECT_FALSE(Overlap(selector, *other)) << names[i];
    }
  }
};

TEST_P(ModeSelectLayoutTest, TheDifficultySelectorShowsOnTheMainViewAndOverTheStoryScreen) {
  // The gacha's tile shows while a gacha is open.
  testing::ConfigOverride<int> gacha(GameConfig::GACHA_SYSTEM_ENABLE, 1);
  // The running event's tile shows.
  testing::ConfigOverride<int> banner{GameConfig::LOCAL_ADS_BANNER_ENABLE, 0};
  // The ranking controls show.
  testing::ConfigOverride<int> calls(GameConfig::IS_CALL_API_REQUEST, 1);
  testing::ConfigOverride<int> ranking(GameConfig::PP_RANKING_ENABLE, 1);
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  ASSERT_NO_FATAL_FAILURE(StepUntilOverlayGone());
  Render("main_view");
  SelectMode* selector = ModeSelectController::ins->selectMode.Get();
  ASSERT_NE(selector, nullptr);
  engine::RectTransform& rect = *engine::RectTransform::Of(*selector->GetGameObject());
  static constexpr const char* kMainView[] = {
      "BtnStoryMode",     "BtnFreePlay",     "BtnStart",      "BtnPractice",    "BtnHome",
      "BtnLeaderboard",   "BtnPPRanking",    "BtnCustomise",  "SwapCharacter",  "BtnCharacterTest",
      "BtnAchievements",  "BtnGacha",        "BtnNoteUpMode", "BtnShooterMode", "BtnHopBallMode",
      "BtnTwoPlayerMode", "BtnRegularEvent", "BtnChallenge",  "BtnLandscape"};
  ExpectClearOf(rect, kMainView, std::size(kMainView));
  // The main view's buttons sit apart, each whole on screen.
  for (size_t i = 0; i < std::size(kMainView); ++i) {
    testing::ExpectOnScreen(engine::GameObject::Find(kMainView[i]));
    for (size_t j = i + 1; j < std::size(kMainView); ++j)
      EXPECT_FALSE(Overlap(*RectOf(kMainView[i]), *RectOf(kMainView[j])))
          << kMainView[i] << " " << kMainView[j];
  }

  engine::GameObject::Find("BtnStoryMode")->GetComponent<engine::Button>()->onClick.Invoke();
  Step(2);
  Render("story");
  engine::GameObject* story = ModeSelectController::ins->weekSelect.Get();
  ASSERT_TRUE(story->ActiveInHierarchy());
  EXPECT_GT(selector->GetTransform()->GetSiblingIndex(), story->GetTransform()->GetSiblingIndex())
      << "drawn over the story screen";
  static constexpr const char* kStory[] = {"ModList", "BtnBack", "BtnStartWeek", "WeekItemHolder"};
  ExpectClearOf(rect, kStory, std::size(kStory));
  EXPECT_TRUE(selector->GetGameObject()->ActiveInHierarchy());
}

// Every label sits inside its button with room around it, and the title keeps a margin from the profile
// header and the settings above it and from the first button under it.
TEST_P(ModeSelectLayoutTest, LabelsFitTheirButtonsAndTheTitleKeepsAMargin) {
  testing::ConfigOverride<int> gacha(GameConfig::GACHA_SYSTEM_ENABLE, 1);
  testing::ConfigOverride<int> calls(GameConfig::IS_CALL_API_REQUEST, 1);
  testing::ConfigOverride<int> ranking(GameConfig::PP_RANKING_ENABLE, 1);
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  ASSERT_NO_FATAL_FAILURE(StepUntilOverlayGone());
  Render("labels");
  static constexpr const char* kButtons[] = {
      "BtnPractice",     "BtnStoryMode",     "BtnFreePlay",      "BtnStart",       "BtnCustomise",
      "BtnLeaderboard",  "BtnPPRanking",     "BtnHome",          "BtnNoteUpMode",  "BtnShooterMode",
      "BtnHopBallMode",  "BtnTwoPlayerMode", "BtnPreviousMode",  "BtnCurrentMode", "BtnNextMode",
      "BtnAchievements", "BtnGacha",         "BtnCharacterTest", "BtnChallenge",   "BtnLandscape"};
  for (const char* name : kButtons) {
    engine::GameObject* button = engine::GameObject::Find(name);
    ASSERT_NE(button, nullptr) << name;
    ExpectLabelsPadded(*button);
  }

  engine::GameObject* titleObject = engine::GameObject::Find("Title");
  ASSERT_NE(titleObject, nullptr);
  const engine::Rect title = TextBox(*titleObject->GetComponent<engine::UiText>());
  const float margin = title.height / 4;
  for (const char* above : {"PlayerInfo", "BtnSettings"}) {
    engine::RectTransform* rect = RectOf(above);
    ASSERT_NE(rect, nullptr) << above;
    EXPECT_LE(title.y + title.height + margin, rect->GetWorldCorners()[0].y) << above;
  }
  EXPECT_GE(title.y - margin, RectOf("BtnPractice")->GetWorldCorners()[2].y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ModeSelectLayoutTest, testing::PortraitAndLandscape(), testing::ShapeName);

}  // namespace
}  // namespace tapline
