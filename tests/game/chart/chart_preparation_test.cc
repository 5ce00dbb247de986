/*
 * Builds small compact charts as JSON text, loads them through LevelData and checks what the
 * preparation steps leave on the notes: skip flags, chord mains, turns, draw offsets, pitch lanes
 * and voice sides. The combine, chord and turn results can be read right after a load, so the
 * level's fields and the preferences must be set before Loaded is called. Other steps are called
 * by hand on the loaded chart. Expectations index chart->boxes in time order, so an index means
 * the place after sorting, not the place in the literal passed to Boxes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/level_data.h"
#include "tests/game/chart/chart_test_support.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;
using testing::CompactChart;

// A box of the compact layout: start, lane, side, tag, length.
std::string Box(float start, int id, bool player, const std::string& tag = "", float length = 0,
                int midi = 0) {
  // std::to_string writes a float with six decimals, so 0.0625 arrives exactly as 0.062500. The
  // tag is pasted in without escaping, so it must hold no quote or backslash.
  return "{\"b1\": " + std::to_string(start) + ", \"h1\": " + std::to_string(id) +
         ", \"f1\": " + (player ? "true" : "false") + ", \"q1\": \"" + tag +
         "\", \"n1\": " + std::to_string(length) + ", \"midi\": " + std::to_string(midi) + "}";
}

// The separator goes in front of every box but the first, because JSON allows no trailing comma.
// An empty list gives a chart with an empty note group.
std::string Boxes(const std::vector<std::string>& boxes) {
  std::string joined;
  for (const std::string& box : boxes) joined += (joined.empty() ? "" : ", ") + box;
  return CompactChart(joined);
}

// The level controller is never handed to a chart, yet its fields change what a load does, so it
// has to exist before the first chart is loaded.
class ChartPreparation : public testing::ChartTest {
 protected:
  ChartPreparation() {
    level_ = engine::GameObject::Create("level")->AddComponent<LevelController>();
    // On hard the combine step skips no note, so tests about chords, turns or lanes see all their
    // notes. Tests about combining pick an easier mode themselves.
    level_->gameDifficultMode = DifficultMode::hard;
  }
  // The switch is shared by the whole process and outlives the fixture. Putting it back here keeps
  // a test that turned it off from changing the ones after it, even if it returned early.
  ~ChartPreparation() override { GameConfig::MULTI_NOTE_HIT_FADE_EFFECT_ENABLE = 1; }

  LevelController* level_ = nullptr;
};

// Four notes 0.05 s apart with the same side and tag. The last is 0.15 s after the first, inside
// the 0.18 s window at 120 BPM.
const std::vector<std::string> kFourInARow = {Box(1.0f, 0, true), Box(1.05f, 1, true), Box(1.1f, 2, true),
                                              Box(1.15f, 3, true)};

// The four notes form two pairs, and a random draw decides which note of each pair stays. The test
// therefore checks the rule over many draws and never a fixed survivor.
TEST_F(ChartPreparation, FourSameTagPlayerNotesInTheWindowBecomeOneOfTheFirstTwoAndOneOfTheRest) {
  level_->gameDifficultMode = DifficultMode::normal;
  // One seed could pass by luck if the code always dropped the same note. Each round reseeds and
  // loads a new chart, so a failing seed can be replayed alone.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    LevelData* chart = Loaded(Boxes(kFourInARow));
    const auto& notes = chart->boxes;
    // The flags add up as 0 or 1, so a sum of 1 means exactly one of the pair is skipped,
    // whichever it is.
    EXPECT_EQ(notes[0].isSkip + notes[1].isSkip, 1);
    EXPECT_EQ(notes[2].isSkip + notes[3].isSkip, 1);
    // The combine mark is set on the surviving notes as well as on the skipped ones, so it can't
    // be used to tell them apart.
    for (const BoxBaseData& note : notes) EXPECT_TRUE(note.isCombineNote);
    for (const BoxBaseData& note : chart->boxesOriginal)
      EXPECT_FALSE(note.isSkip) << "the notes as read stay";
  }
}

// With three notes only the first pair has a choice to make, and the third stays. 1.18 s lies at
// the very edge of the window, 0.18 s from the first note, and still counts, while 1.19 s in the
// OutsideTheWindow case does not.
TEST_F(ChartPreparation, ThreeNotesKeepTheFirstOrSecondAndTheThird) {
  level_->gameDifficultMode = DifficultMode::easy;
  LevelData* chart = Loaded(Boxes({Box(1.0f, 0, true), Box(1.1f, 1, true), Box(1.18f, 2, true)}));
  EXPECT_EQ(chart->boxes[0].isSkip + chart->boxes[1].isSkip, 1);
  EXPECT_FALSE(chart->boxes[2].isSkip);
}

// One row of the table below. The name becomes the test's suffix, so it has to be unique and made
// of letters, digits or underscores. The last field is the total number of skipped notes, not the
// index of one.
struct CombineCase {
  const char* name;
  DifficultMode difficulty;
  int combinePreference;
  bool swapped;
  std::vector<std::string> boxes;
  int skipped;
};

class ChartCombine : public ChartPreparation, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(ChartCombine, SkipsOnlyWhereTheStepApplies) {
  const CombineCase& c = GetParam();
  level_->gameDifficultMode = c.difficulty;
  level_->isSwapCharacter = c.swapped;
  // Written for every case, on or off, so no row leans on a default or on what an earlier test
  // stored. It must come before the load, which runs the combine step.
  PlayerPrefs::SetInt("is_combine_note", c.combinePreference);
  LevelData* chart = Loaded(Boxes(c.boxes));
  // A total is independent of which note the random draw drops, so this test needs no seed.
  int skipped = 0;
  for (const BoxBaseData& note : chart->boxes) skipped += note.isSkip;
  EXPECT_EQ(skipped, c.skipped);
}

// Four combinable notes lose 2 and three lose 1, while two are too few and lose none. OtherTags
// gives 0 because the untagged note between leaves only two notes tagged "a". The two opponent
// rows have the same notes and differ only in the swap flag, which makes that side the player's
// and moves the result from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartCombine,
    ::testing::Values(
        CombineCase{"Normal", DifficultMode::normal, 1, false, kFourInARow, 2},
        CombineCase{"Hard", DifficultMode::hard, 1, false, kFourInARow, 0},
        CombineCase{"Hell", DifficultMode::hell, 1, false, kFourInARow, 0},
        CombineCase{"SettingOff", DifficultMode::easy, 0, false, kFourInARow, 0},
        CombineCase{"TwoNotes", DifficultMode::easy, 1, false, {Box(1.0f, 0, true), Box(1.05f, 1, true)}, 0},
        CombineCase{"OpponentNotes",
                    DifficultMode::easy,
                    1,
                    false,
                    {Box(1.0f, 0, false), Box(1.05f, 1, false), Box(1.1f, 2, false)},
                    0},
        CombineCase{"OpponentNotesOfASwappedPlayer",
                    DifficultMode::easy,
                    1,
                    true,
                    {Box(1.0f, 0, false), Box(1.05f, 1, false), Box(1.1f, 2, false)},
                    1},
        CombineCase{"OtherTags",
                    DifficultMode::easy,
                    1,
                    false,
                    {Box(1.0f, 0, true, "a"), Box(1.05f, 1, true), Box(1.1f, 2, true, "a")},
                    0},
        // At 120 BPM the window reaches 0.18 s either way.
        CombineCase{"OutsideTheWindow",
                    DifficultMode::easy,
                    1,
                    false,
                    {Box(1.0f, 0, true), Box(1.1f, 1, true), Box(1.19f, 2, true)},
                    0}),
    [](const ::testing::TestParamInfo<CombineCase>& info) { return std::string(info.param.name); });

// The chord grows from its first note at 1.0 s and takes notes of the same side and tag up to
// 0.076 s away, so 1.03 and 1.07 join and 1.1 does not. Their ends are 1.0, 1.53 and 1.27 s, which
// makes the note at index 1 the main one.
TEST_F(ChartPreparation, NotesOfAChordShareOneMainNoteThatEndsLast) {
  LevelData* chart =
      Loaded(Boxes({Box(1.0f, 0, true), Box(1.03f, 1, true, "", 0.5f), Box(1.07f, 2, true, "", 0.2f),
                    Box(1.1f, 3, true), Box(1.03f, 0, false), Box(1.03f, 1, true, "x")}));
  // Sorted: 1.0, 1.03 (player), 1.03 (opponent), 1.03 (tag x), 1.07, 1.1.
  const auto& notes = chart->boxes;
  EXPECT_FALSE(notes[0].isMainNote);
  EXPECT_TRUE(notes[1].isMainNote) << "it ends last";
  EXPECT_FALSE(notes[4].isMainNote);
  // The mark says that a note has been placed in a chord, so the main note carries it as well as
  // its subs.
  for (size_t i : {0, 1, 4}) EXPECT_TRUE(notes[i].isSetupMainSub);
  EXPECT_TRUE(notes[2].isMainNote) << "another side makes its own chord";
  EXPECT_TRUE(notes[3].isMainNote) << "another tag makes its own chord";
  EXPECT_TRUE(notes[5].isMainNote) << "beyond 0.076 s of the chord's first note";
}

// The grouping rule as stated, one note against every other, for dense charts.
void ReferenceChords(std::vector<BoxBaseData>& notes, float reach) {
  // Clears what an earlier pass left, since the loop below reads both flags to decide which notes
  // are still free.
  for (BoxBaseData& note : notes) {
    note.isSetupMainSub = false;
    note.isMainNote = true;
  }
  for (BoxBaseData& root : notes) {
    // Notes already placed in a chord can't start another, which is what makes the rule greedy. A
    // skipped note is not turned away here: it never joins a chord, but it can still gather the
    // free notes around it.
    if (!root.isMainNote || root.isSetupMainSub) continue;
    std::vector<BoxBaseData*> chord;
    for (BoxBaseData& other : notes)
      if (!other.isSetupMainSub && !other.isSkip && other.mustHitSection == root.mustHitSection &&
          other.note_tag == root.note_tag && other.start_time >= root.start_time - reach &&
          other.start_time <= root.start_time + reach)
        chord.push_back(&other);
    // Happens when the root is itself skipped and has no free neighbour. It then stays main and
    // unplaced, and front() below is never called on an empty chord.
    if (chord.empty()) continue;
    BoxBaseData* main = chord.front();
    // The strict comparison keeps the earlier note when two end at the same time.
    for (BoxBaseData* member : chord)
      if (member->EndTime() > main->EndTime()) main = member;
    for (BoxBaseData* member : chord) {
      member->isMainNote = member == main;
      member->isSetupMainSub = true;
    }
  }
}

// Compares SetupNoteMainOrSub with the plain all-against-all version above on 600 random notes,
// where chords crowd each other and sides, tags and skipped notes mix.
TEST_F(ChartPreparation, ChordsOfDenseChartsFollowTheGreedyRule) {
  // The fixed seed makes the chart repeatable. Adding, removing or reordering a draw in the loop
  // gives a different chart.
  engine::Random::InitState(5);
  LevelData* chart = NewChart();
  float time = 0;
  for (int i = 0; i < 600; ++i) {
    BoxBaseData note;
    // Steps are multiples of 0.025 s and may be zero, so up to three steps fit in the 0.076 s
    // reach and some notes share a time. Time never goes back, so the list is in order although no
    // load has sorted it.
    time += engine::Random::Range(0, 4) * 0.025f;
    note.start_time = time;
    note.length = engine::Random::Range(0, 3) * 0.05f;
    note.mustHitSection = engine::Random::Range(0, 2) == 1;
    note.note_tag = engine::Random::Range(0, 4) == 0 ? "x" : "";
    note.isSkip = engine::Random::Range(0, 5) == 0;
    chart->boxes.push_back(note);
  }
  // Copied before the call, so that both versions start from the same notes and neither sees the
  // other's flags.
  std::vector<BoxBaseData> expected = chart->boxes;
  ReferenceChords(expected, GameConfig::MIN_TIME_SHOW_MULTI_NOTE_HIT_FADE_EFFECT);
  chart->SetupNoteMainOrSub();
  int subs = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(chart->boxes[i].isMainNote, expected[i].isMainNote);
    EXPECT_EQ(chart->boxes[i].isSetupMainSub, expected[i].isSetupMainSub);
    subs += !expected[i].isMainNote;
  }
  EXPECT_GT(subs, 50) << "the chart should hold many chords";
}

// 0.0625 is a sixteenth, which a float holds exactly, so 1.0 + 0.0625 equals 1.0625 to the bit.
// With a value such as 0.05, rounding could break the tie that this test is about.
TEST_F(ChartPreparation, OnEqualEndsTheEarliestIsMain) {
  LevelData* chart = Loaded(Boxes({Box(1.0f, 0, true, "", 0.0625f), Box(1.0625f, 1, true)}));
  EXPECT_TRUE(chart->boxes[0].isMainNote);
  EXPECT_FALSE(chart->boxes[1].isMainNote);
}

// With the preference off, a load leaves both notes main and unplaced. The static switch and the
// food mode instead make SetupNoteMainOrSub leave the flags as they are.
TEST_F(ChartPreparation, ChordsAreLeftAloneOrAllMainWhenSwitchedOff) {
  const std::string chord = Boxes({Box(1.0f, 0, true), Box(1.02f, 1, true, "", 0.5f)});
  PlayerPrefs::SetInt("multi_note_hit_effect", 0);
  LevelData* off = Loaded(chord);
  EXPECT_TRUE(off->boxes[0].isMainNote && off->boxes[1].isMainNote);
  EXPECT_FALSE(off->boxes[0].isSetupMainSub);

  PlayerPrefs::SetInt("multi_note_hit_effect", 1);
  LevelData* chart = Loaded(chord);
  // The first note has to be a sub at this point. Otherwise the checks below could not tell flags
  // left alone from flags all set to main.
  ASSERT_FALSE(chart->boxes[0].isMainNote);
  GameConfig::MULTI_NOTE_HIT_FADE_EFFECT_ENABLE = 0;
  chart->SetupNoteMainOrSub();
  EXPECT_FALSE(chart->boxes[0].isMainNote) << "untouched";
  // Switched on again so that the game mode alone can be the reason for the next result.
  GameConfig::MULTI_NOTE_HIT_FADE_EFFECT_ENABLE = 1;
  level_->gameMode = GameMode::Food;
  chart->SetupNoteMainOrSub();
  EXPECT_FALSE(chart->boxes[0].isMainNote) << "untouched in the food mode";
}

// The player's gaps are 2.0 and 2.01 s, so only the second starts a new turn. The opponent's gap
// from 0.5 to 3.0 s is 2.5 s and splits too, although player notes lie between.
TEST_F(ChartPreparation, TurnsSplitEachSideAtGapsAboveTwoSeconds) {
  LevelData* chart = Loaded(Boxes(
      {Box(0, 0, true), Box(2.0f, 0, true), Box(4.01f, 0, true), Box(0.5f, 1, false), Box(3.0f, 1, false)}));
  // Sorted: 0 P, 0.5 O, 2.0 P, 3.0 O, 4.01 P.
  const auto& notes = chart->boxes;
  EXPECT_EQ(notes[0].turnIndex, 0);
  EXPECT_EQ(notes[2].turnIndex, 0) << "2.0 s apart stays in the turn";
  EXPECT_TRUE(notes[2].isLastNoteOfTurn);
  EXPECT_EQ(notes[4].turnIndex, 1);
  EXPECT_TRUE(notes[4].isLastNoteOfTurn);
  EXPECT_FALSE(notes[0].isLastNoteOfTurn);
  EXPECT_EQ(notes[1].turnIndex, 0);
  EXPECT_EQ(notes[3].turnIndex, 1) << "each side counts its own turns";
  EXPECT_TRUE(notes[1].isLastNoteOfTurn);

  // Moving the last note to 3.0 s leaves a gap of 1.0 s, so the recount puts it back in turn 0.
  // The list stays in time order, as the opponent's note before it is also at 3.0 s.
  chart->boxes[4].start_time = 3.0f;
  chart->SetupTurnInfo();
  EXPECT_EQ(chart->boxes[4].turnIndex, 0);
  EXPECT_TRUE(chart->boxes[2].isLastNoteOfTurn) << "marks are never cleared";
}

// The player's notes at 0.1, 0.2 and 0.3 s count down 2, 1, 0, so that an earlier one is drawn
// above a later one. The note with id 4 belongs to this run because ids wrap into four lanes. The
// opponent's note at 0.15 s and the distant one at 1.0 s stay out of it.
TEST_F(ChartPreparation, OverlappingNotesOfALaneDrawEarlierOnesAbove) {
  LevelData* chart = Loaded(Boxes({Box(0, 0, true), Box(0.1f, 0, true), Box(0.2f, 0, true),
                                   Box(0.3f, 4, true), Box(0.15f, 0, false), Box(1.0f, 0, true)}));
  // Sorted: 0, 0.1, 0.15 (opponent), 0.2, 0.3 (id 4, lane 0), 1.0.
  chart->CalculateOffsetSortingOrderForEachNote(10);
  std::vector<int> offsets;
  for (const BoxBaseData& note : chart->boxes) offsets.push_back(note.offsetSortingOrder);
  EXPECT_EQ(offsets, (std::vector<int>{0, 2, 0, 1, 0, 0}))
      << "the first note keeps 0 though the second overlaps it";
  // The offsets are written to both lists, and comparing them by index relies on the two having
  // the same order.
  for (size_t i = 0; i < offsets.size(); ++i)
    EXPECT_EQ(chart->boxesOriginal[i].offsetSortingOrder, offsets[i]);
}

// All boxes are given id 0, so the lanes checked here come from the pitch: 61 % 4 = 1, 62 % 4 = 2
// and -5 % 4 = -1. The player's average is (61 + 62) / 2 in whole numbers, 61 and not 61.5.
TEST_F(ChartPreparation, CaculateMidiTakesLanesAndAveragesFromPitches) {
  LevelData* chart =
      Loaded(Boxes({Box(0, 0, true, "", 0, 61), Box(1, 0, true, "", 0, 62), Box(2, 0, false, "", 0, -5)}));
  chart->CaculateMidi();
  EXPECT_EQ(chart->boxes[0].note_id, 1);
  EXPECT_EQ(chart->boxes[1].note_id, 2);
  EXPECT_EQ(chart->boxes[2].note_id, -1) << "the remainder keeps the pitch's sign";
  EXPECT_EQ(chart->averageDvMidi, 61);
  EXPECT_EQ(chart->averageOpMidi, -5);
}

TEST_F(ChartPreparation, VoiceNotesFollowTheNearestSongNotesAndFillGapsFromTheOneBefore) {
  LevelData* song =
      Loaded(Boxes({Box(1.0f, 0, true), Box(2.0f, 0, true), Box(2.05f, 0, false), Box(3.0f, 0, false)}));
  LevelData* voice = Loaded(
      Boxes({Box(0.1f, 0, true, "", 0, 50), Box(0.95f, 0, true, "", 0, 60), Box(1.25f, 0, true, "", 0, 64),
             Box(2.02f, 0, true, "", 0, 66), Box(2.95f, 0, true, "", 0, 70), Box(5.0f, 0, true, "", 0, 80)}));
  voice->PrepareVoiceData(*song, nullptr);
  struct Sung {
    bool dv;
    bool op;
  };
  const std::vector<Sung> expected = {{true, false}, {true, false}, {true, false},
                                      {true, true},  {false, true}, {false, true}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(voice->boxes[i].isDvVoice, expected[i].dv);
    EXPECT_EQ(voice->boxes[i].isOpVoice, expected[i].op);
  }
  EXPECT_TRUE(voice->boxes[1].isMapped);
  EXPECT_FALSE(voice->boxes[2].isMapped) << "1.25 s is the window's open end";
  // The note at 2.02 s belongs to both voices, so its pitch of 66 counts in both averages, which
  // come to 60 and 72.
  EXPECT_EQ(voice->averageDvMidi, (50 + 60 + 64 + 66) / 4);
  EXPECT_EQ(voice->averageOpMidi, (66 + 70 + 80) / 3);
  EXPECT_TRUE(song->boxes[0].isDvVoice);
  EXPECT_TRUE(song->boxes[3].isOpVoice);

  level_->isSwapCharacter = true;
  // This note lies right on the song's player note at 1.0 s, which means the player's voice
  // without the swap.
  LevelData* swapped = Loaded(Boxes({Box(1.0f, 0, true, "", 0, 40)}));
  swapped->PrepareVoiceData(*song, nullptr);
  EXPECT_TRUE(swapped->boxes[0].isOpVoice) << "a swapped player's side is the opponent's voice";
  EXPECT_FALSE(swapped->boxes[0].isDvVoice);
}

// The cursor passes each note once, so a call with the same time returns nothing new. The call at
// 0.5 s finds nothing due and leaves the cursor in place, as the note at 1 s is still returned
// later.
TEST_F(ChartPreparation, GetNextNoteMovesItsCursorForwardOnly) {
  LevelData* chart = Loaded(Boxes({Box(1, 0, true), Box(2, 1, true), Box(3, 2, true), Box(4, 3, true)}));
  EXPECT_TRUE(chart->GetNextNote(0.5f).empty());
  chart->boxes[1].isGenerate = true;
  // The result points into chart->boxes, so these pointers must not be used after the reload
  // further down.
  auto due = chart->GetNextNote(3.5f);
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0], &chart->boxes[0]);
  EXPECT_EQ(due[1], &chart->boxes[2]) << "a generated note neither stops the scan nor is returned";
  EXPECT_TRUE(chart->GetNextNote(3.5f).empty());
  due = chart->GetNextNote(100);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0], &chart->boxes[3]);
  EXPECT_TRUE(chart->GetNextNote(100).empty());

  ASSERT_TRUE(Load(chart, Boxes({Box(1, 0, true)})).Ok());
  EXPECT_EQ(chart->GetNextNote(100).size(), 1u) << "a new load starts the cursor afresh";
}

// If the pitch total survived the reload while the note count began again, the average would be
// 120 and not 60.
TEST_F(ChartPreparation, AReloadStartsThePitchAveragesAfresh) {
  const std::string text = Boxes({Box(0, 0, true, "", 0, 60)});
  LevelData* chart = Loaded(text);
  chart->CaculateMidi();
  ASSERT_TRUE(Load(chart, text).Ok());
  chart->CaculateMidi();
  EXPECT_EQ(chart->averageDvMidi, 60);
}

// The gaps are 1 and 2 s, so the mean is 1.5. With id -1 the first note drops out and only the gap
// from 2 to 4 s is left. A single note has no gap at all, so a caller must be ready for NaN.
TEST_F(ChartPreparation, AverageGapSkipsNonPlayableEntriesAndIsNaNWithoutAPair) {
  EXPECT_FLOAT_EQ(Loaded(Boxes({Box(1, 0, true), Box(2, 0, true), Box(4, 0, true)}))
                      ->CalculateAvarageTimeBetweenTwoNote(),
                  1.5f);
  EXPECT_FLOAT_EQ(Loaded(Boxes({Box(1, -1, true), Box(2, 0, true), Box(4, 0, true)}))
                      ->CalculateAvarageTimeBetweenTwoNote(),
                  2.0f);
  EXPECT_TRUE(std::isnan(Loaded(Boxes({Box(1, 0, true)}))->CalculateAvarageTimeBetweenTwoNote()));
}

TEST_F(ChartPreparation, GetNextBoxsByTagTakesAtMostTheCountFromTheStart) {
  // Sized up front, because the list keeps pointers to the elements and growing the vector would
  // invalidate them.
  std::vector<BoxBaseData> notes(6);
  std::vector<BoxBaseData*> list;
  for (size_t i = 0; i < notes.size(); ++i) {
    notes[i].note_tag = i % 2 ? "a" : "";
    notes[i].start_time = static_cast<float>(i);
    list.push_back(&notes[i]);
  }
  // The third argument is the index to start from and the fourth limits the matches, not the
  // entries looked at. The next call shows it: a limit of 2 from index 0 still reaches the second
  // "a" at index 3. Here the list ends after two matches, short of the limit of 4.
  EXPECT_EQ(LevelData::GetNextBoxsByTag(list, "", 1, 4), (std::vector<BoxBaseData*>{&notes[2], &notes[4]}));
  EXPECT_EQ(LevelData::GetNextBoxsByTag(list, "a", 0, 2), (std::vector<BoxBaseData*>{&notes[1], &notes[3]}));
  EXPECT_TRUE(LevelData::GetNextBoxsByTag(list, "b", 0, 4).empty());
}

}  // namespace
}  // namespace tapline
