/*
 * Checks the data checkers by the exact lines they log. Each checker is a component that does its
 * work once the world steps, so a test builds the data, attaches the checker, steps once and
 * compares the whole list of messages in order. An item without a line in that list therefore
 * counts as passed, and an extra or missing line fails the test.
 */
#include "game/devtools/data_unit_tests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/song_data.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

std::vector<std::string> Messages(const engine::LogCapture& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(line.message);
  return lines;
}

class DataUnitTestsTest : public engine::testing::WorldTest {
 protected:
  // Eight silent samples are enough, since the checks look only at the name. The caller owns the
  // clip and must keep it alive while a map points at it.
  std::unique_ptr<engine::AudioClip> Clip(const std::string& name) {
    auto clip = engine::AudioClip::Create(name, 1, 8000, std::vector<float>(8, 0));
    return clip;
  }
  MapData* Map(const std::string& name, engine::AudioClip* inst, engine::AudioClip* voice) {
    auto* map = engine::GameObject::Create(name)->AddComponent<MapData>();
    map->musicInst = inst;
    map->musicVoice = voice;
    return map;
  }
};

TEST_F(DataUnitTestsTest, TheStageCheckMatchesTheClipNameUpToItsFirstUnderscore) {
  const auto skyline = Clip("Skyline_Inst"), bare = Clip("skyline"), harbor = Clip("harbor_Inst"),
             leading = Clip("_anything"), harborVoice = Clip("harbor_Voices");
  auto* check = engine::GameObject::Create("Check")->AddComponent<MapDataUnitTest>();
  // "Skyline_Inst" is cut to "Skyline" and found in "stage-skyline" ignoring case; "skyline" has
  // no underscore and is used whole; "_anything" is cut to nothing, which fits every stage. Only
  // "harbor" fails among the four. A missing instrumental is reported but a missing voice is not,
  // and the empty entry is skipped.
  check->listMap = {
      Map("stage-skyline", skyline.get(), nullptr),   Map("stage-skyline", bare.get(), nullptr),
      Map("stage-skyline", harbor.get(), nullptr),    Map("stage-skyline", leading.get(), nullptr),
      Map("stage-quiet", nullptr, harborVoice.get()), {}};
  engine::LogCapture log;
  Step();
  EXPECT_EQ(Messages(log), (std::vector<std::string>{"TestAllMusicFileInMapData",
                                                     "File nhac inst gan vao map bi sai ten stage-skyline",
                                                     "Chua gan file nhac cho map stage-quiet",
                                                     "File nhac voice gan vao map bi sai ten stage-quiet"}));
  EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::kError);
}

TEST_F(DataUnitTestsTest, TheSongCheckLooksForTheStageOfBuiltInSongsAndEverySongsChart) {
  SongData catalogue;
  // A loop-mixing song has clips, no chart or stage: nothing is missing for it.
  for (auto [id, fileId, inBuild, type] :
       {std::tuple{"nowhere-song", "", true, SongGameType::VANTOR},
        std::tuple{"far-song", "tutorial", false, SongGameType::VANTOR},
        std::tuple{"cloud-song", "cloud-file", false, SongGameType::VANTOR},
        std::tuple{"loop-song", "", true, SongGameType::WUMBIX}}) {
    auto song = std::make_shared<Song>();
    song->id = id;
    song->fileId = fileId;
    song->isIncludeInBuild = inBuild;
    song->gameType = type;
    catalogue.listSong.push_back(song);
  }
  auto* check = engine::GameObject::Create("Check")->AddComponent<SongDataUnitTest>();
  check->songData = engine::Ref<SongData>(&catalogue);
  engine::LogCapture log;
  Step();
  // The chart of "far-song" is the built-in "Level/tutorial"; a missing one is named by the song's id.
  EXPECT_EQ(Messages(log), (std::vector<std::string>{
                               "Thieu map trong build nowhere-song", "Thieu level trong build nowhere-song",
                               "Thieu level trong build cloud-song", "Hoan thanh unit test songData"}));
  // The catalogue is a local while the component lives on in the world, so the reference is
  // dropped before the catalogue goes. The same is done for the empty one below.
  check->songData = {};

  log.Clear();
  SongData empty;
  auto* none = engine::GameObject::Create("Empty")->AddComponent<SongDataUnitTest>();
  none->songData = engine::Ref<SongData>(&empty);
  // The first checker is still in the world during this step, so the single line expected also
  // shows that a checker runs only once.
  Step();
  EXPECT_EQ(Messages(log), std::vector<std::string>{"Hoan thanh unit test songData"});
  none->songData = {};
}

}  // namespace
}  // namespace tapline
