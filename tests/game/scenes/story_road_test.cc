/*
 * Taps its way from Home to the story screen and checks that the week panel and the mod list
 * beside it agree on the selected week, its lock and its tracks, first by their state and then by
 * the pixels of a captured frame. The helpers read the panel and the list through two pointers
 * that are null until the story screen is open, so a test fills them, through EnterStory or by
 * hand, before it uses any helper that reads them. Unlocks, scores and clears live in the saved
 * player data, which is wiped for each test and written before the story screen opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/weeks/mod_list_ui.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/menus/home/home_controller.h"
#include "game/results/high_score.h"
#include "game/storage/player_data_store.h"
#include "game/ui/weeks/week_progression_item.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// The player's road from Home into the story screen of the mode select, on the built-in catalogue, at 9:16.
class StoryRoadTest : public testing::SceneSwitchTest {
 protected:
  // Saved unlocks and scores from an earlier test would change the opening week and the locks, so
  // they are wiped before any scene opens.
  StoryRoadTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetResolution(360, 640);
  }

  // A failed tap marks the test as failed but returns only from this helper; the caller carries on
  // with its next line.
  void Press(const std::string& name) { ASSERT_TRUE(engine::testing::Tap(*world_, name)); }
  // Home, Start, then Story Mode, with the given story weeks unlocked (by week id) once the catalogue is
  // there.
  void EnterStory(const std::vector<std::string>& unlocked) {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    // Gives Home up to 60 frames to begin loading its next scene before Start is tapped; without a
    // HomeController the loop ends at once.
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    Press("BtnStart");
    ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
    // The unlocks go in before the Story Mode tap because the screen chooses its opening week from
    // them: with "tutorial" (week 0) and "week1" (week 1) unlocked it opens on week 1.
    for (const std::string& weekId : unlocked)
      PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, weekId, 1);
    Press("BtnStoryMode");
    Step(2);
    weeks_ = WeekSelect::ins.Get();
    mods_ = ModListUI::ins.Get();
    ASSERT_NE(weeks_, nullptr);
    ASSERT_NE(mods_, nullptr);
    ASSERT_TRUE(weeks_->GetGameObject()->ActiveInHierarchy());
  }
  static int Week() { return LevelController::ins->currentWeek; }
  // Null when the list has no row for the week, and the scroller's answer can be null too, so a
  // caller that is not sure of the cell checks it first.
  WeekProgressionItem* CellOfWeek(int week) const {
    const int row = mods_->FindRowOfWeek(week);
    return row < 0 ? nullptr : static_cast<WeekProgressionItem*>(mods_->scroller->CellAtDataIndex(row));
  }
  bool LockShown() const { return weeks_->gLockWeek->ActiveInHierarchy(); }
  // Goes by the labels that are active, so text left in a hidden label does not count; the order
  // is that of the labels, which lets a test compare the first track with the week's first song.
  std::vector<std::string> ShownTracks() const {
    std::vector<std::string> tracks;
    for (const engine::Ref<engine::UiText>& track : weeks_->listTracks)
      if (track->GetGameObject()->ActiveInHierarchy()) tracks.push_back(track->Text());
    return tracks;
  }
  // The canvases are laid out and one more frame is run before the capture, so that changes made
  // just before the call are in the picture.
  engine::Image Render(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, "story", name);
  }
  // Pixels of the selected cell's line segments that pass `lit`.
  int LinePixels(const engine::Image& frame, int week, const std::function<bool(const uint8_t*)>& lit) const {
    // Adds up the count of each segment's rectangle, so a pixel under two overlapping segments
    // counts twice: fit for "more than" and "none" checks, not for an exact number. The week must
    // have a cell at the time of the call.
    int pixels = 0;
    for (const engine::Ref<LinePathUI>& path : CellOfWeek(week)->linePaths)
      for (const auto& segment : path->SegmentPool().InUseList())
        pixels += engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*segment), lit);
    return pixels;
  }
  // Ink is any pixel whose channels add up to more than 400 of 765: a grey of 134 gives 402 and
  // counts, a grey of 133 gives 399 and does not.
  static int InkIn(const engine::Image& frame, const engine::GameObject& object) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(object),
                                     [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; });
  }

  WeekSelect* weeks_ = nullptr;
  ModListUI* mods_ = nullptr;
};

TEST_F(StoryRoadTest, StoryModeStepsThroughTheBuiltInWeeksAndTheNeonRowSelectsItsWeek) {
  ASSERT_NO_FATAL_FAILURE(EnterStory({"tutorial", "week1"}));
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::StoryMode);
  EXPECT_EQ(Week(), 1) << "the highest unlocked week";
  struct Shown {
    int week;
    std::string title;
    bool locked;
  };
  // Four weeks and the first again, which shows that Next wraps from week 3 to week 0.
  const std::vector<Shown> road = {
      {1, "MIRA", false}, {2, "ORIN", true}, {3, "VEX", true}, {0, "GUIDE", false}, {1, "MIRA", false}};
  for (const Shown& expected : road) {
    SCOPED_TRACE(expected.title);
    EXPECT_EQ(Week(), expected.week);
    EXPECT_EQ(weeks_->currentWeek->Text(), expected.title);
    EXPECT_EQ(LockShown(), expected.locked);
    // Not equal means exactly one of the two holds: the start button is shown when the week is
    // unlocked and hidden when it is locked.
    EXPECT_NE(weeks_->gStartGame->ActiveInHierarchy(), expected.locked);
    EXPECT_EQ(mods_->selectedWeek, expected.week) << "the mod list follows";
    // Pressed after the last entry too, so the loop leaves the screen on week 2, ORIN, and the VEX
    // title checked below has to come from the tap on the row.
    Press("BtnNextWeek");
  }

  // The neon mod's row, touched in the list, selects its week on both screens.
  const auto neon = std::find_if(mods_->listWeekInfo.begin(), mods_->listWeekInfo.end(),
                                 [](const WeekInfo& row) { return row.modId == "neon"; });
  ASSERT_NE(neon, mods_->listWeekInfo.end());
  const int neonWeek = neon->week;
  WeekProgressionItem* cell = CellOfWeek(neonWeek);
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, cell->GetGameObject()));
  EXPECT_EQ(Week(), neonWeek);
  EXPECT_EQ(weeks_->currentWeek->Text(), "VEX");
  EXPECT_TRUE(LockShown());
  EXPECT_EQ(ShownTracks(), (std::vector<std::string>{"Glow", "Haze"}));
  // Title and tracks change with the tap itself, while the week's item is given 90 frames; the
  // tracks are then read again to show that its arrival did not alter them.
  Step(90);
  ASSERT_NE(weeks_->currentItem, nullptr);
  EXPECT_EQ(weeks_->currentItem->GetGameObject()->Name(), "WeekItemNeon") << "the neon week's own item";
  EXPECT_EQ(ShownTracks(), (std::vector<std::string>{"Glow", "Haze"}));
  // The cell is asked for anew, as the list may have moved since the tap.
  cell = CellOfWeek(neonWeek);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->isSelected);
  EXPECT_TRUE(cell->border->ActiveSelf());
}

// After free play, whose list holds weeks of its own (free-play-only songs), the story's mod list offers
// only story weeks: a tap on any of its cells shows that week's title and tracks.
TEST_F(StoryRoadTest, AfterFreePlayEveryModCellOpensItsOwnStoryWeek) {
  Open(SceneController::SCENE_HOME);
  auto* home = engine::FindObjectOfType<HomeController>();
  for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
  Press("BtnStart");
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)), 0);
  Press("BtnFreePlay");
  Step(3);
  Press("BtnBack");
  // Free play has to give way first: the story button is tapped only once it can be reached.
  ASSERT_TRUE(StepUntil(
      [] { return bool(engine::testing::Reachable(engine::GameObject::Find("BtnStoryMode"))); }, 10));
  Press("BtnStoryMode");
  Step(2);
  weeks_ = WeekSelect::ins.Get();
  mods_ = ModListUI::ins.Get();
  ASSERT_TRUE(weeks_ && mods_);
  // A copy, so that the loop does not depend on the list's own rows staying put while the taps
  // change the selection.
  const std::vector<WeekInfo> rows = mods_->listWeekInfo;
  ASSERT_GE(rows.size(), 3u);
  for (const WeekInfo& row : rows) {
    SCOPED_TRACE(row.weekName);
    const std::vector<SongPtr> songs = LevelController::ins->GetWeekSong(row.week);
    ASSERT_FALSE(songs.empty()) << "a cell with no story song";
    WeekProgressionItem* cell = CellOfWeek(row.week);
    // A row without a cell, or with one that cannot be touched where the list stands, is not
    // tapped; its songs have been checked by then all the same.
    if (!cell || !engine::testing::Reachable(cell->GetGameObject())) continue;
    ASSERT_TRUE(engine::testing::Tap(*world_, cell->GetGameObject()));
    EXPECT_EQ(Week(), row.week);
    EXPECT_EQ(ShownTracks().front(), songs.front()->songName);
  }
}

// The story screen beside the mod list at 9:16: a locked week of three tracks with its high score and lock,
// its cell at 1.1 with the border and coloured lines to the weeks after it; then a week whose line leads to
// a locked week, in grey.
TEST_F(StoryRoadTest, StoryBesideTheModListIsDrawnWithItsMarksAndLines) {
  PlayerDataStore::TrySetHighScore(GameMode::StoryMode, "week-week2", 98765);
  PlayerDataStore::SetWeekComplete(GameMode::StoryMode, "tutorial", 1);
  // "week2" is left out on purpose: week 2 is shown locked while its lines lead to unlocked weeks,
  // and the line from week 1 leads to a locked one.
  ASSERT_NO_FATAL_FAILURE(EnterStory({"tutorial", "week1", "neon-week", "free"}));
  weeks_->SelectWeek(2);
  Step(90);  // the week item and the list's jump
  const engine::Image frame = Render("story_week2_9x16");

  EXPECT_EQ(weeks_->currentWeek->Text(), "ORIN");
  EXPECT_GT(InkIn(frame, *weeks_->currentWeek->GetGameObject()), 10);
  EXPECT_EQ(ShownTracks(), (std::vector<std::string>{"Pulse", "Tide", "Ember"}));
  for (const engine::Ref<engine::UiText>& track : weeks_->listTracks)
    if (track->GetGameObject()->ActiveInHierarchy()) {
      EXPECT_GT(InkIn(frame, *track->GetGameObject()), 10);
    }
  engine::Transform* score = weeks_->highScore->GetTransform();
  EXPECT_EQ(score->GetGameObject()->GetComponent<engine::UiText>()->Text(), "HighScore: 98,765");
  EXPECT_GT(InkIn(frame, *score->GetGameObject()), 10);
  EXPECT_TRUE(LockShown());
  EXPECT_GT(InkIn(frame, *weeks_->tryWeekText->GetGameObject()), 10) << "UNLOCK";

  WeekProgressionItem* selected = CellOfWeek(2);
  ASSERT_NE(selected, nullptr);
  // An exact comparison, so the scale must have arrived at 1.1 and not merely be close to it.
  EXPECT_EQ(selected->container->LocalScale().x, 1.1f);
  EXPECT_TRUE(selected->border->ActiveSelf());
  const auto blue = [](const uint8_t* p) { return p[2] > 200 && p[1] > 150 && p[0] < 60; };
  // Grey needs three equal channels from 101 to 149: 128, 128, 128 passes, while 128, 128, 130
  // does not.
  const auto grey = [](const uint8_t* p) { return p[0] > 100 && p[0] < 150 && p[0] == p[1] && p[1] == p[2]; };
  EXPECT_GT(LinePixels(frame, 2, blue), 100) << "lines into unlocked weeks";
  EXPECT_EQ(selected->lockIcon->GetColor().a, 1) << "week 2 is locked";
  // The cell's icons are told by their alpha, 1 for shown and 0 for hidden, not by whether their
  // objects are active.
  EXPECT_EQ(CellOfWeek(0)->clearIcon->GetColor().a, 1) << "the tutorial is cleared";
  EXPECT_EQ(CellOfWeek(0)->lockIcon->GetColor().a, 0);
  EXPECT_GT(InkIn(frame, *CellOfWeek(0)->clearIcon->GetGameObject()), 10);

  mods_->OnClickWeekItem(1);
  Step(40);
  const engine::Image grey_frame = Render("story_week1_9x16");
  EXPECT_GT(LinePixels(grey_frame, 1, grey), 100) << "the line into the locked week 2";
  // No blue at all, as a line drawn as if week 2 were unlocked would show here.
  EXPECT_EQ(LinePixels(grey_frame, 1, blue), 0);
}

}  // namespace
}  // namespace tapline
