// The week map of the week-clear panel: its cells from the current week on, the scroll to a week, the
// cleared-week pulse and the unlock animation with its lines.
#include "game/ui/weeks/week_progression_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_manager2.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/scenes/week_map_content.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/browse/week_screen_fixture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

// Builds the week map over small catalogues of one-song weeks and checks what its cells show,
// where it scrolls and how its animations run. ShowMap sets up the catalogue, the current week and
// the canvas in that order, then activates the map and steps the world so that the cells exist
// before a test reads them. The helpers read what a cell displays, not the stored progress, so a
// test can change the store and see when the map picks it up. Time passes only through Step,
// twelve steps being 0.2 seconds, so each step count below is a point on an animation's timeline.
class WeekMap : public WeekScreenTest {
 protected:
  // The map over a catalogue of `weeks` one-song weeks, built for the week at `currentIndex`.
  WeekProgressionUI* ShowMap(int weeks, int currentIndex) {
    // The catalogue has to come first, because WeekAt reads level_->weeksInfo, and the current
    // week has to be set before the map is activated, because the cells are built starting from
    // it.
    UseWeeks(SingleWeekMods(weeks));
    level_->currentWeek = WeekAt(currentIndex);
    canvas_ = MakeScreenCanvas("Canvas", 0);
    map_ = ComposeWeekMap(canvas_->GetTransform(), {0, 0.3f}, {1, 0.45f});
    map_->GetGameObject()->SetActive(true);
    Step(3);
    return map_;
  }
  // Turns a position in the catalogue into the week number stored there. The index is not checked,
  // so it must lie inside weeksInfo.
  int WeekAt(int index) const { return level_->weeksInfo[static_cast<size_t>(index)].week; }
  // Counts from the current week, not from the start of the catalogue: after ShowMap(12, 8),
  // Cell(0) is the cell of WeekAt(8). The index must be below weekItems.size().
  WeekProgressionItem* Cell(int index) const { return map_->weekItems[static_cast<size_t>(index)].Get(); }
  static float Alpha(const engine::Ref<engine::UiImage>& image) { return image->GetColor().a; }
  static float IconScale(const WeekProgressionItem* cell) {
    return cell->weekIcon->GetTransform()->LocalScale().x;
  }
  static float CellScale(const WeekProgressionItem* cell) { return cell->container->LocalScale().x; }
  // The segments of line path `slot` of the cell and the colour of the first.
  static size_t Segments(const WeekProgressionItem* cell, int slot) {
    return cell->linePaths[static_cast<size_t>(slot)]->SegmentPool().InUseList().size();
  }
  // Takes the front segment without checking, so the slot must have at least one segment in use.
  static engine::Color LineColor(const WeekProgressionItem* cell, int slot) {
    const auto& segments = cell->linePaths[static_cast<size_t>(slot)]->SegmentPool().InUseList();
    return segments.front()->GetComponent<engine::UiImage>()->GetColor();
  }

  WeekProgressionUI* map_ = nullptr;
};

TEST_F(WeekMap, ShowsTheCurrentWeekAndAtMostNineAfterIt) {
  struct Row {
    int weeks;
    int current;
    size_t cells;
  };
  // From index 1 of 12, eleven weeks remain and the limit cuts them to ten cells; from index 8, 12
  // - 8 = 4 remain; a catalogue of three from index 0 gives all three.
  for (const Row& row : {Row{12, 1, 10}, Row{12, 8, 4}, Row{3, 0, 3}}) {
    SCOPED_TRACE(std::to_string(row.weeks) + " weeks from " + std::to_string(row.current));
    ShowMap(row.weeks, row.current);
    ASSERT_EQ(map_->weekItems.size(), row.cells);
    for (size_t i = 0; i < row.cells; ++i)
      EXPECT_EQ(Cell(static_cast<int>(i))->week, WeekAt(row.current + static_cast<int>(i)));
    EXPECT_NE(Cell(0), map_->weekItemTemplate.Get());
    EXPECT_FALSE(map_->weekItemTemplate->GetGameObject()->ActiveSelf()) << "the template stays hidden";
    // The next row builds its own canvas and level, so those of this row are taken down first.
    engine::DestroyImmediate(canvas_->GetGameObject());
    engine::DestroyImmediate(level_->GetGameObject());
  }
}

TEST_F(WeekMap, ACurrentWeekOutsideTheCatalogueShowsNoWeek) {
  UseWeeks(SingleWeekMods(3));
  level_->currentWeek = 999;
  canvas_ = MakeScreenCanvas("Canvas", 0);
  map_ = ComposeWeekMap(canvas_->GetTransform(), {0, 0.3f}, {1, 0.45f});
  map_->GetGameObject()->SetActive(true);
  Step(3);
  EXPECT_TRUE(map_->weekItems.empty());
  // With no cells these three calls have nothing to act on and must simply return. Sixty steps are
  // one second, longer than the half-second scroll, so a tween still alive afterwards would be one
  // that never ends.
  map_->ScrollToWeek(999, 0.5f);
  map_->PlayAnimClearWeek(999);
  map_->PlayAnimUnlockNextWeek();
  Step(60);
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(map_)));
}

TEST_F(WeekMap, ScrollToWeekRefreshesTheStatesSelectsTheWeekAndScrollsToItsIndex) {
  ShowMap(12, 0);
  EXPECT_FLOAT_EQ(map_->scrollRect->HorizontalNormalizedPosition(), 0);
  // Unlocked and cleared elsewhere after the map was built.
  level_->UnlockWeek(WeekAt(5), GameMode::StoryMode);
  PlayerDataStore::SetWeekComplete(GameMode::StoryMode, Cell(5)->weekId, 1);
  // The cell still shows its lock although the week is already unlocked in the store: cells do not
  // follow the store by themselves, and the ScrollToWeek below is what refreshes them.
  EXPECT_EQ(Alpha(Cell(5)->lockIcon), 1);

  map_->ScrollToWeek(WeekAt(5), 0.5f);
  EXPECT_EQ(Alpha(Cell(5)->lockIcon), 0);
  EXPECT_EQ(Alpha(Cell(5)->clearIcon), 1);
  // Selection is exclusive: just the cell scrolled to is enlarged and has its border and line
  // paths active.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(CellScale(Cell(i)), i == 5 ? 1.1f : 1.0f);
    EXPECT_EQ(Cell(i)->border->ActiveSelf(), i == 5);
    for (const engine::Ref<LinePathUI>& path : Cell(i)->linePaths)
      EXPECT_EQ(path->GetGameObject()->ActiveSelf(), i == 5);
  }
  // Fifteen steps are 0.25 seconds, half of the duration, and the thirty after them run well past
  // its end. The final 0.5 is index 5 over the ten cells; dividing by the last index instead would
  // give 5/9, about 0.556, and miss the tolerance.
  Step(15);
  const float halfway = map_->scrollRect->HorizontalNormalizedPosition();
  EXPECT_GT(halfway, 0.05f);
  EXPECT_LT(halfway, 0.5f) << "moves over the duration";
  Step(30);
  EXPECT_NEAR(map_->scrollRect->HorizontalNormalizedPosition(), 0.5f, 1e-3f);

  // A week without a cell selects none and scrolls back to the start.
  map_->ScrollToWeek(9999, 0);
  // A duration of 0 takes effect within the call, so no step is needed before reading the
  // position.
  EXPECT_FLOAT_EQ(map_->scrollRect->HorizontalNormalizedPosition(), 0);
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(CellScale(Cell(i)), 1.0f);
}

TEST_F(WeekMap, TheClearedWeekPulsesItsIconAndAWeekOffTheMapPlaysNothing) {
  ShowMap(12, 0);
  // Index 11 is in the catalogue of twelve but beyond the ten cells, so the week exists and yet
  // has no icon to pulse.
  map_->PlayAnimClearWeek(WeekAt(11));
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(map_)));

  map_->PlayAnimClearWeek(WeekAt(0));
  Step(12);  // 0.2 s
  // The icon peaks at 1.5 after twelve steps and is back at exactly 1 by step 25, so the way down
  // takes about as long as the way up.
  EXPECT_NEAR(IconScale(Cell(0)), 1.5f, 0.02f);
  Step(13);
  EXPECT_FLOAT_EQ(IconScale(Cell(0)), 1.0f);
  EXPECT_FALSE(engine::Tweens::IsTweening(engine::Ref<engine::Object>(map_)));
}

TEST_F(WeekMap, TheUnlockAnimationFadesInTurnThenEnlargesTheNextWeeksAndColoursTheirLines) {
  relationships_ = {{"w0", {"w1", "w2"}, {}, {"w1", "w2"}}};
  ShowMap(4, 0);
  const engine::Color grey = WeekProgressionItem::LINE_COLOR_LOCKED;
  const engine::Color cyan = WeekProgressionItem::LINE_COLOR_UNLOCKED;
  // A straight line is a single segment and a detour is made of three, so the segment count tells
  // which shape a slot holds.
  ASSERT_EQ(Segments(Cell(0), 0), 1u) << "the straight line to the adjacent week";
  ASSERT_EQ(Segments(Cell(0), 1), 3u) << "the detour to the week after";
  EXPECT_EQ(LineColor(Cell(0), 0), grey);
  EXPECT_EQ(LineColor(Cell(0), 1), grey);
  // The cleared week's own marks as they stood before its clear was stored.
  Cell(0)->lockIcon->SetColor(Cell(0)->lockIcon->GetColor().WithAlpha(1));

  map_->PlayAnimUnlockNextWeek();
  // The fades take twelve steps apiece: cell 0's lock, then its clear icon, then cell 1's lock. At
  // each stop the next lock is still above 0.95, which shows that the fades follow one another;
  // the margin allows for a first frame of the next one.
  Step(12);  // 0.2 s
  EXPECT_NEAR(Alpha(Cell(0)->lockIcon), 0, 0.01f);
  EXPECT_EQ(Alpha(Cell(0)->clearIcon), 0);
  Step(12);  // 0.4 s
  EXPECT_NEAR(Alpha(Cell(0)->clearIcon), 1, 0.01f);
  EXPECT_GT(Alpha(Cell(1)->lockIcon), 0.95f);
  Step(12);  // 0.6 s
  EXPECT_NEAR(Alpha(Cell(1)->lockIcon), 0, 0.01f);
  EXPECT_GT(Alpha(Cell(2)->lockIcon), 0.95f);
  // Cell 1 has lost its lock but is not enlarged yet: growing is a later stage, not part of the
  // cell's own fade.
  EXPECT_FLOAT_EQ(CellScale(Cell(1)), 1.0f);
  Step(13);  // past 1.0 s
  EXPECT_NEAR(Alpha(Cell(2)->lockIcon), 0, 0.01f);
  EXPECT_EQ(Alpha(Cell(3)->lockIcon), 1) << "not a week this clear unlocks";
  EXPECT_FLOAT_EQ(CellScale(Cell(0)), 1.0f);
  EXPECT_FLOAT_EQ(CellScale(Cell(1)), 1.1f);
  EXPECT_FLOAT_EQ(CellScale(Cell(2)), 1.1f);
  EXPECT_EQ(LineColor(Cell(0), 0), cyan);
  EXPECT_EQ(LineColor(Cell(0), 1), cyan);
}

// A week leading to two weeks, the nearer two ahead: one line per detour slot from slot 1 on, so a cell has
// one line path more than the most weeks a week leads to.
TEST_F(WeekMap, AFirstNextWeekTwoAheadPutsEveryLineOnTheDetours) {
  // Week w3 stands in the first list but not in the last, and still gets a line, so the lines are
  // drawn from the first list.
  relationships_ = {{"w0", {"w2", "w3"}, {}, {"w2"}}};
  ShowMap(4, 0);
  // Slot 0 is kept for the adjacent week and stays empty here, rather than being filled by the
  // first line that needs a slot.
  EXPECT_EQ(Segments(Cell(0), 0), 0u);
  EXPECT_EQ(Segments(Cell(0), 1), 3u) << "to the week two ahead";
  EXPECT_EQ(Segments(Cell(0), 2), 3u) << "to the week three ahead";
}

TEST_F(WeekMap, AWeekHeldLockedShowsLockedUntilTheUnlockAnimation) {
  relationships_ = {{"w0", {"w1"}, {}, {"w1"}}};
  UseWeeks(SingleWeekMods(3));
  level_->currentWeek = WeekAt(0);
  canvas_ = MakeScreenCanvas("Canvas", 0);
  map_ = ComposeWeekMap(canvas_->GetTransform(), {0, 0.3f}, {1, 0.45f});
  // The hold is placed before the unlock is stored and before the map is activated, so the cells
  // never get to show the new state early.
  map_->ShowLockedUntilUnlockAnim(WeekAt(1));
  level_->UnlockWeek(WeekAt(1), GameMode::StoryMode);
  map_->GetGameObject()->SetActive(true);
  Step(3);
  // Scrolling refreshes the cells from the store, which would reveal the unlock if the hold did
  // not outlast a refresh.
  map_->ScrollToWeek(WeekAt(0), 0.5f);
  EXPECT_EQ(Alpha(Cell(1)->lockIcon), 1) << "stored, not yet shown";
  EXPECT_EQ(LineColor(Cell(0), 0), WeekProgressionItem::LINE_COLOR_LOCKED);
  map_->PlayAnimUnlockNextWeek();
  Step(40);
  EXPECT_NEAR(Alpha(Cell(1)->lockIcon), 0, 0.01f);
  EXPECT_EQ(LineColor(Cell(0), 0), WeekProgressionItem::LINE_COLOR_UNLOCKED);
  // A second refresh after the animation shows that the hold has been released and did not merely
  // get painted over.
  map_->ScrollToWeek(WeekAt(0), 0);
  EXPECT_EQ(Alpha(Cell(1)->lockIcon), 0) << "the stored state from then on";
}

TEST_F(WeekMap, ATappedCellSoundsAndSelectsItsWeekInAnOpenWeekSelectOnly) {
  // The clip holds 8000 samples at 8000 a second, so it lasts one second and is still playing when
  // clicks() counts right after the tap.
  RegisterResource("Audio/clickText",
                   engine::AudioClip::Create("clickText", 1, 8000, std::vector<float>(8000, 0.1f)));
  const auto clicks = [] {
    int playing = 0;
    for (const auto& source : AudioManager2::Instance()->audioSourcesSFX)
      if (source && source->IsPlaying() && source->Clip() && source->Clip()->Name() == "clickText") ++playing;
    return playing;
  };
  ShowMap(12, 0);
  ASSERT_TRUE(engine::testing::Tap(*world_, Cell(2)->GetGameObject()));
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(level_->currentWeek, WeekAt(0)) << "no week select is open";

  auto* weeks = engine::GameObject::Create("WeekSelect")->AddComponent<WeekSelect>();
  ASSERT_EQ(WeekSelect::ins.Get(), weeks);
  ASSERT_TRUE(engine::testing::Tap(*world_, Cell(2)->GetGameObject()));
  EXPECT_EQ(level_->currentWeek, WeekAt(2));
  EXPECT_FLOAT_EQ(CellScale(Cell(0)), 1.1f) << "the map keeps its own selection";
  EXPECT_FLOAT_EQ(CellScale(Cell(2)), 1.0f);

  // Destroyed at once, so that the next tap already finds the week select gone.
  engine::DestroyImmediate(weeks->GetGameObject());
  ASSERT_TRUE(engine::testing::Tap(*world_, Cell(1)->GetGameObject()));
  EXPECT_EQ(level_->currentWeek, WeekAt(2)) << "a closed week select selects nothing";
}

TEST_F(WeekMap, ScrollToCurrentMovesByWeekNumberOverTheLastWeek) {
  ShowMap(12, 0);
  const int last = level_->GetMaxWeek();
  ASSERT_GT(last, 0);
  // Integer division, used again for the target below: a last week of 11 gives week 5 and a target
  // of 5/11, about 0.455. ScrollToCurrent works with week numbers, whereas ScrollToWeek goes by
  // the cell's index.
  level_->currentWeek = last / 2;
  map_->ScrollToCurrent(1);
  // Thirty steps are half of the one-second scroll; the forty after them take it past the end.
  Step(30);
  const float halfway = map_->scrollRect->HorizontalNormalizedPosition();
  Step(40);
  const float target = static_cast<float>(last / 2) / static_cast<float>(last);
  EXPECT_LT(halfway, target);
  EXPECT_NEAR(map_->scrollRect->HorizontalNormalizedPosition(), target, 1e-3f);

  // The plain ratio (last + 5) / last is above 1, so the position has to be clamped.
  level_->currentWeek = last + 5;
  map_->ScrollToCurrent(0);
  EXPECT_FLOAT_EQ(map_->scrollRect->HorizontalNormalizedPosition(), 1) << "never past the right end";

  // A catalogue without songs has no last week: the map goes to its right end.
  map_->ScrollToWeek(WeekAt(0), 0);
  // Without songs the last week is 0 and cannot serve as a divisor. The scroll back to the start
  // just above matters: otherwise the final 1 could be left over from the clamped scroll.
  level_->listSong.clear();
  ASSERT_EQ(level_->GetMaxWeek(), 0);
  map_->ScrollToCurrent(0);
  EXPECT_FLOAT_EQ(map_->scrollRect->HorizontalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace tapline::testing
