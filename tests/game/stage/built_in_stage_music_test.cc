#include "game/stage/built_in_stage_music.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/catalogue/song.h"
#include "game/stage/map_data.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class BuiltInStageMusicTest : public engine::testing::WorldTest {
 protected:
  // Each track of the stage streams from its file on disk, holding none of its bytes.
  static void ExpectStreamedFromDisk(const engine::AudioClip* clip, const std::string& track) {
    SCOPED_TRACE(track);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsStreamed());
    EXPECT_EQ(clip->HeldFileBytes(), 0u);
    EXPECT_GT(clip->Length(), engine::AudioClip::kStreamSeconds);
  }
};

// A song's two tracks, built in or imported into the data folder, stream from their files: a stage
// holds no song's compressed files while it plays.
TEST_F(BuiltInStageMusicTest, ASongsTracksStreamFromTheirFiles) {
  Song builtIn;
  builtIn.id = "week1_dawn";
  builtIn.hasVocal = true;
  MapData* stage = engine::GameObject::Create("stage")->AddComponent<MapData>();
  BuiltInStageMusic::Load(builtIn, *stage);
  ExpectStreamedFromDisk(stage->musicInst.Get(), "built-in instrumental");
  ExpectStreamedFromDisk(stage->musicVoice.Get(), "built-in voices");

  Song imported;
  imported.id = "own_song";
  imported.importedFolder = "own_song";
  imported.hasVocal = true;
  const auto folder =
      engine::DataFolder::Path() / std::string(Song::kImportedFolder) / imported.importedFolder;
  ASSERT_TRUE(engine::Files::CreateDirectories(folder, engine::DataFolder::Path()).Ok());
  const std::vector<uint8_t> track =
      engine::testing::EncodeOgg(44100, 1, engine::testing::Tone(44100, 1, 44100 * 24));
  for (const char* name : {"Inst.ogg", "Voices.ogg"})
    ASSERT_TRUE(engine::Files::WriteAllBytes(folder / name, track, folder).Ok());
  BuiltInStageMusic::Load(imported, *stage);
  ExpectStreamedFromDisk(stage->musicInst.Get(), "imported instrumental");
  ExpectStreamedFromDisk(stage->musicVoice.Get(), "imported voices");
}

}  // namespace
}  // namespace tapline
