#include "game/scenes/built_in_stages.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

constexpr const char* kCatalogue = R"({"$type": "SongData", "listSong": [
  {"id": "amber_rise", "weekId": "amberweek", "opCharacterIcon": {"asset": "Sprites/Icons/Nobody"}},
  {"id": "amber_fall", "weekId": "amberweek"},
  {"id": "quartz_hum", "weekId": "quartzweek"},
  {"id": "slate_far", "weekId": "slateweek", "isIncludeInBuild": false}
]})";

std::string StageDocument(const std::string& name) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "MapData"}]})";
}

// A built-in catalogue of two weeks with a stage each and one without, under a folder of the test's own.
class BuiltInStagesTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    Write("SongData.json", kCatalogue);
    Write("maps/amberweek.json", StageDocument("AmberStage"));
    Write("maps/slateweek.json", StageDocument("SlateStage"));
    engine::Resources::SetRoot(folder_.Path());
  }
  void TearDown() override {
    engine::Templates::RestoreRegistrations(registrations_);
    engine::Resources::SetRoot({});
  }
  void Write(const std::string& path, const std::string& text) {
    ASSERT_TRUE(engine::Files::CreateDirectories((folder_ / path).parent_path(), folder_).Ok());
    ASSERT_TRUE(engine::Files::WriteAllText(folder_ / path, text, folder_).Ok());
  }
  static std::string BuiltName(const std::string& path) {
    const engine::GameObject* stage = engine::Templates::Load(path);
    return stage ? stage->Name() : "(none)";
  }

  engine::Templates::Registrations registrations_ = engine::Templates::Registered();
  engine::testing::TempFolder folder_;
};

// Registration reads no stage: each week's document is read when the first of its songs' stages is built,
// so a document drawn anew after start-up is the one the songs get, and songs of one week share it.
TEST_F(BuiltInStagesTest, AWeeksStageIsReadWhenItsFirstSongsStageIsBuilt) {
  RegisterBuiltInStages();
  Write("maps/amberweek.json", StageDocument("AmberStageRedrawn"));

  EXPECT_EQ(BuiltName("maps/amber_rise"), "AmberStageRedrawn");
  Write("maps/amberweek.json", StageDocument("AmberStageAgain"));
  EXPECT_EQ(BuiltName("maps/amber_fall"), "AmberStageRedrawn") << "the week's document is read once";
  EXPECT_EQ(BuiltName("maps/default-map"), "AmberStageRedrawn") << "the first week's stage is the default";
  EXPECT_FALSE(engine::Templates::Exists("maps/quartz_hum")) << "its week has no stage";
  EXPECT_FALSE(engine::Templates::Exists("maps/slate_far")) << "the song is not in the build";
}

// A stage document that does not parse costs nothing at start-up; building it says which week is damaged.
TEST_F(BuiltInStagesTest, ADamagedStageDocumentIsReportedWhenBuilt) {
  Write("maps/amberweek.json", "{\"name\": ");
  RegisterBuiltInStages();
  engine::LogCapture log;
  EXPECT_EQ(engine::Templates::Load("maps/amber_rise"), nullptr);
  EXPECT_TRUE(log.Contains("Built-in stage of amberweek", engine::LogLevel::kError));
}

// A week id that climbs out of the stages' folder names no stage there or elsewhere: refused, and logged.
TEST_F(BuiltInStagesTest, AWeekIdThatLeavesTheStagesFolderIsRefusedWithALogLine) {
  Write("SongData.json", R"({"$type": "SongData", "listSong": [
    {"id": "amber_rise", "weekId": "amberweek"},
    {"id": "escaped", "weekId": "../outside"}
  ]})");
  Write("outside.json", StageDocument("OutsideStage"));
  engine::LogCapture log;
  RegisterBuiltInStages();
  EXPECT_FALSE(engine::Templates::Exists("maps/escaped"));
  EXPECT_TRUE(
      log.Contains("Built-in stage of song escaped (week ../outside) refused", engine::LogLevel::kError));
  EXPECT_EQ(BuiltName("maps/amber_rise"), "AmberStage") << "the other weeks keep their stages";
}

}  // namespace
}  // namespace tapline
