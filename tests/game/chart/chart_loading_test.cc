/*
 * Feeds chart texts to LevelData and checks the result: tempo segments, where Init takes its text
 * from, side switches applied at load, and the suffix that selects a difficulty's chart. The tempo
 * tests build small JSON charts in the section or compact form and compare listBPMChanged with
 * hand-worked segments. The source tests point the resource and data roots at known folders, then
 * vary stage entries, files and game mode to see which text Init picks. Those roots are global
 * state, so the fixture sets them before a test and resets them afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/level_data.h"
#include "tapline_test_paths.h"
#include "tests/game/chart/chart_test_support.h"

namespace tapline {
namespace {

using testing::CompactChart;
using testing::TextOf;

// Expected values of one BPMInfo, in the order the tables below fill them: times, tempos, then
// step and beat at the start and step and beat at the end.
struct Segment {
  float start;
  float end;
  int from;
  int to;
  int stepStart;
  int beatStart;
  int stepEnd;
  int beatEnd;
};

// Compares the lists entry by entry, in order. The size assertion has to come first, because it
// returns from this helper before a shorter actual list could be indexed past its end.
void ExpectSegments(const std::vector<BPMInfo>& actual, const std::vector<Segment>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(actual[i].ToString());
    EXPECT_FLOAT_EQ(actual[i].startTime, expected[i].start);
    EXPECT_FLOAT_EQ(actual[i].endTime, expected[i].end);
    EXPECT_EQ(actual[i].fromBpm, expected[i].from);
    EXPECT_EQ(actual[i].toBpm, expected[i].to);
    EXPECT_EQ(actual[i].curStepAtStartTime, expected[i].stepStart);
    EXPECT_EQ(actual[i].curBeatAtStartTime, expected[i].beatStart);
    EXPECT_EQ(actual[i].curStepAtEndTime, expected[i].stepEnd);
    EXPECT_EQ(actual[i].curBeatAtEndTime, expected[i].beatEnd);
  }
}

// Builds a chart in the section form. The caller passes the sections as ready JSON objects joined
// by commas, since the text goes between the brackets unchanged.
std::string Sections(int bpm, const std::string& sections) {
  return R"({"song": {"bpm": )" + std::to_string(bpm) + R"(, "notes": [)" + sections + "]}}";
}

struct TempoCase {
  const char* name;
  std::string text;
  std::vector<Segment> segments;
};

// The TEST_F cases below share this fixture but have no parameter, so only the TEST_P body may
// call GetParam.
class ChartTempo : public testing::ChartTest, public ::testing::WithParamInterface<TempoCase> {};

TEST_P(ChartTempo, BuildsTheSegments) {
  ExpectSegments(Loaded(GetParam().text)->listBPMChanged, GetParam().segments);
}

const std::string kFourBeats = R"({"sectionBeats": 4, "sectionNotes": []})";

// At 120 a beat lasts 0.5 s, so a four-beat section ends at 2 s, step 16, beat 4. In the first
// case the change to 240 then covers two sections, eight beats of 0.25 s, and so ends at 4 s. In
// the compact case the second from 2 to 3 at 240 adds another four beats, giving step 32 and beat
// 8. The value 999999 marks an end that is left open. Tempos of 0 or -5, or no tempo, start no
// segment.
INSTANTIATE_TEST_SUITE_P(
    Worked, ChartTempo,
    ::testing::Values(
        TempoCase{"SectionChangeInTheSecondOfThree",
                  Sections(120, kFourBeats + R"(, {"changeBPM": true, "bpm": 240, "sectionNotes": []}, )" +
                                    kFourBeats),
                  {{0, 2, 0, 120, 0, 0, 16, 4}, {2, 4, 120, 240, 16, 4, 999999, 999999}}},
        TempoCase{"SectionWithoutChanges", Sections(120, kFourBeats + ", " + kFourBeats), {}},
        TempoCase{"SectionChangeAtTheStartNeedsNoLead",
                  Sections(120, R"({"changeBPM": true, "bpm": 60, "sectionNotes": []}, )" + kFourBeats),
                  {{0, 8, 120, 60, 0, 0, 999999, 999999}}},
        TempoCase{"CompactTwoChanges",
                  CompactChart(R"({"b1": 2.0, "bpm": 240}, {"b1": 3.0, "bpm": 120}, {"b1": 2.5, "bpm": 0})"),
                  {{0, 2, 120, 240, 0, 0, 16, 4},
                   {2, 3, 240, 120, 16, 4, 32, 8},
                   {3, 999999, 120, 120, 32, 8, 999999, 999999}}},
        TempoCase{"CompactOneChange",
                  CompactChart(R"({"b1": 2.0, "bpm": 240})"),
                  {{0, 2, 120, 240, 0, 0, 16, 4}, {2, 999999, 240, 240, 16, 4, 999999, 999999}}},
        TempoCase{"CompactWithoutChanges", CompactChart(R"({"b1": 2.0, "bpm": -5}, {"b1": 1.0})"), {}}),
    [](const ::testing::TestParamInfo<TempoCase>& info) { return std::string(info.param.name); });

// The fallback to 120 reaches the chart's bpm and beat length (60 / 120 = 0.5 s) but not the
// segment list, whose first fromBpm stays at the 0 that was read.
TEST_F(ChartTempo, ASectionChartOfTempoZeroPlaysAt120WhileItsSegmentsStartFromZero) {
  LevelData* chart = Loaded(Sections(0, R"({"changeBPM": true, "bpm": 100, "sectionNotes": [[0, 1, 0]]})"));
  EXPECT_EQ(chart->bpm, 120);
  EXPECT_FLOAT_EQ(chart->TimePerBeat(), 0.5f);
  ASSERT_EQ(chart->listBPMChanged.size(), 1u);
  EXPECT_EQ(chart->listBPMChanged[0].fromBpm, 0);
  EXPECT_EQ(chart->boxesOriginal[0].bpm, 100);
}

// Two results are kept apart here: a segment needs a tempo that differs from the running one,
// while the note mark needs only the change flag. A bpm of -1 on a note means that it carries no
// change.
TEST_F(ChartTempo, AChangeToTheRunningTempoStartsNoSegmentYetMarksTheNextNote) {
  LevelData* chart =
      Loaded(Sections(120, R"({"changeBPM": true, "bpm": 120, "sectionNotes": [[0, 1, 0], [10, 2, 0]]})"));
  EXPECT_TRUE(chart->listBPMChanged.empty());
  EXPECT_EQ(chart->boxesOriginal[0].bpm, 120);
  EXPECT_EQ(chart->boxesOriginal[1].bpm, -1) << "only the first note after a change carries it";
}

TEST_F(ChartTempo, ASpeedOfOneGivesNoOffset) {
  EXPECT_FLOAT_EQ(
      Loaded(R"({"song": {"bpm": 100, "speed": 1, "notes": []}, "sectionNotes": 0})")->offsetSpeed, 0);
}

// Inside a segment the tempo is interpolated linearly: at 1 s, halfway through 0 to 2, 120 to 240
// gives 180, and at 2.5 s, halfway through 2 to 3, 240 to 120 gives 180 again. The second chart
// has no segments, so its own tempo of 95 is returned.
TEST_F(ChartTempo, BpmByTimeRampsInsideTheFirstSegmentThatHoldsTheTime) {
  LevelData* chart = Loaded(CompactChart(R"({"b1": 2.0, "bpm": 240}, {"b1": 3.0, "bpm": 120})"));
  EXPECT_FLOAT_EQ(chart->BpmByTime(0), 120);
  EXPECT_FLOAT_EQ(chart->BpmByTime(1), 180);
  EXPECT_FLOAT_EQ(chart->BpmByTime(2), 240) << "the shared boundary belongs to the first segment";
  EXPECT_FLOAT_EQ(chart->BpmByTime(2.5f), 180);
  EXPECT_FLOAT_EQ(chart->BpmByTime(-1), 120) << "no segment: the chart tempo";
  EXPECT_FLOAT_EQ(Loaded(CompactChart("{}", 95))->BpmByTime(10), 95);
}

// The search follows list order, not time order. Time 2.2 lies in both 2 to 3 and 0 to 2.5, and
// the entry listed first wins with 100. Time 3.5 lies between the two ends of the reversed entry,
// which still does not match.
TEST_F(ChartTempo, BpmByTimeTakesTheFirstHoldingSegmentOfAListOutOfTimeOrder) {
  LevelData* chart = Loaded(CompactChart("{}", 95));
  chart->listBPMChanged = {BPMInfo(2, 3, 100, 100), BPMInfo(0, 2.5f, 200, 200), BPMInfo(4, 1, 300, 300)};
  EXPECT_FLOAT_EQ(chart->BpmByTime(2.2f), 100);
  EXPECT_FLOAT_EQ(chart->BpmByTime(1), 200);
  EXPECT_FLOAT_EQ(chart->BpmByTime(3.5f), 95) << "a segment that ends before it begins holds nothing";
}

// Fields that the constructor does not receive start at 0, so only the end step that is set by
// hand shows another value.
TEST(ChartBpmInfo, TextFormNamesEveryField) {
  BPMInfo info(0.5f, 2, 120, 240);
  info.curStepAtEndTime = 16;
  EXPECT_EQ(info.ToString(),
            "BPMInfo: startTime = 0.5, endTime = 2, fromBpm = 120, toBpm = 240, curStepAtStartTime = 0, "
            "curBeatAtStartTime = 0, curStepAtEndTime = 16, curBeatAtEndTime = 0");
}

// Where Init finds the chart text.
class ChartSources : public testing::ChartTest {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folders. The
  // folder is removed first, since a leftover file from an earlier process with the same id would
  // count as a downloaded chart. It is not created again here, so a test starts without one.
  ChartSources() {
    engine::Resources::SetRoot(TAPLINE_TEST_DATA_DIR "/chart");
    data_ = std::filesystem::temp_directory_path() / ("tapline-chart-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_);
    engine::DataFolder::SetRoot(data_);
    level_ = engine::GameObject::Create("level")->AddComponent<LevelController>();
  }
  // Both roots are global and would otherwise carry over into later tests in the same process.
  ~ChartSources() override {
    engine::Resources::SetRoot({});
    engine::DataFolder::SetRoot({});
    std::filesystem::remove_all(data_);
  }

  // A null text adds an empty entry rather than none, so the later entries keep their index and
  // the difficulty still selects the intended one.
  MapData* StageWith(std::vector<const char*> texts) {
    MapData* map = engine::GameObject::Create("stage")->AddComponent<MapData>();
    for (const char* text : texts) {
      if (!text) {
        map->noteDatas.emplace_back();
        continue;
      }
      assets_.push_back(TextOf("stage chart", text));
      map->noteDatas.emplace_back(assets_.back().get());
    }
    return map;
  }

  std::filesystem::path data_;
  LevelController* level_ = nullptr;
  // Owns the texts that the stage entries point to, so they outlive StageWith and are still there
  // when Init reads them. Growing the vector moves the pointers, not the assets.
  std::vector<std::unique_ptr<engine::TextAsset>> assets_;
};

// With two entries, hell lies past the end and is clamped to index 1, whose note has id 1, while
// easy takes index 0. The second Init on the same chart replaces the notes of the first.
TEST_F(ChartSources, TheStageChartOfTheDifficultyComesFirstClampedToTheList) {
  MapData* map = StageWith({CompactChart(R"({"h1": 0})").c_str(), CompactChart(R"({"h1": 1})").c_str()});
  level_->gameDifficultMode = DifficultMode::hell;
  LevelData* chart = NewChart();
  ASSERT_TRUE(chart->Init("song", "song-hard", map).Ok());
  ASSERT_EQ(chart->boxesOriginal.size(), 1u);
  EXPECT_EQ(chart->boxesOriginal[0].note_id, 1);
  EXPECT_EQ(chart->mapData.Get(), map);

  level_->gameDifficultMode = DifficultMode::easy;
  ASSERT_TRUE(chart->Init("song", "song-hard", map).Ok());
  EXPECT_EQ(chart->boxesOriginal[0].note_id, 0);
}

// Normal selects index 1, which is empty here, so the search goes on instead of taking entry 0. No
// downloaded file exists at the first Init. The second call passes a stage with an empty list,
// which falls through in the same way.
TEST_F(ChartSources, AMissingStageEntryFallsToTheDownloadedFileThenTheBuiltInChart) {
  level_->gameDifficultMode = DifficultMode::normal;
  MapData* map = StageWith({CompactChart("{}").c_str(), nullptr});
  LevelData* chart = NewChart();
  ASSERT_TRUE(chart->Init("song", "song-hard", map).Ok());
  EXPECT_EQ(chart->bpm, 100) << "the built-in Level/song-hard";
  EXPECT_EQ(chart->boxesOriginal.size(), 2u);

  ASSERT_TRUE(
      engine::Files::WriteAllText(data_ / "song-hard.json", CompactChart(R"({"h1": 3})", 77), data_).Ok());
  ASSERT_TRUE(chart->Init("song", "song-hard", StageWith({})).Ok());
  EXPECT_EQ(chart->bpm, 77) << "a downloaded chart wins over the built-in one";
}

// The same name gives tempo 110 here and 100 in the normal mode above, which shows that another
// folder was read. The tutorial is recognised by its tempo of 90 and its single note with id 3,
// and the load still counts as a success.
TEST_F(ChartSources, TheCharacterTestReadsItsOwnFolderAndAMissingChartPlaysTheTutorial) {
  level_->gameMode = GameMode::CharacterTest;
  LevelData* chart = NewChart();
  ASSERT_TRUE(chart->Init("song", "song-hard", nullptr).Ok());
  EXPECT_EQ(chart->bpm, 110);

  // Has to exist before the second Init, because it is that call's error message the test looks
  // for.
  engine::LogCapture log;
  ASSERT_TRUE(chart->Init("song", "nothing-here", nullptr).Ok());
  EXPECT_TRUE(log.Contains("Khong tim thay Level nothing-here", engine::LogLevel::kError));
  EXPECT_EQ(chart->bpm, 90);
  ASSERT_EQ(chart->boxesOriginal.size(), 1u);
  EXPECT_EQ(chart->boxesOriginal[0].note_id, 3);
}

// The file really exists one level above the data folder with tempo 66, so a result of 90 shows
// that the name was refused and not merely that nothing was found. It lies outside data_, so the
// fixture's clean-up does not reach it and the test removes it itself.
TEST_F(ChartSources, FileNamesCannotLeaveTheirFolders) {
  ASSERT_TRUE(engine::Files::WriteAllText(data_.parent_path() / "outside.json", CompactChart("{}", 66),
                                          data_.parent_path())
                  .Ok());
  LevelData* chart = NewChart();
  ASSERT_TRUE(chart->Init("song", "../outside", nullptr).Ok());
  EXPECT_EQ(chart->bpm, 90) << "neither the data folder nor the resources let the name out: the tutorial";
  std::filesystem::remove(data_.parent_path() / "outside.json");
}

// The resource root is moved to the data folder, which does not exist at this point, so even the
// tutorial cannot be found. The Home scene and a running game are set up before Init, and the
// active scene is read only after stepping.
TEST_F(ChartSources, WithNoTextAtAllARunningGameGoesHome) {
  engine::Resources::SetRoot(data_);
  engine::SceneManager::Register("Home", [] {});
  auto* holder = engine::GameObject::Create("static")->AddComponent<GameStatic>();
  holder->gameController = engine::GameObject::Create("game")->AddComponent<GameController>();

  LevelData* chart = NewChart();
  engine::Status status = chart->Init("song", "song-hard", nullptr);
  EXPECT_FALSE(status.Ok());
  EXPECT_TRUE(chart->boxes.empty());
  Step(3);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Home");
}

// Creating a subfolder turns song-hard.json itself into a directory. It must be removed before a
// file can be written under that name. The chart already holds notes from the first load, so the
// last check also shows that a failed Init clears them.
TEST_F(ChartSources, AnEmptyDownloadedFileIsAFailureNotAFallback) {
  std::filesystem::create_directories(data_ / "song-hard.json" / "folder");
  LevelData* chart = NewChart();
  EXPECT_TRUE(chart->Init("song", "song-hard", nullptr).Ok())
      << "a folder is no file, so the built-in chart loads";

  std::filesystem::remove_all(data_ / "song-hard.json");
  ASSERT_TRUE(engine::Files::WriteAllText(data_ / "song-hard.json", "", data_).Ok());
  EXPECT_FALSE(chart->Init("song", "song-hard", nullptr).Ok());
  EXPECT_TRUE(chart->boxesOriginal.empty());
}

struct SideCase {
  bool dvToOp;
  bool opToDv;
  int id;
  bool player;
  bool expected;
};

class ChartSideSwitches : public testing::ChartTest, public ::testing::WithParamInterface<SideCase> {};

// Both note lists are checked because the switches change the notes as read as well as the working
// copies; the id stays the same. The mapping and the text are locals that the stage only points
// to, so they have to live until Init is done.
TEST_P(ChartSideSwitches, MoveOnlyIds4To7AtLoad) {
  const SideCase& c = GetParam();
  NoteMappingData mapping;
  mapping.isConvertDvToOpId4_7 = c.dvToOp;
  mapping.isConvertOpToDvId4_7 = c.opToDv;
  MapData* map = engine::GameObject::Create("stage")->AddComponent<MapData>();
  map->noteMappingData = &mapping;
  auto text = TextOf("stage chart", CompactChart("{\"h1\": " + std::to_string(c.id) +
                                                 ", \"f1\": " + (c.player ? "true" : "false") + "}"));
  map->noteDatas.emplace_back(text.get());

  LevelData* chart = NewChart();
  ASSERT_TRUE(chart->Init("song", "song", map).Ok());
  EXPECT_EQ(chart->boxesOriginal[0].mustHitSection, c.expected);
  EXPECT_EQ(chart->boxes[0].mustHitSection, c.expected);
  EXPECT_EQ(chart->boxesOriginal[0].note_id, c.id);
}

// With both switches on, a player note with id 4 ends on the opponent's side and is not moved back
// by the other switch. Ids 3 and 8 sit just outside the range and keep their side.
INSTANTIATE_TEST_SUITE_P(
    Switches, ChartSideSwitches,
    ::testing::Values(SideCase{true, true, 4, true, false}, SideCase{true, true, 7, false, true},
                      SideCase{true, false, 5, true, false}, SideCase{true, false, 5, false, false},
                      SideCase{false, true, 6, false, true}, SideCase{false, false, 5, true, true},
                      SideCase{true, true, 3, true, true}, SideCase{true, true, 8, false, false}));

// Id 5 on the player's side is a note that a switch could move, so its unchanged side shows that a
// stage with no mapping asset applies none.
TEST_F(ChartSideSwitches, WithoutAMappingNoSideMoves) {
  MapData* map = engine::GameObject::Create("stage")->AddComponent<MapData>();
  auto text = TextOf("stage chart", CompactChart(R"({"h1": 5, "f1": true})"));
  map->noteDatas.emplace_back(text.get());
  LevelData* chart = NewChart();
  ASSERT_TRUE(chart->Init("song", "song", map).Ok());
  EXPECT_TRUE(chart->boxesOriginal[0].mustHitSection);
}

// Hell shares the hard suffix, and a value outside the listed modes gets the empty suffix, the
// same as normal.
TEST(ChartDifficulty, HellPlaysTheHardChart) {
  EXPECT_EQ(LevelController::GetDifficultyText(DifficultMode::easy), "-easy");
  EXPECT_EQ(LevelController::GetDifficultyText(DifficultMode::normal), "");
  EXPECT_EQ(LevelController::GetDifficultyText(DifficultMode::hard), "-hard");
  EXPECT_EQ(LevelController::GetDifficultyText(DifficultMode::hell), "-hard");
  EXPECT_EQ(LevelController::GetDifficultyText(static_cast<DifficultMode>(9)), "");
}

}  // namespace
}  // namespace tapline
