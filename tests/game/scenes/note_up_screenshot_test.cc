// Drawn headless at 9:16 and 16:9 (the song also at 9:19.5): a song in the note-up layout mid-play, a
// free-play row with every one of its buttons out, and Home asking a returning player for a review. Frames
// are kept as
// "<test temp folder>/note_up_screens/<screen>_<ratio>.png".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/notes/box_base.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/home_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/storage/player_data_store.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/popups/dialogs/rate_popup.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"

namespace tapline::testing {
namespace {

// Each entry is a name, a width and a height in pixels, and the name ends up in the frame's file
// name and in the failure trace. 540 by 960 is 9:16 because 960 * 9 / 16 = 540.
const Ratio kRatios[] = {{"9x16", 540, 960}, {"16x9", 960, 540}};
// The song gets an extra tall screen, 540 * 19.5 / 9 = 1170, because its checks compare the lanes
// with fractions of the height and with the banner strip.
const Ratio kPlayRatios[] = {{"9x16", 540, 960}, {"9x19.5", 540, 1170}, {"16x9", 960, 540}};

class NoteUpScreenshotTest : public MenuTapTest {
 protected:
  // Runs one more frame before keeping the picture, so checks placed after a Capture see the scene
  // one frame later than those before it. With "note_up_play" and "9x19.5" the name becomes
  // "note_up_play_9x19.5".
  engine::Image Capture(const std::string& screen, const Ratio& ratio) {
    Step();
    return engine::testing::CaptureFrame(*world_, "note_up_screens", screen + "_" + ratio.name);
  }
  static void ExpectReadable(engine::GameObject& root) {
    // Each problem is a non-fatal failure, so one run reports every bad label and still goes on to
    // the next ratio.
    for (const std::string& problem : engine::testing::LabelProblems(root)) ADD_FAILURE() << problem;
  }
  // Whether two widgets' screen areas overlap (touching edges do not).
  static bool Overlap(engine::GameObject& a, engine::GameObject& b) {
    // Corners 0 and 2 serve as the lowest and highest x and y, which holds for upright, unrotated
    // widgets. The comparisons are strict: spans 0 to 100 and 100 to 180 give 100 < 100, so
    // neighbours that only touch pass.
    const auto p = engine::RectTransform::Of(a)->GetWorldCorners();
    const auto q = engine::RectTransform::Of(b)->GetWorldCorners();
    return p[0].x < q[2].x && q[0].x < p[2].x && p[0].y < q[2].y && q[0].y < p[2].y;
  }
};

// The screen places of the receptors of a tap area that are drawn (enabled and not see-through).
std::vector<engine::Rect> DrawnReceptors(const GameController& game, const engine::Transform& area) {
  std::vector<engine::Rect> drawn;
  // The sprites live in the world, so the game's main camera turns them into screen rectangles
  // that can be compared with the HUD and the banner height.
  for (const engine::SpriteRenderer* marker :
       area.GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(false))
    if (marker->IsActiveAndEnabled() && marker->GetColor().a > 0)
      drawn.push_back(engine::testing::ScreenRect(*marker, *game.mainCamera));
  return drawn;
}

// Every drawn piece of the HUD that covers one of the lanes' drawn receptors, by name.
std::vector<std::string> HudOverReceptors(const GameController& game) {
  // Both tap areas are asked, but a row that isn't drawn adds nothing, so HUD pieces over a hidden
  // row don't count.
  std::vector<engine::Rect> receptors;
  for (const engine::Transform* area : {game.tTapArea.Get(), game.tTapArea2.Get()})
    for (const engine::Rect& drawn : DrawnReceptors(game, *area)) receptors.push_back(drawn);
  std::vector<std::string> covering;
  // Goes through the canvases found in the scene, not just the game's own HUD, so a popup or
  // overlay left over the lanes is reported too.
  for (engine::Canvas* canvas : engine::FindObjectsOfType<engine::Canvas>())
    for (engine::Graphic* drawn : canvas->GetGameObject()->GetComponentsInChildren<engine::Graphic>(false)) {
      // A fully transparent graphic hides nothing from the player, so it may lie over a receptor.
      if (!drawn->IsActiveAndEnabled() || drawn->GetColor().a <= 0) continue;
      const engine::Rect shown =
          engine::testing::ScreenRect(*engine::RectTransform::Of(*drawn->GetGameObject()));
      for (const engine::Rect& receptor : receptors)
        if (shown.Overlaps(receptor)) {
          covering.push_back(drawn->GetGameObject()->Name());
          // One hit is enough: a wide panel over all four receptors is named once, not four times.
          break;
        }
    }
  return covering;
}

TEST_F(NoteUpScreenshotTest, ASongMidPlayWithItsNotesRisingToTheTopLine) {
  for (const Ratio& ratio : kPlayRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    Open(SceneController::SCENE_HOME);
    Step(3);
    // The mode and song are chosen before the game scene opens; the songID check further down
    // confirms that the choice reached the game.
    LevelController::ins->StartGame(GameMode::FreePlayNoteUp, "week1_drift", false);
    Open(SceneController::SCENE_GAME_NOTE_UP);
    GameController* game = GameController::THIS.Get();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
    EXPECT_EQ(game->songID, "week1_drift");
    // 840 frames, 14 seconds at 60 frames a second, so that the song is well under way and notes
    // are on the lanes.
    Step(60 * 14);
    const engine::Camera& lanes = *game->mainCamera;
    // Screen y grows upwards, so the higher line has the larger value. At 540 by 960 the rising
    // line must lie above 672 and the tap area below 384.
    const float top = lanes.WorldToScreenPoint(game->tTapArea2->Position()).y;
    const float tap = lanes.WorldToScreenPoint(game->tTapArea->Position()).y;
    EXPECT_GT(top, ratio.height * 0.7f) << "the line the notes rise to is in the top part";
    EXPECT_LT(tap, ratio.height * 0.4f) << "the tap area is in the bottom part";
    int onScreen = 0;
    // Short and long notes come from separate pools, and a note of either kind is enough. Empty
    // and inactive entries are skipped.
    for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()})
      for (const auto& note : pool->InUseList())
        if (note && note->ActiveSelf()) {
          const float y = lanes.WorldToScreenPoint(note->GetTransform()->Position()).y;
          onScreen += y > 0 && y < ratio.height;
        }
    EXPECT_GT(onScreen, 0) << "notes on their way up";
    EXPECT_TRUE(DrawnReceptors(*game, *game->tTapArea).empty()) << "no second row under the rising notes";
    const std::vector<engine::Rect> line = DrawnReceptors(*game, *game->tTapArea2);
    EXPECT_EQ(line.size(), 4u) << "the perfect line's row";
    const AdsManager* ads = AdsManager::ins.Get();
    // Fatal, because the strip comparisons below mean something only while a banner is up.
    ASSERT_TRUE(ads && ads->IsBannerDisplayed()) << "the strip is up as the game ships";
    // The banner's height doubles as the y of its upper edge, measured from the bottom of the
    // screen, so it compares directly with a receptor's lower edge.
    const float stripTop = ads->GetBannerHeight();
    for (const engine::Rect& receptor : line) EXPECT_GT(receptor.y, stripTop) << "clear of the strip";
    // Notes already touched are left out. This check reads the note's boxPosition, while the count
    // above reads its transform.
    for (const GameObjectPool* pool : {game->boxSquarePool.get(), game->boxSquareLongPool.get()})
      for (const auto& note : pool->InUseList())
        if (note && note->ActiveSelf() && !note->GetComponent<BoxBase>()->isTouched) {
          // A rising note comes in over its lane just above the strip, not from under it.
          const float y = lanes.WorldToScreenPoint(note->GetComponent<BoxBase>()->boxPosition).y;
          EXPECT_GT(y, stripTop) << "a note under the strip";
        }
    // Taken before the last checks, so the picture exists even when one of them fails.
    Capture("note_up_play", ratio);
    for (const std::string& name : HudOverReceptors(*game)) ADD_FAILURE() << name << " covers a receptor";
    ExpectReadable(*game->gameUI->GetGameObject());
  }
}

TEST_F(NoteUpScreenshotTest, AFreePlayRowWithAllItsButtonsOut) {
  // Stays in force for both ratios, since it lives as long as the test body.
  ConfigOverride<int> recording(GameConfig::ENABLE_RECORDED_ACTION_TRACKING, 1);
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    Open(SceneController::SCENE_HOME);
    Step(3);
    // Every listed song gets a recording before free play opens, so whichever unlocked row is
    // found can show its recording button.
    for (const SongPtr& song : LevelController::ins->listSong)
      PlayerDataStore::SetRecordedList(song->id, {"take-1"});
    const FreePlayController* freePlay = TapIntoFreePlay();
    ASSERT_NE(freePlay, nullptr);
    SongUI* row = nullptr;
    // Looks only at cells the scroller has active now and takes the first that fits. The cast is
    // unchecked, so it relies on this list's cells being SongUI.
    for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells())
      if (auto* song = static_cast<SongUI*>(cell);
          song->isUnlocked && song->btnPreviewRecorded->ActiveInHierarchy() &&
          song->selectGameNoteDirection->GetGameObject()->ActiveInHierarchy()) {
        row = song;
        break;
      }
    ASSERT_NE(row, nullptr) << "an unlocked row with recordings and the direction tabs";
    // The row found may lie partly outside the list's view, where its buttons could be neither
    // pictured nor reached.
    ASSERT_TRUE(engine::testing::ScrollIntoView(*world_, *row->GetGameObject(),
                                                *freePlay->listSongController->scroller->GetGameObject()));
    Capture("free_play_row", ratio);
    const SelectGameNoteDirection& direction = *row->selectGameNoteDirection;
    std::vector<engine::GameObject*> buttons = {row->btnPreviewRecorded.Get(), row->songOption.Get(),
                                                direction.tabNoteUp->GetGameObject(),
                                                direction.tabNoteDown->GetGameObject()};
    // The music preview button is optional: with it there are five buttons and ten pairs to
    // compare, without it four and six.
    if (row->btnPreviewMusic->ActiveInHierarchy()) buttons.push_back(row->btnPreviewMusic.Get());
    for (engine::GameObject* button : buttons) EXPECT_TRUE(Reachable(button)) << button->Name();
    // Starting b after a compares each pair once and never a button with itself.
    for (size_t a = 0; a < buttons.size(); ++a)
      for (size_t b = a + 1; b < buttons.size(); ++b)
        EXPECT_FALSE(Overlap(*buttons[a], *buttons[b]))
            << buttons[a]->Name() << " and " << buttons[b]->Name();
    ExpectReadable(*row->GetGameObject());
  }
}

TEST_F(NoteUpScreenshotTest, HomeAskingForAReview) {
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    RatePopup* rate = nullptr;
    // The question doesn't have to appear on a given start, so up to 40 seeds are tried. The loop
    // stops at the first that shows it, leaving that Home open for the picture; if none does, rate
    // stays null and the test fails below.
    for (uint32_t seed = 0; seed < 40 && !rate; ++seed) {
      UseRatio(ratio);
      OpenHomeOfStart(HomeController::kStartsBeforeRateQuestion - 1, seed);
      if (RatePopup* shown = engine::FindObjectOfType<HomeController>()->ratePopup.Get(); shown->isShow())
        rate = shown;
    }
    ASSERT_NE(rate, nullptr);
    Capture("home_rate_question", ratio);
    EXPECT_TRUE(Reachable(rate->btnYes->GetGameObject()));
    EXPECT_TRUE(Reachable(rate->btnNo->GetGameObject()));
    ExpectReadable(*rate->GetGameObject());
  }
}

}  // namespace
}  // namespace tapline::testing
