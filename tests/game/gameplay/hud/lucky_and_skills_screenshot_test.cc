// Mid-song with character skills on and Mira in use, drawn offscreen at 9:16 and 16:9: a falling lucky star
// over the lanes, a caught one pulsing at the health bar, the boost star with its hand, and the skill row
// at "3" of auto play beside "AUTO PLAY" with the healing button half refilled. The frames go to the test's
// temporary folder ("lucky_skills/<shape>_<frame>.png").
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/rect.h"
#include "engine/render/sprite_renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/hud/skill_item_controller.h"
#include "game/gameplay/lucky/derod_eded_boost_item.h"
#include "game/gameplay/lucky/derod_eded_item.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/gameplay/notes/music_controller.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/game/scenes/skills_play_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::testing::PixelsIn;
using engine::testing::ScreenRect;

bool Gold(const uint8_t* p) {
  return p[0] > 180 && p[1] > 120 && p[2] < 120;
}

// The rect scaled by `factor` about its centre.
engine::Rect Grown(const engine::Rect& rect, float factor) {
  const engine::Vector2 centre = rect.Center();
  return {centre.x - rect.width * factor / 2, centre.y - rect.height * factor / 2, rect.width * factor,
          rect.height * factor};
}

class LuckyAndSkillsShots : public SkillsPlayTest<ShapedSceneTest> {
 protected:
  LuckyAndSkillsShots() : SkillsPlayTest("lucky_skills") {}

  int GoldIn(const engine::Image& frame, const engine::SpriteRenderer& sprite, const GameController& game) {
    return PixelsIn(frame, ScreenRect(sprite, *game.mainCamera), Gold);
  }
  // What the row must leave clear: the HUD's rows, the score line and the pause button.
  static std::vector<std::pair<std::string, engine::GameObject*>> KeptClear(const GameController& game) {
    GameUI& ui = *game.gameUI;
    return {{"the pause button", ui.buttonPause.Get()},
            {"the song's name", ui.hudContainer->Find("Title")->GetGameObject()},
            {"the score line", ui.textInfo->GetGameObject()},
            {"the health bar", game.healthBar->GetGameObject()},
            {"the time bar", game.timeBar->GetGameObject()}};
  }
};

TEST_P(LuckyAndSkillsShots, StarsAndTheSkillRowDrawInTheirPlacesMidSong) {
  GameController* game = EnterSongWithMira(4, 1.0 / 60.0);
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlaying());
  LuckyItemManager* lucky = LuckyItemManager::ins.Get();
  LuckyItemController* stars = lucky->GetListLuckyItemsByType(LuckyItemType::DerodEded);
  LuckyItemController* boosts = lucky->GetListLuckyItemsByType(LuckyItemType::DerodEdedItemBoost);

  stars->GenerateItem();
  auto* star = dynamic_cast<DerodEdedItem*>(stars->luckyItems.back().Get());
  ASSERT_NE(star, nullptr);
  const auto* starLook = star->GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>();
  // It comes in from above the view and falls to its middle.
  const float middle = static_cast<float>(engine::Screen::Height()) * 0.6f;
  for (int frame = 0; frame < 240 && ScreenRect(*starLook, *game->mainCamera).YMax() > middle; ++frame)
    Step();
  const engine::Image falling = Render("star_falling");
  EXPECT_GT(GoldIn(falling, *starLook, *game), 200) << "the falling star is drawn";
  const engine::Rect starBox = ScreenRect(*starLook, *game->mainCamera);
  EXPECT_GT(starBox.y, 0) << "mid-fall, on screen";

  lucky->HandleTouch(star->GetTransform()->Position(), game->isNoteDownToUp);
  boosts->GenerateItem();
  Step(40);
  auto* boost = dynamic_cast<DerodEdedBoostItem*>(boosts->luckyItems.back().Get());
  ASSERT_NE(boost, nullptr);
  const engine::Image atTheBar = Render("star_caught_and_boost");
  EXPECT_NEAR(star->GetTransform()->LocalScale().x, 0.6f, 0.11f) << "the caught star pulses at the bar";
  EXPECT_GT(PixelsIn(atTheBar, ScreenRect(*boost->iconHand, *game->mainCamera),
                     [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }),
            30)
      << "its hand";
  for (const engine::SpriteRenderer* part :
       {starLook, static_cast<const engine::SpriteRenderer*>(boost->iconOff.Get())}) {
    const engine::Rect box = ScreenRect(*part, *game->mainCamera);
    EXPECT_TRUE(box.x >= -1 && box.XMax() <= engine::Screen::Width() + 1)
        << "on screen: " << box.x << " " << box.width;
  }

  SkillContainerController* row = game->skillContainer.Get();
  std::vector<SkillItemController*> buttons =
      row->container->GetGameObject()->GetComponentsInChildren<SkillItemController>();
  ASSERT_EQ(buttons.size(), 2u);
  // The stars by the bar's end, the caught one at the peak of its pulse, the skill row and the pause button
  // keep apart, and the pause button is a square a finger reaches.
  const engine::Camera& camera = *game->mainCamera;
  engine::GameObject* pause = game->gameUI->buttonPause.Get();
  const float peak = 0.7f / star->GetTransform()->LocalScale().x;
  const std::vector<std::pair<std::string, engine::Rect>> starBoxes = {
      {"the caught star", Grown(ScreenRect(*starLook, camera), peak)},
      {"the boost star", ScreenRect(*boost->iconOff, camera)},
      {"the boost star's hand", ScreenRect(*boost->iconHand, camera)}};
  std::vector<std::pair<std::string, engine::GameObject*>> widgets = {{"the pause button", pause}};
  for (SkillItemController* button : buttons) widgets.emplace_back("a skill button", button->GetGameObject());
  for (const auto& [starName, starBox] : starBoxes)
    for (const auto& [widgetName, widget] : widgets)
      EXPECT_FALSE(starBox.Overlaps(ScreenRectOf(widget))) << starName << " over " << widgetName;
  for (const auto& [name, part] : KeptClear(*game))
    if (part != pause) {
      EXPECT_FALSE(Overlap(pause, part)) << "the pause button over " << name;
    }
  for (SkillItemController* button : buttons)
    EXPECT_FALSE(Overlap(pause, button->GetGameObject())) << "the pause button over a skill button";
  EXPECT_TRUE(engine::testing::Reachable(pause));
  const engine::Rect pauseBox = ScreenRectOf(pause);
  EXPECT_NEAR(pauseBox.width, pauseBox.height, 1) << "the pause button's shape";
  ASSERT_TRUE(engine::testing::Tap(*world_, buttons[1]->GetGameObject()));
  Step(15 * 60);
  ASSERT_TRUE(engine::testing::Tap(*world_, buttons[0]->GetGameObject()));
  for (int frame = 0; frame < 300 && buttons[0]->countDown->Text() != "3"; ++frame) Step();
  const engine::Image skills = Render("skill_row");
  EXPECT_EQ(buttons[0]->countDown->Text(), "3");
  EXPECT_GT(Lit(skills, buttons[0]->countDown->GetGameObject()), 10) << "the countdown's ink";
  EXPECT_NE(game->gameUI->textInfo->Text().find("AUTO PLAY"), std::string::npos);
  EXPECT_NEAR(buttons[1]->imgRefill->FillAmount(), 0.4f, 0.1f) << "healing about half refilled";
  for (SkillItemController* button : buttons) {
    ExpectOnScreen(button->GetGameObject());
    EXPECT_GT(Coloured(skills, button->icon->GetGameObject()), 100) << "its icon";
    for (const auto& [name, part] : KeptClear(*game))
      EXPECT_FALSE(Overlap(button->GetGameObject(), part)) << name;
  }
  const engine::Rect rowBox = ScreenRectOf(row->GetGameObject());
  for (const engine::Ref<engine::Transform>& lane : game->defaulBoxPos) {
    // The row stays above where falling notes come in, or, on a wide screen, beside the lanes.
    const engine::Vector3 spawn = game->mainCamera->WorldToScreenPoint(lane->Position());
    const bool beside = spawn.x > rowBox.XMax() + 20;
    EXPECT_TRUE(beside || rowBox.y > spawn.y) << "the row covers lane notes at " << spawn.x << "," << spawn.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LuckyAndSkillsShots, PortraitAndLandscape(), ShapeName);

}  // namespace
}  // namespace tapline::testing
