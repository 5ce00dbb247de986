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

namespace tapline {
namespace {

// Free play as the player sees it, drawn offscreen at the two phone shapes: the strip, song rows (one
// unlocked with its high score, one locked behind three ads and its coin price) and the music player
// slid in. The frames are written to the test's temporary folder.
class FreePlayScreenshotTest : public testing::ShapedFreePlayTest {
 protected:
  ~FreePlayScreenshotTest() override { GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 0; }

  engine::Image Render(const std::string& folder = "free_play") {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, folder, GetParam().name);
  }
  static int InkIn(const engine::Image& frame, const engine::GameObject& object) {
    // Light ink (white or the gold of the high score) over the dark rows.
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(object),
                                     [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; });
  }
  // A label with glyphs for every letter and light ink inside its rect.
  void ExpectDrawn(const engine::Image& frame, const engine::UiText* label) {
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->Text());
    EXPECT_FALSE(label->Text().empty());
    const auto& fonts = world_->Service<engine::FontSystem>();
    for (char c : label->Text()) EXPECT_TRUE(fonts.CanRender(static_cast<unsigned char>(c)));
    EXPECT_GT(InkIn(frame, *label->GetGameObject()), 10) << "no ink in the label";
  }
  static engine::UiText* LabelOf(const engine::ListCell& cell, const char* path) {
    engine::Transform* child = cell.GetTransform()->Find(path);
    return child ? child->GetGameObject()->GetComponent<engine::UiText>() : nullptr;
  }
};

TEST_P(FreePlayScreenshotTest, StripRowsAndMusicPlayerAreDrawnWithRealGlyphs) {
  GameConfig::NUMBER_ADS_TO_UNLOCK_SONG = 3;
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
  const std::vector<SongPtr>& songs = LevelController::ins->listSong;
  ASSERT_GE(songs.size(), 3u);
  PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, songs[0]->id, 1);
  PlayerDataStore::TrySetHighScore(GameMode::FreePlay, songs[0]->id, 123456);
  songs[1]->NumCoinUnlockRuntime(-1);  // no price of its own: the default price
  FreePlayController* freePlay = TapFreePlay();
  ASSERT_NE(freePlay, nullptr);
  MusicPlayerScreen* player = MusicPlayerScreen::ins.Get();
  ASSERT_NE(player, nullptr);
  player->OnClickButtonShow();
  Step(30);
  const engine::Image frame = Render();

  // The strip: ALL, NEW and Favorite with their labels, two separators, then mod icons.
  FreePlayTabHeaderControllerNew& strip = *freePlay->tabHeaderController;
  int icons = 0;
  for (engine::ListCell* cell : strip.scroller->ActiveCells()) {
    auto* tab = static_cast<FreePlayTabHeaderNew*>(cell);
    if (engine::Transform* label = tab->GetTransform()->Find("Label"))
      ExpectDrawn(frame, label->GetGameObject()->GetComponent<engine::UiText>());
    if (tab->icon && tab->icon->GetSprite() && tab->GetGameObject()->ActiveInHierarchy())
      icons += engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*tab->icon->GetGameObject()),
                                         [](const uint8_t* p) { return p[0] + p[1] + p[2] > 200; }) > 20;
  }
  EXPECT_GE(icons, 2) << "mod icons are drawn";

  // Rows: the unlocked one with name, singer and high score; the next locked with "x3" and its price.
  engine::RecyclingListView& rows = *freePlay->listSongController->scroller;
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

// Practice as the player sees it: its strip and rows, each row with its difficulty selector in sight and
// no note-direction tabs.
TEST_P(FreePlayScreenshotTest, PracticeRowsShowTheirDifficultySelector) {
  ASSERT_NO_FATAL_FAILURE(EnterModeSelect());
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
    auto* row = dynamic_cast<PracticeSongUI*>(rows.CellAtDataIndex(i));
    ASSERT_NE(row, nullptr);
    ExpectDrawn(frame, LabelOf(*row, "SongName"));
    if (!row->isUnlocked) continue;
    ++playable;
    ExpectDrawn(frame, LabelOf(*row, "UnlockGroup/SelectMode/BtnCurrentMode/NORMAL"));
    EXPECT_FALSE(row->selectGameNoteDirection->GetGameObject()->ActiveSelf());
  }
  EXPECT_GE(playable, 1);
}

INSTANTIATE_TEST_SUITE_P(Phones, FreePlayScreenshotTest,
                         ::testing::Values(testing::ScreenShape{"portrait_9x16", 360, 640},
                                           testing::ScreenShape{"portrait_9x19_5", 360, 780}),
                         testing::ShapeName);

}  // namespace
}  // namespace tapline
