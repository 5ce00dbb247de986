// The free-play list's figure as the player sees it, from Home at a portrait and a landscape screen: the
// shipped atlas export drawn in its corner and moving through its "Prepare" range, frowning ("Ehh") at a
// typed search that finds nothing, back to waiting when the search is typed away, and cheering ("Yay") as a
// row's play button starts a song. The frames are kept in the test's temporary folder ("free_play_figure/").
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/stage/atlas/main_animation.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/free_play_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

class FreePlayFigureTest : public ShapedFreePlayTest {
 protected:
  FreePlayFigureTest() { engine::Input::Reset(); }
  ~FreePlayFigureTest() override { engine::Input::Reset(); }

  engine::Image Capture(const std::string& moment) {
    engine::Canvas::ForceUpdateCanvases();
    return engine::testing::CaptureFrame(*world_, "free_play_figure", moment + "_" + GetParam().name);
  }
  // The figure's pixels in a frame, row by row.
  static std::vector<uint8_t> FigurePixels(const engine::Image& frame, engine::RectTransform& corner) {
    const engine::Rect shown = engine::testing::ScreenRect(corner);
    std::vector<uint8_t> pixels;
    for (int y = static_cast<int>(shown.y); y < static_cast<int>(shown.y + shown.height); ++y)
      for (int x = static_cast<int>(shown.x); x < static_cast<int>(shown.x + shown.width); ++x) {
        const uint8_t* p = frame.At(x, frame.height - 1 - y);
        pixels.insert(pixels.end(), p, p + 4);
      }
    return pixels;
  }
  // The label of the range the figure's frame lies in.
  static std::string RangeShown(const MainAnimation& figure) {
    std::string range;
    int start = -1;
    for (const auto& [label, frame] : figure.frameLabels)
      if (frame <= figure.currentFrame && frame > start) {
        start = frame;
        range = label;
      }
    return range;
  }
};

TEST_P(FreePlayFigureTest, TheFigureWaitsFrownsAtAnEmptySearchAndCheersForASong) {
  EnterModeSelect();
  PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, "tutorial", 1);
  FreePlayController* freePlay = TapFreePlay();
  ASSERT_NE(freePlay, nullptr);
  ListSongController& list = *freePlay->listSongController;
  ASSERT_NE(list.figure.Get(), nullptr) << "the shipped export loads";
  const engine::Ref<MainAnimation> shown = list.figure;  // gone once the game scene takes over
  const MainAnimation& figure = *shown;
  EXPECT_EQ(figure.frameLabels.size(), 3u);
  auto* corner = engine::RectTransform::Of(*freePlay->GetTransform()->Find("Figure")->GetGameObject());
  ASSERT_NE(corner, nullptr);

  // Waiting: drawn in its corner once its first frame is due, its frames moving on within the range.
  Step(10);
  const engine::Image first = Capture("prepare");
  EXPECT_EQ(RangeShown(figure), "Prepare");
  const std::vector<uint8_t> before = FigurePixels(first, *corner);
  int inked = 0;
  for (size_t i = 0; i < before.size(); i += 4) inked += before[i] + before[i + 1] + before[i + 2] > 450;
  EXPECT_GT(inked, static_cast<int>(before.size() / 4 / 20)) << "the figure is drawn, not an empty corner";
  Step(24);
  EXPECT_EQ(RangeShown(figure), "Prepare") << "the range loops";
  EXPECT_NE(FigurePixels(Capture("prepare_later"), *corner), before) << "and the figure moves";

  // A typed search that finds nothing, then one that finds a song.
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnSearch"));
  ASSERT_TRUE(engine::testing::Tap(*world_, "SearchInput"));
  engine::Input::State().PushText("zzzq");
  Step(3);
  EXPECT_TRUE(list.listSongs.empty());
  EXPECT_EQ(RangeShown(figure), "Ehh");
  (void)Capture("ehh");
  for (int i = 0; i < 4; ++i) {
    engine::Input::State().PushKeyDown(engine::KeyCode::Backspace);
    Step();
    engine::Input::State().PushKeyUp(engine::KeyCode::Backspace);
    Step();
  }
  EXPECT_FALSE(list.listSongs.empty()) << "the search typed away";
  EXPECT_EQ(RangeShown(figure), "Prepare") << "waiting again over the whole list";
  ASSERT_TRUE(engine::testing::Tap(*world_, "BtnCloseSearch"));
  Step(2);

  // The first row's play button starts its song: the figure cheers while the game loads.
  auto* row = static_cast<SongUI*>(list.scroller->CellAtDataIndex(0));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
  for (int i = 0; i < 30 && shown && RangeShown(figure) != "Yay"; ++i) Step();
  ASSERT_TRUE(shown) << "still on screen as the song starts";
  EXPECT_EQ(RangeShown(figure), "Yay");
  (void)Capture("yay");
}

INSTANTIATE_TEST_SUITE_P(Screens, FreePlayFigureTest,
                         ::testing::Values(ScreenShape{"portrait_9x16", 360, 640},
                                           ScreenShape{"landscape_16x9", 640, 360}),
                         ShapeName);

}  // namespace
}  // namespace tapline::testing
