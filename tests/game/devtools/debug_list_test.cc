/*
 * Types debug commands into the console as lines of text and checks what each leaves behind:
 * stored preferences, static flags, the debug clock's offset and log lines. The fixture fills a
 * level controller by hand with two weeks and two songs, and the expected preference keys are
 * built from those ids. Console, flags and clock offset are shared by the whole process, so the
 * constructor starts from a cleared, enabled console and the destructor puts the state back for
 * the next test.
 */
#include "game/devtools/debug_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/debug/debug_console.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/gameplay/game_controller.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::DebugConsole;
using engine::PlayerPrefs;

class DebugListTest : public engine::testing::WorldTest {
 protected:
  DebugListTest() {
    DebugConsole::Clear();
    DebugConsole::SetEnabled(true);
    engine::GameObject* levelObject = engine::GameObject::Create("LevelController");
    // The object is made inactive before the component is added, so that adding it does not start
    // it.
    levelObject->SetActive(false);  // its weeks and songs are set here, not loaded
    level_ = levelObject->AddComponent<LevelController>();
    LevelController::ins = level_;
    // Week 2 sits at index 1, so a week's number and its position in the list differ.
    for (auto [number, id] : {std::pair{0, "dawn"}, std::pair{2, "dusk"}}) {
      WeekInfo week;
      week.week = number;
      week.weekId = id;
      level_->weeksInfo.push_back(week);
    }
    for (const char* id : {"glasswing", "emberline"}) {
      auto song = std::make_shared<Song>();
      song->id = id;
      catalogue_.listSong.push_back(song);
    }
    level_->songData = engine::Ref<SongData>(&catalogue_);
    DebugList::RegisterCommands();
  }
  ~DebugListTest() override {
    // The catalogue is a member of this fixture, so the controller's reference to it has to go
    // before the members are destroyed.
    level_->songData = {};
    LevelController::ins.Reset();
    DebugConsole::Clear();
    DebugConsole::SetEnabled(false);
    PlayerDataStore::IsDebugMode = false;
    GameController::notDie = false;
    GameClock::ClearDebugOffset();
  }

  // For lines the console must accept; refused lines call `Execute` directly. A failed ASSERT here
  // returns from this helper only, and the calling test goes on.
  static void Run(const std::string& line) {
    const engine::Status outcome = DebugConsole::Execute(line);
    ASSERT_TRUE(outcome.Ok()) << line << ": " << outcome.ErrorMessage();
  }

  LevelController* level_ = nullptr;
  SongData catalogue_;
};

TEST_F(DebugListTest, StartShowsTestObjectsOnlyInDebugModeAndRegistersTheElevenInOrderEitherWay) {
  const std::vector<std::string> codes = {"kc",  "uw",  "un",   "sc",   "uac", "dct",
                                          "drt", "dsc", "dgpp", "duac", "dgvi"};
  for (const bool debug : {false, true}) {
    // The fixture has already registered the commands, so the list is emptied for each pass; what
    // is found below was registered by this pass's own `DebugList`.
    DebugConsole::Clear();
    PlayerDataStore::IsDebugMode = debug;
    engine::GameObject* test = engine::GameObject::Create("TestButton");
    // Starts in the opposite of the expected state: with debug off the object begins active and
    // must end inactive, with debug on the reverse. An object that was merely left alone would
    // fail both ways.
    test->SetActive(!debug);
    auto* list = engine::GameObject::Create("DebugList")->AddComponent<DebugList>();
    // The second entry is an empty reference, which the list has to pass over.
    list->listTestObjects = {engine::Ref<engine::GameObject>(test), {}};
    Step();
    EXPECT_EQ(test->ActiveSelf(), debug);
    std::vector<std::string> registered;
    for (const DebugConsole::Command& command : DebugConsole::Commands()) registered.push_back(command.code);
    EXPECT_EQ(registered, codes) << "debug " << debug;
    // Fixed at start: a later change of the flag leaves the objects as they are.
    PlayerDataStore::IsDebugMode = !debug;
    Step();
    EXPECT_EQ(test->ActiveSelf(), debug);
  }
}

TEST_F(DebugListTest, ProgressCommandsWriteTheirKeys) {
  struct Row {
    const char* line;
    std::vector<std::pair<std::string, int>> keys;  // key and value stored; -7 for none stored
  };
  // `uw` and `un` write separate sets of keys, as the `NoteUp` suffix shows, and `un 2` must leave
  // dusk's plain story key alone. For `duac`, kind 4 writes under `MAP-` and kind 5 under `SONG-`,
  // one key per song of the catalogue.
  const Row rows[] = {
      {"uw 0",
       {{"current-week-unlock", 0},
        {"WeekComplete-dawn-StoryMode", 1},
        {"WeekUnlock-dawn-StoryMode", 1},
        {"WeekUnlock-dusk-StoryMode", -7}}},
      {"uw -1", {{"current-week-unlock", -1}, {"WeekUnlock-dawn-StoryMode", -7}}},
      {"un 2",
       {{"current-week-unlock_note-up", 2},
        {"WeekComplete-dawn-StoryModeNoteUp", 1},
        {"WeekUnlock-dusk-StoryModeNoteUp", 1},
        {"WeekUnlock-dusk-StoryMode", -7}}},
      {"dsc 500", {{"PlayerCoin", 500}}},
      {"uac", {{"UnlockAllChallengeKey", 1}}},
      {"duac 4",
       {{"MAP-UnlockCharacterglasswing", 1},
        {"MAP-UnlockCharacteremberline", 1},
        {"SONG-UnlockCharacterglasswing", -7}}},
      {"duac 5", {{"SONG-UnlockCharacterglasswing", 1}, {"MAP-UnlockCharacterglasswing", -7}}},
  };
  for (const Row& row : rows) {
    // Emptied before each row, since rows share keys: `uw 0` unlocks dawn, and the next row, `uw
    // -1`, expects that key to be absent.
    PlayerPrefs::DeleteAll();
    Run(row.line);
    for (const auto& [key, value] : row.keys)
      EXPECT_EQ(PlayerPrefs::GetInt(key, -7), value) << row.line << " " << key;
  }
}

TEST_F(DebugListTest, NoDeathFollowsTheSignAndAWrongArgumentRunsNothing) {
  // Zero counts as on; only the negative argument below switches the flag off again.
  Run("kc 0");
  EXPECT_TRUE(GameController::notDie);
  EXPECT_FALSE(DebugConsole::Execute("kc none").Ok());
  EXPECT_TRUE(GameController::notDie);
  Run("kc -1");
  EXPECT_FALSE(GameController::notDie);
  Run("dsc 12");
  // The command takes a whole number, so 1.5 is refused before it runs and the 12 coins stay.
  EXPECT_FALSE(DebugConsole::Execute("dsc 1.5").Ok());
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 12);
}

TEST_F(DebugListTest, SwapOutsideAGameOnlyTurnsTheFlag) {
  Run("sc");
  EXPECT_TRUE(level_->isSwapCharacter);
  Run("sc");
  EXPECT_FALSE(level_->isSwapCharacter);
}

TEST_F(DebugListTest, UnlockOfEveryKindLogsItsMessageAndAKindOutsideTheTableNothing) {
  engine::LogCapture log;
  Run("duac 0");
  EXPECT_TRUE(log.Contains("Unlock all DV character"));
  Run("duac 6");
  EXPECT_TRUE(log.Contains("Unlock all health bar"));
  log.Clear();
  PlayerPrefs::DeleteAll();
  // The console accepts both lines, as `Run` checks; the kind is looked up inside the command,
  // which then neither logs nor stores.
  for (const char* line : {"duac 11", "duac -1"}) Run(line);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("MAP-UnlockCharacterglasswing"));
}

TEST_F(DebugListTest, TheDebugClockMovesOnlyInDebugModeAndBadTextKeepsTheOffset) {
  PlayerDataStore::IsDebugMode = true;
  Run("dct 01/01/2030 10:00:00");
  const engine::DateTime target =
      engine::DateTime::ParseExact("01/01/2030 10:00:00", "dd/MM/yyyy HH:mm:ss").Value();
  // The clock keeps running from the moment it is set, so the comparison allows a few seconds.
  EXPECT_LT(std::abs((GameClock::Now() - target).TotalSeconds()), 5);
  const std::string stored = PlayerPrefs::GetString("debug-offset-time");
  EXPECT_FALSE(stored.empty());
  {
    engine::LogCapture log;
    // Three kinds of bad text: another date format, the right format with a day that does not
    // exist, and no argument at all. The console still reports success for each; the complaint
    // goes to the log.
    for (const char* bad : {"dct 2030-01-01 10:00:00", "dct 31/02/2030 10:00:00", "dct"}) Run(bad);
    EXPECT_TRUE(log.Contains("dd/MM/yyyy HH:mm:ss", engine::LogLevel::kError));
  }
  EXPECT_EQ(PlayerPrefs::GetString("debug-offset-time"), stored);
  PlayerDataStore::IsDebugMode = false;
  EXPECT_GT(std::abs((GameClock::Now() - target).TotalSeconds()), 3600) << "the real time outside debug mode";
  PlayerDataStore::IsDebugMode = true;
  Run("drt");
  // The default `unset` would come back if the key were missing, so the reset has to store a value
  // rather than delete the key.
  EXPECT_EQ(PlayerPrefs::GetString("debug-offset-time", "unset"), "");
  EXPECT_GT(std::abs((GameClock::Now() - target).TotalSeconds()), 3600);
}

TEST_F(DebugListTest, PreferenceAndVolumeReportsArePlainLines) {
  PlayerPrefs::SetInt("lanes", 4);
  engine::LogCapture log;
  // One preference is read back as each of three types. It was stored as an int, so the float
  // reading falls back to 0.
  Run("dgpp lanes");
  Run("dgvi");
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(line.message);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"(int)lanes=4", "(float)lanes=0", "(string)lanes=", "gameVolume = 1"}));
}

}  // namespace
}  // namespace tapline
