// The play screens as the game ships them (the ads stand-in's strip up, character skills on as the
// server's config turns them on, Mira with two active skills in use) at the game's window, 9:19.5 and
// 16:9: falling notes, rising notes and two players. Mid-song, the skill row's buttons stay off every
// drawn receptor and out of the lanes' notes, the score line, the time bar and the stage's show props off
// the receptors, the props whole and off the health and time bars and each other, and the receptors keep a
// margin above the strip. In the first story song's dialogue the frame-rate line stays off the dialogue's
// box. Frames are kept as "<test temp folder>/play_screens/<layout>_<shape>.png".
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/hud/skill_item_controller.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/stage/map_data.h"
#include "game/stage/random_enable_sprite.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/game/scenes/screen_layout_checks.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

// The space a receptor keeps above the strip, in screen pixels: a finger on its lower edge must not
// reach the ad.
constexpr float kStripMargin = 8;

struct Layout {
  const char* name;
  GameMode mode;
  const char* scene;
};

const Layout kLayouts[] = {{"falling", GameMode::FreePlay, SceneController::SCENE_GAME},
                           {"rising", GameMode::FreePlayNoteUp, SceneController::SCENE_GAME_NOTE_UP},
                           {"two_players", GameMode::TwoMarlix, SceneController::SCENE_GAME_TWO_MARLIX}};

class PlayScreenClearanceTest : public MenuTapTest, public ::testing::WithParamInterface<Ratio> {
 protected:
  PlayScreenClearanceTest() { engine::PlayerPrefs::SetString("InUseCharacter", "mira"); }

  // The song started in `mode` from Home on the shape's screen, its scene open.
  void StartSong(GameMode mode, const char* song, const char* scene) {
    UseRatio(GetParam());
    // The song plays in step with the frames, so its notes are in by the same frame on a loaded machine.
    engine::AudioSystem::Current().UseVirtualDevice();
    Open(SceneController::SCENE_HOME);
    Step(3);
    LevelController* level = LevelController::ins.Get();
    level->isSelectPlayer1 = true;
    level->StartGame(mode, song, false);
    Open(scene);
  }
  // The song of `layout` started and played untouched until notes have come in.
  GameController* Play(const Layout& layout) {
    StartSong(layout.mode, "week1_drift", layout.scene);
    GameController* game = GameController::THIS.Get();
    if (!game || !StepUntil([&] { return game->isPlaying(); }, 30)) return nullptr;
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    renderer.SetEnabled(false);
    Step(60 * 8);
    renderer.SetEnabled(true);
    Step();
    return game;
  }

  ConfigOverride<int> skills_{GameConfig::ENABLE_CHARACTER_SKILL, 1};
};

// The screen places of a tap area's drawn receptors (enabled and not see-through).
std::vector<engine::Rect> DrawnReceptors(const GameController& game, const engine::Transform* area) {
  std::vector<engine::Rect> drawn;
  if (!area) return drawn;
  for (const engine::SpriteRenderer* marker :
       area->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
    if (marker->IsActiveAndEnabled() && marker->GetColor().a > 0)
      drawn.push_back(engine::testing::ScreenRect(*marker, *game.mainCamera));
  return drawn;
}

std::vector<engine::Rect> AllDrawnReceptors(const GameController& game) {
  std::vector<engine::Rect> all = DrawnReceptors(game, game.tTapArea.Get());
  for (const engine::Rect& upper : DrawnReceptors(game, game.tTapArea2.Get())) all.push_back(upper);
  return all;
}

// Where each lane's notes go: a receptor's width over the lane, from the spawn point to the screen's edge
// past the line, where a missed note leaves.
std::vector<engine::Rect> NoteColumns(const GameController& game,
                                      const std::vector<engine::Rect>& receptors) {
  std::vector<engine::Rect> columns;
  const float height = static_cast<float>(engine::Screen::Height());
  const float halfWidth = receptors.empty() ? 0 : receptors.front().width / 2;
  for (const auto& spawn : game.defaulBoxPos) {
    const engine::Vector3 at = game.mainCamera->WorldToScreenPoint(spawn->Position());
    const bool rising = game.isNoteDownToUp;
    columns.push_back(
        engine::Rect::MinMax(at.x - halfWidth, rising ? at.y : 0, at.x + halfWidth, rising ? height : at.y));
  }
  return columns;
}

std::string Describe(const engine::Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + ")";
}

// The screen place of everything a HUD widget draws: its rect and those of its shown parts (the health
// bar's icons stand out above and below the bar).
engine::Rect DrawnRect(engine::GameObject& widget) {
  engine::Rect drawn = engine::testing::WholeScreenRect(widget);
  for (engine::RectTransform* part : widget.GetComponentsInChildren<engine::RectTransform>(false)) {
    const engine::Rect r = engine::testing::ScreenRect(*part);
    drawn = engine::Rect::MinMax(std::min(drawn.x, r.x), std::min(drawn.y, r.y),
                                 std::max(drawn.XMax(), r.XMax()), std::max(drawn.YMax(), r.YMax()));
  }
  return drawn;
}

TEST_P(PlayScreenClearanceTest, TheHudStaysOffTheReceptorsAndTheNotesAndTheReceptorsOffTheStrip) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    GameController* game = Play(layout);
    ASSERT_NE(game, nullptr);
    const AdsManager* ads = AdsManager::ins.Get();
    ASSERT_TRUE(ads && ads->IsBannerDisplayed()) << "the strip is up as the game ships";
    engine::testing::CaptureFrame(*world_, "play_screens", std::string(layout.name) + "_" + GetParam().name);

    const std::vector<engine::Rect> receptors = AllDrawnReceptors(*game);
    ASSERT_GE(receptors.size(), 4u);
    for (const engine::Rect& receptor : receptors)
      EXPECT_GE(receptor.y, ads->GetBannerHeight() + kStripMargin)
          << "a receptor on the strip " << Describe(receptor);

    // The stage's show props (a card to rub, a cheer board) never stand behind a receptor, where they
    // would read as controls.
    std::vector<engine::GameObject*> props;
    const engine::GameObject* stage = game->mapData->GetGameObject();
    for (const OnTapSprite* prop : stage->GetComponentsInChildren<OnTapSprite>(false))
      props.push_back(prop->GetGameObject());
    for (const RandomEnableSprite* prop : stage->GetComponentsInChildren<RandomEnableSprite>(false))
      props.push_back(prop->GetGameObject());
    for (const engine::GameObject* prop : props)
      for (const engine::SpriteRenderer* picture :
           prop->GetComponentsInChildren<engine::SpriteRenderer>(false))
        for (const engine::Rect& receptor : receptors)
          EXPECT_FALSE(engine::testing::ScreenRect(*picture, *game->mapCamera).Overlaps(receptor))
              << prop->Name() << " behind a receptor " << Describe(receptor);
    // Each prop shows whole, clear of the health and time bars that would hide part of it, and of the
    // other prop.
    const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::Width()),
                              static_cast<float>(engine::Screen::Height()));
    const std::vector<engine::Rect> bars = {DrawnRect(*game->healthBar->GetGameObject()),
                                            DrawnRect(*game->timeBar->GetGameObject())};
    std::vector<engine::Rect> propAreas;
    for (const engine::GameObject* prop : props) {
      const engine::Transform* root = prop->GetTransform();
      while (root->Parent() != stage->GetTransform()) root = root->Parent();
      std::optional<engine::Rect> area;
      for (const engine::SpriteRenderer* picture :
           root->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        const engine::Rect shown = engine::testing::ScreenRect(*picture, *game->mapCamera);
        area = area ? engine::Rect::MinMax(std::min(area->x, shown.x), std::min(area->y, shown.y),
                                           std::max(area->XMax(), shown.XMax()),
                                           std::max(area->YMax(), shown.YMax()))
                    : shown;
      }
      if (!area) continue;
      const std::string name = root->GetGameObject()->Name();
      EXPECT_EQ(area->Intersect(screen), *area) << name << " cut by the screen's edge " << Describe(*area);
      for (const engine::Rect& bar : bars)
        EXPECT_FALSE(area->Overlaps(bar))
            << name << " " << Describe(*area) << " behind a HUD bar " << Describe(bar);
      for (const engine::Rect& other : propAreas)
        EXPECT_FALSE(area->Overlaps(other)) << name << " " << Describe(*area) << " on another prop";
      propAreas.push_back(*area);
    }

    const auto expectClear = [](engine::GameObject* widget, const std::vector<engine::Rect>& kept) {
      const engine::Rect shown = ScreenRectOf(widget);
      ExpectOnScreen(widget);
      for (const engine::Rect& place : kept)
        EXPECT_FALSE(shown.Overlaps(place))
            << widget->Name() << " " << Describe(shown) << " meets " << Describe(place);
    };
    // The score line lies at the screen's foot, where missed notes leave: it keeps off the receptors.
    // Two players read their scores on the bar instead.
    const engine::UiText* score = game->gameUI->textInfo.Get();
    if (score->GetGameObject()->ActiveInHierarchy() && !score->Text().empty())
      expectClear(score->GetGameObject(), receptors);
    expectClear(game->timeBar->GetGameObject(), receptors);
    std::vector<engine::Rect> notes = receptors;
    for (const engine::Rect& column : NoteColumns(*game, receptors)) notes.push_back(column);
    if (SkillContainerController* row = game->skillContainer.Get()) {
      const auto buttons = row->container->GetGameObject()->GetComponentsInChildren<SkillItemController>();
      EXPECT_EQ(buttons.size(), 2u) << "Mira's two active skills";
      for (SkillItemController* button : buttons) expectClear(button->GetGameObject(), notes);
    } else {
      EXPECT_EQ(std::string(layout.name), "two_players") << "only two players play without skills";
    }
  }
}

// The first story week's first song opens on its dialogue: the frame-rate line, shown as the game ships,
// stays off the dialogue's box, whose line the player reads.
TEST_P(PlayScreenClearanceTest, TheFrameRateLineStaysOffTheStoryDialogueBox) {
  StartSong(GameMode::StoryMode, "week1_dawn", SceneController::SCENE_GAME);
  ASSERT_TRUE(StepUntilReady(
      [] {
        const engine::GameObject* dialogue = engine::GameObject::Find("Story dialogue");
        return dialogue && dialogue->ActiveInHierarchy();
      },
      300, std::chrono::seconds(60)))
      << "the dialogue opens";
  Step(30);
  ASSERT_TRUE(AdsManager::ins && AdsManager::ins->IsBannerDisplayed()) << "the strip is up as the game ships";
  engine::testing::CaptureFrame(*world_, "play_screens", std::string("dialogue_") + GetParam().name);

  const FpsCounter* overlay = FpsCounter::ins.Get();
  ASSERT_TRUE(overlay && overlay->text->GetGameObject()->ActiveInHierarchy()) << "the line shows";
  ASSERT_FALSE(overlay->text->Text().empty());
  // The lines as drawn from the top of the label's rect, in screen pixels.
  engine::UiText& text = *overlay->text;
  const engine::Rect label = ScreenRectOf(text.GetGameObject());
  const float lines = text.PreferredHeight() * label.height / text.GetRectTransform()->Size().y;
  const engine::Rect shown(label.x, label.YMax() - lines, label.width, lines);
  engine::Transform* box = engine::GameObject::Find("Story dialogue")->GetTransform()->Find("Box");
  ASSERT_NE(box, nullptr);
  const engine::Rect boxRect = ScreenRectOf(box->GetGameObject());
  EXPECT_FALSE(shown.Overlaps(boxRect))
      << "\"" << text.Text() << "\" " << Describe(shown) << " under the box " << Describe(boxRect);
  ExpectOnScreen(text.GetGameObject());
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayScreenClearanceTest,
                         ::testing::Values(Ratio{"9x16", 540, 960}, Ratio{"9x19_5", 540, 1170},
                                           Ratio{"16x9", 960, 540}, Ratio{"16x9_720", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapline::testing
