/*
 * Drives the free play and practice screens through a live world, draws them offscreen and checks
 * both the objects and the pixels they left. Each test first stores the player state, then opens
 * the screen by its buttons, steps until things have settled, and calls Render once the screen
 * stands as wanted. The helpers then take an object's rectangle and count bright pixels of the
 * captured frame inside it. Rectangles are read from the live objects, so a frame can only be
 * checked against a screen that has not moved since its capture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/font/font_system.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/free_play_tab_header_controller_new.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/practice_free_play_tab_header_controller.h"
#include "game/menus/browse/freeplay/practice_song_ui.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/music_player_screen.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/storage/player_data_store.h"
#include "tests/support/frame_capture.h"
#include "tests/support/free_play_fixture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// Free play as the player sees it, drawn offscreen at the two phone shapes: the strip, song rows (one
// unlocked with its high score, one locked behind three ads and its coin price) and the music player
// slid in. The frames are written to the test's temporary folder.
class FreePlayScreenshotTest : public testing::ShapedFreePlayTest {
 protected:
  // The ad count is a static that outlives the test. Resetting it here rather than at the end of
  // the body also covers a test that an ASSERT leaves early.
  ~FreePlayScreenshotTest() override { GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 0; }

  // The layout is brought up to date before the step, so the capture does not show stale
  // positions. The shape names the frame and the folder tells apart several frames taken at one
  // shape, such as the boost panel and the item store.
  engine::Image Render(const std::string& folder = "free_play") {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, folder, GetParam().name);
  }
  // The threshold is on the sum of the three channels, at most 765: white (765) and a gold of 255,
  // 200, 0 (455) count as ink, while a middle grey of 128 each (384) does not.
  static int InkIn(const engine::Image& frame, const engine::GameObject& object) {
    // Light ink (white or the gold of the high score) over the dark rows.
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(object),
                                     [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; });
  }
  // A label with glyphs for every letter and light ink inside its rect.
  void ExpectDrawn(const engine::Image& frame, const engine::UiText* label) {
    // A failed ASSERT returns from this helper only: the null label is reported, not dereferenced
    // here, and the calling test goes on.
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->Text());
    EXPECT_FALSE(label->Text().empty());
    const auto& fonts = world_->Service<engine::FontSystem>();
    // Looks the text up byte by byte. The cast keeps a byte above 127 from turning negative where
    // char is signed.
    for (char c : label->Text()) EXPECT_TRUE(fonts.CanRender(static_cast<unsigned char>(c)));
    EXPECT_GT(InkIn(frame, *label->GetGameObject()), 10) << "no ink in the label";
  }
  // Gives null both when the path leads nowhere and when the object there carries no text;
  // ExpectDrawn turns either into a failure.
  static engine::UiText* LabelOf(const engine::ListCell& cell, const char* path) {
    engine::Transform* child = cell.GetTransform()->Find(path);
    return child ? child->GetGameObject()->GetComponent<engine::UiText>() : nullptr;
  }
};

TEST_P(FreePlayScreenshotTest, StripRowsAndMusicPlayerAreDrawnWithRealGlyphs) {
  // These three ads are the "x3" expected on the locked row's button further down.
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 3;
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  const std::vector<SongPtr>& songs = LevelController::ins->listSong;
  ASSERT_GE(songs.size(), 3u);
  // The unlock and the score are stored before free play is tapped, so the rows are filled from
  // them when the screen opens.
  PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, songs[0]->id, 1);
  PlayerDataStore::TrySetHighScore(GameMode::FreePlay, songs[0]->id, 123456);
  songs[1]->NumCoinUnlockRuntime(-1);  // no price of its own: the default price
  FreePlayController* freePlay = TapFreePlay();
  ASSERT_NE(freePlay, nullptr);
  MusicPlayerScreen* player = MusicPlayerScreen::ins.Get();
  ASSERT_NE(player, nullptr);
  player->OnClickButtonShow();
  // Gives the music player time to slide in; its resting place at x = 0 is checked below.
  Step(30);
  // One frame serves all the pixel checks of this test. Nothing is stepped after it, so the
  // rectangles read later still match what was drawn.
  const engine::Image frame = Render();

  // The strip: ALL, NEW and Favorite with their labels, two separators, then mod icons.
  FreePlayTabHeaderControllerNew& strip = *freePlay->tabHeaderController;
  int icons = 0;
  for (engine::ListCell* cell : strip.scroller->ActiveCells()) {
    auto* tab = static_cast<FreePlayTabHeaderNew*>(cell);
    if (engine::Transform* label = tab->GetTransform()->Find("Label"))
      ExpectDrawn(frame, label->GetGameObject()->GetComponent<engine::UiText>());
    // The comparison with 20 yields a bool, so a tab adds at most one: 21 bright pixels count as 1
    // and 20 as 0. The brightness limit of 200 is half that for text, which lets darker artwork
    // count.
    if (tab->icon && tab->icon->GetSprite() && tab->GetGameObject()->ActiveInHierarchy())
      icons += engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*tab->icon->GetGameObject()),
                                         [](const uint8_t* p) { return p[0] + p[1] + p[2] > 200; }) > 20;
  }
  EXPECT_GE(icons, 2) << "mod icons are drawn";

  // Rows: the unlocked one with name, singer and high score; the next locked with "x3" and its price.
  engine::RecyclingListView& rows = *freePlay->listSongController->scroller;
  // Data indexes 0 and 1 are the songs prepared above. A null cell stays null through the
  // static_cast, so the two ASSERTs below still catch it.
  auto* unlocked = static_cast<SongUI*>(rows.CellAtDataIndex(0));
  auto* locked = static_cast<SongUI*>(rows.CellAtDataIndex(1));
  ASSERT_NE(unlocked, nullptr);
  ASSERT_NE(locked, nullptr);
  ExpectDrawn(frame, LabelOf(*unlocked, "SongName"));
  ExpectDrawn(frame, LabelOf(*unlocked, "Singer"));
  ExpectDrawn(frame, LabelOf(*unlocked, "UnlockGroup/Highscore"));
  EXPECT_EQ(LabelOf(*unlocked, "UnlockGroup/Highscore")->Text(), "HighScore: 123,456");
  ExpectDrawn(frame, LabelOf(*locked, "SongName"));
  ExpectDrawn(frame, LabelOf(*locked, "BtnUnlockAds/Text"));
  EXPECT_EQ(LabelOf(*locked, "BtnUnlockAds/Text")->Text(), "x3");
  ExpectDrawn(frame, LabelOf(*locked, "BtnUnlockCoin/Text"));
  // The expected price is asked of the song itself, so the check follows the default price instead
  // of fixing a number.
  EXPECT_EQ(LabelOf(*locked, "BtnUnlockCoin/Text")->Text(), std::to_string(songs[1]->GetUnlockCoinPrice()));

  // The music player has slid in at the left edge.
  EXPECT_NEAR(player->container->AnchoredPosition().x, 0, 1);
  ExpectDrawn(frame, player->songTimeTxt.Get());

  // The item panel's labels at the right of the title row.
  for (const char* path : {"ItemPanel/BtnListMaps/Text", "ItemPanel/BtnListSongs/Text"}) {
    engine::Transform* label = freePlay->GetTransform()->Find(path);
    ASSERT_NE(label, nullptr) << path;
    ExpectDrawn(frame, label->GetGameObject()->GetComponent<engine::UiText>());
  }
}

// The boost row with the Speed slider open at x1.5, then the item store at x3 for 60 coins: every label
// inked, every picture drawn, all of it on screen and clear of the tab strip and the song list.
TEST_P(FreePlayScreenshotTest, TheBoostRowSpeedSliderAndItemStoreAreDrawn) {
  // One Speed item is enough to switch the boost on, and leaves the "0" that is checked once the
  // panel is drawn.
  PlayerDataStore::SetBoostItemCount(BoostItemType::Speed, 1);
  PlayerDataStore::SetBoostItemCount(BoostItemType::Health, 4);
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnFreePlay"));
  Step(3);
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  // Searches from the free play root at each call and gives null for an unknown path; the text
  // helper below passes that null on.
  const auto part = [&](const std::string& path) {
    engine::Transform* found = freePlay->GetTransform()->Find(path);
    return found ? found->GetGameObject() : nullptr;
  };
  const auto text = [&](const std::string& path) {
    engine::GameObject* object = part(path);
    return object ? object->GetComponent<engine::UiText>() : nullptr;
  };
  const std::string row = "ItemPanel/BoostItems/";
  ASSERT_TRUE(engine::testing::Tap(*world_, part(row + "BtnBoostSpeed")));
  const engine::Rect track = engine::testing::WholeScreenRect(*part("ItemPanel/SpeedSliderPanel/Slider"));
  // A point 28% along the track at half its height: a track starting at 100 and 200 wide gives x =
  // 156. Start and end of the drag are the same point, so it amounts to a press, and the slider
  // must then read x1.5.
  const engine::Vector2 at{track.x + 0.28f * track.width, track.y + track.height / 2};
  engine::testing::Drag(*world_, at, at, 1);
  ASSERT_EQ(text(row + "BtnBoostSpeed/Info")->Text(), "x1.5");
  const engine::Image panel = Render("boost_panel");

  // A lower limit than for text, since pictures are coloured: pure red (255) counts, a dark grey
  // of 80 each (240) does not.
  const auto pictured = [](const engine::Image& frame, engine::GameObject* object) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*object),
                                     [](const uint8_t* p) { return p[0] + p[1] + p[2] > 250; });
  };
  const engine::Rect screen{0, 0, static_cast<float>(GetParam().width),
                            static_cast<float>(GetParam().height)};
  // Half a pixel of slack on each side absorbs rounding in the layout: on a screen 360 wide, a
  // right edge at 360.4 is inside and one at 360.6 is not.
  const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
  };
  const engine::Rect list = engine::testing::WholeScreenRect(*part("ListColumn"));
  // Starts below zero so that a first button flush with the screen's left edge passes the strict
  // comparison.
  float left = -1;
  // The kinds must be listed in their order on screen from left to right, because each button is
  // compared with the one before it.
  for (const char* kind : {"Health", "GhostTap", "DerodEded", "Speed"}) {
    SCOPED_TRACE(kind);
    const std::string button = row + "BtnBoost" + kind;
    const engine::Rect rect = engine::testing::WholeScreenRect(*part(button));
    EXPECT_TRUE(inside(rect, screen));
    // Screen y grows upwards, so the list's y plus its height is its top edge.
    EXPECT_GE(rect.y, list.y + list.height) << "above the song list";
    EXPECT_GT(rect.x, left) << "side by side";
    // Half a pixel short of the right edge, so that touching buttons pass: one at 10 and 50 wide
    // leaves 59.5, after which a neighbour at 60 passes and one at 59 fails as overlapping.
    left = rect.x + rect.width - 0.5f;
    EXPECT_GT(pictured(panel, part(button + "/Icon")), 100) << "the picture is drawn";
    // An empty Info or Num is allowed and skipped here, as ExpectDrawn would fail it.
    for (const char* label : {"/Info", "/Num"})
      if (!text(button + label)->Text().empty()) ExpectDrawn(panel, text(button + label));
  }
  EXPECT_EQ(text(row + "BtnBoostSpeed/Num")->Text(), "0");
  EXPECT_GT(pictured(panel, part(row + "BtnBoostSpeed/InUse")), 30) << "the in-use mark";
  const engine::Rect slider = engine::testing::WholeScreenRect(*part("ItemPanel/SpeedSliderPanel"));
  EXPECT_TRUE(inside(slider, screen));
  EXPECT_GT(pictured(panel, part("ItemPanel/SpeedSliderPanel/Slider/Handle/Knob")), 30);

  ASSERT_TRUE(engine::testing::Tap(*world_, part(row + "BtnBoostSpeed")));
  // With none of this item left, the tap on its button brings up the store that the following
  // steps use.
  PlayerDataStore::SetBoostItemCount(BoostItemType::GhostTap, 0);
  ASSERT_TRUE(engine::testing::Tap(*world_, part(row + "BtnBoostGhostTap")));
  // Two increases must bring the offer to x3, and its price of 60 then works out at 20 coins an
  // item.
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(engine::testing::Tap(*world_, part("BuyItemStorePopup/Box/CoinOffer/BtnIncrease")));
  const std::string coin = "BuyItemStorePopup/Box/CoinOffer/", ad = "BuyItemStorePopup/Box/AdOffer/";
  ASSERT_EQ(text(coin + "Quantity")->Text(), "x3");
  ASSERT_EQ(text(coin + "BtnBuyByCoin/Price")->Text(), "60");
  // A second capture, since the earlier panel frame was taken before the popup opened; the checks
  // from here on read this one.
  const engine::Image store = Render("item_store");
  const engine::Rect box = engine::testing::WholeScreenRect(*part("BuyItemStorePopup/Box"));
  EXPECT_TRUE(inside(box, screen));
  // The first entry is spelled as a std::string because a braced list in a range-for needs a
  // single element type; a bare literal beside the concatenated strings would not compile.
  for (const std::string& label :
       {std::string("BuyItemStorePopup/Box/Title"), coin + "Info", coin + "Quantity",
        coin + "BtnBuyByCoin/Price", ad + "Info", ad + "Quantity", ad + "BtnBuyByAds/Caption"}) {
    ExpectDrawn(store, text(label));
    EXPECT_TRUE(inside(engine::testing::WholeScreenRect(*part(label)), box)) << label;
  }
  for (const std::string& picture :
       {coin + "Icon", ad + "Icon", coin + "BtnBuyByCoin/Coin", ad + "BtnBuyByAds/Play"})
    EXPECT_GT(pictured(store, part(picture)), 100) << picture;
  const engine::Rect coinSide = engine::testing::WholeScreenRect(*part(coin + "BtnBuyByCoin"));
  const engine::Rect adSide = engine::testing::WholeScreenRect(*part(ad + "BtnBuyByAds"));
  EXPECT_LE(coinSide.x + coinSide.width, adSide.x) << "the two offers side by side";
}

// Practice as the player sees it: its strip and rows, each row with its difficulty selector in sight and
// no note-direction tabs.
TEST_P(FreePlayScreenshotTest, PracticeRowsShowTheirDifficultySelector) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  // Runs the click handlers directly, without a pointer or a hit test, so this says nothing about
  // whether the button can be reached by touch.
  engine::GameObject::Find("BtnPractice")->GetComponent<engine::Button>()->onClick.Invoke();
  Step(30);
  engine::GameObject* screen = engine::GameObject::Find("PracticeFreePlay");
  ASSERT_NE(screen, nullptr);
  const engine::Image frame = Render("practice");

  auto* strip = screen->GetComponentInChildren<PracticeFreePlayTabHeaderController>();
  ASSERT_NE(strip, nullptr);
  for (const engine::Ref<TabHeader>& tab : strip->TabHeaders())
    if (tab->text) ExpectDrawn(frame, tab->text.Get());
  engine::RecyclingListView& rows = *screen->GetComponent<ListSongController>()->scroller;
  int playable = 0;
  for (int i = 0; i < 3; ++i) {
    // The dynamic_cast gives null for a missing cell and for a row of another type alike, so the
    // ASSERT covers both.
    auto* row = dynamic_cast<PracticeSongUI*>(rows.CellAtDataIndex(i));
    ASSERT_NE(row, nullptr);
    ExpectDrawn(frame, LabelOf(*row, "SongName"));
    // A locked row is checked for its name only. The count of the others is asserted after the
    // loop, so the selector checks cannot pass by never running.
    if (!row->isUnlocked) continue;
    ++playable;
    ExpectDrawn(frame, LabelOf(*row, "UnlockGroup/SelectMode/BtnCurrentMode/NORMAL"));
    // Reads the object's own active flag, so the tabs must be switched off themselves and not
    // merely hidden by a parent.
    EXPECT_FALSE(row->selectGameNoteDirection->GetGameObject()->ActiveSelf());
  }
  EXPECT_GE(playable, 1);
}

// Runs each test above once per shape, six runs in all. Both are 360 wide, 40 pixels to the unit:
// 16 units give 640 and 19.5 give 780.
INSTANTIATE_TEST_SUITE_P(Phones, FreePlayScreenshotTest,
                         ::testing::Values(testing::ScreenShape{"portrait_9x16", 360, 640},
                                           testing::ScreenShape{"portrait_9x19_5", 360, 780}),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
