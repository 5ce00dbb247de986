/*
 * Runs MusicPlayer and MusicVideoPlayer in a stepped world and checks which clips a song load
 * picks, how the load ends and how the audio tracks then behave. A typical test makes a player
 * whose completed and error events feed two counters in the fixture, starts a load from stage
 * clips, from files in temporary folders or from a clip it hands over, and steps frames until a
 * counter moves. Playing, seeking, pausing and disposing come after that. The counters are shared
 * by all players of one test, so they must be zeroed before a second load, or the wait would
 * return at once on the old result.
 */
#include "game/gameplay/notes/music_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "engine/video/video_player.h"
#include "game/gameplay/notes/music_video_player.h"
#include "game/menus/home/setting_controller.h"
#include "game/stage/map_data.h"
#include "tests/engine/video/video_fixtures.h"
#include "tests/game/gameplay/notes/notes_test_support.h"

namespace tapline {
namespace {

using engine::GameObject;

class MusicPlayerTest : public testing::SongAudioTest {
 protected:
  // The volume is a static setting that outlives the test. Restoring it here also covers a test
  // that an ASSERT ends early, so 0.7 cannot leak into the next one.
  ~MusicPlayerTest() override { SettingController::CurrentVolume = 1; }

  // The event handlers are attached before any load starts, because a load from the caller's own
  // clip completes inside the call and would otherwise go uncounted.
  template <class P = MusicPlayer>
  P* Player() {
    auto* player = GameObject::Create("music")->AddComponent<P>();
    player->onLoadMusicCompleted.Add([this] { ++completed_; });
    player->onLoadMusicError.Add([this] { ++errors_; });
    return player;
  }
  // Either clip may be null. The stage holds plain pointers; clips made with Clip() stay owned by
  // the fixture's list, which is why they survive a Dispose of the player.
  MapData* Stage(engine::AudioClip* inst, engine::AudioClip* voice) {
    auto* map = GameObject::Create("stage")->AddComponent<MapData>();
    map->musicInst = inst;
    map->musicVoice = voice;
    return map;
  }
  // The file id is the stem of the file names: "abc" is read as "abc.mp3" without vocals, and as
  // "abc_Inst" plus "abc_Voices" with them.
  static Song MakeSong(const std::string& fileId, bool hasVocal) {
    Song song;
    song.id = "song-id";
    song.fileId = fileId;
    song.hasVocal = hasVocal;
    return song;
  }
  // Either event ends the wait, so a failed load returns promptly too. True therefore means only
  // that the load ended, and the caller still has to check which counter moved.
  bool Loaded() {
    return StepUntil([&] { return completed_ + errors_ > 0; });
  }

  int completed_ = 0;
  int errors_ = 0;
};

TEST_F(MusicPlayerTest, StageClipsCompleteAfterAFixedStepAndBothTracksMoveTogether) {
  MusicPlayer* player = Player();
  Song song = MakeSong("abc", true);
  player->LoadSongAudio(song, Stage(Clip("inst", 20), Clip("voice", 20)));
  EXPECT_EQ(completed_, 0) << "the stage's clips complete after a fixed step, not inside the call";
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(completed_, 1);
  // Ten further frames would expose a completion that is raised a second time.
  Step(10);
  EXPECT_EQ(completed_, 1);

  player->Play();
  EXPECT_TRUE(player->instrumentalSource->IsPlaying());
  EXPECT_TRUE(player->vocalSource->IsPlaying());
  Step(30);
  // No frame runs between the seek and the two reads, so both sources must report exactly 12.5, a
  // value that a float holds without rounding.
  player->ChangeTime(12.5f);
  EXPECT_EQ(player->GetTime(), 12.5f);
  EXPECT_EQ(player->vocalSource->Time(), 12.5f);
  Step(45);
  EXPECT_GT(player->GetTime(), 12.5f);
  EXPECT_EQ(player->vocalSource->Time(), player->GetTime()) << "the tracks stay in sample step";
  EXPECT_EQ(player->GetAudioSource(), player->instrumentalSource.Get());

  player->Pause();
  EXPECT_FALSE(player->instrumentalSource->IsPlaying());
  EXPECT_FALSE(player->vocalSource->IsPlaying());
}

// Which files a load reads: the downloaded copy in the data folder first, else the built-in one, and the
// vocal file only for a song with vocals. The copies differ in length, so the length tells which was read.
TEST_F(MusicPlayerTest, FilesComeFromTheDataFolderElseTheBuiltInAssets) {
  struct Case {
    const char* what;
    bool hasVocal;
    bool stageVoice;
    std::vector<std::string> downloaded;
    std::vector<std::string> builtIn;
    float instLength;
    float vocalLength;  // 0: the vocal source has no clip
  };
  // Downloaded copies last 1 second and built-in ones 2. In the last row the instrumental exists
  // only among the assets (2) and the vocals only in the data folder (1), so each track is looked
  // up on its own; the stage's voice would show up as 5.
  const std::vector<Case> cases = {
      {"downloaded copy wins", false, false, {"abc"}, {"abc"}, 1, 0},
      {"built-in copy", false, false, {}, {"abc"}, 2, 0},
      {"vocals from files, not from the stage", true, true, {"abc_Voices"}, {"abc_Inst"}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : c.downloaded) WriteSong(data_.Path(), name, 1);
    for (const std::string& name : c.builtIn) WriteSong(assets_.Path(), name, 2);
    completed_ = errors_ = 0;
    MusicPlayer* player = Player();
    Song song = MakeSong("abc", c.hasVocal);
    player->LoadSongAudio(song, c.stageVoice ? Stage(nullptr, Clip("stage voice", 5)) : nullptr);
    ASSERT_TRUE(Loaded());
    Step(5);
    EXPECT_EQ(completed_, 1);
    EXPECT_EQ(errors_, 0);
    EXPECT_TRUE(player->loadedFromFile);
    // The slack allows for the padding an MP3 encoder adds, and is far below the one second that
    // separates the two copies.
    EXPECT_NEAR(player->GetLength(), c.instLength, 0.06);
    engine::AudioClip* vocal = player->vocalSource->Clip().Get();
    if (c.vocalLength == 0) {
      EXPECT_EQ(vocal, nullptr);
    } else {
      ASSERT_NE(vocal, nullptr);
      EXPECT_NEAR(vocal->Length(), c.vocalLength, 0.06);
    }
    // The rows reuse the same names. Left in place, the first row's downloaded "abc" would win
    // again in the second row and give 1 second instead of 2.
    std::filesystem::remove_all(data_ / "MusicData");
    std::filesystem::remove_all(assets_ / "MusicData");
  }
}

// Every way a track cannot be had ends the load with the error event, never the completed one.
TEST_F(MusicPlayerTest, AMissingUnsafeOrUndecodableTrackRaisesTheLoadError) {
  // Three kinds of bad input: bytes without an MP3 frame header, audio data with no samples, and
  // an instrumental whose vocal file does not exist.
  WriteBytes(data_.Path(), "garbage.mp3", std::vector<uint8_t>(2000, 0x5a));
  WriteBytes(data_.Path(), "silent.mp3", engine::testing::WavBytes({}, {}));
  WriteSong(data_.Path(), "half_Inst", 1);
  struct Case {
    const char* fileId;
    bool hasVocal;
  };
  for (const Case& c :
       {Case{"missing", false}, Case{"../escape", false}, Case{"a/../../b", false}, Case{"garbage", false},
        Case{"silent", false}, Case{"half", true}, Case{"missing", true}}) {
    SCOPED_TRACE(c.fileId);
    completed_ = errors_ = 0;
    MusicPlayer* player = Player();
    Song song = MakeSong(c.fileId, c.hasVocal);
    // A bare nullptr would fit both the stage overload and the clip overload, so the cast selects
    // the stage one.
    player->LoadSongAudio(song, static_cast<MapData*>(nullptr));
    ASSERT_TRUE(Loaded());
    // With "missing" and vocals both tracks fail, yet only one error may arrive; the extra frames
    // give a second one time to show.
    Step(10);
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(completed_, 0);
    EXPECT_FALSE(player->IsAudioReady());
  }
}

// A long track whose file breaks midway loads (it streams), then stops where the damage is: both tracks
// stop and the error event is raised once, so the song cannot play on to its end.
TEST_F(MusicPlayerTest, ATrackThatBreaksWhilePlayingStopsTheSongWithTheLoadError) {
  // Six seconds beyond the streaming limit makes the clips stream, so damage in the middle is met
  // during playback and not while loading.
  const auto frames = static_cast<int64_t>((engine::AudioClip::kStreamSeconds + 6) * kRate);
  const std::vector<float> tone = engine::testing::Tone(kRate, 1, frames, 0.25f);
  WriteBytes(assets_.Path(), "cut_Inst.wav",
             engine::testing::WavBytes({engine::testing::WavEncoding::Pcm16, 1, kRate}, tone));
  WriteBytes(assets_.Path(), "cut_Voices.ogg",
             engine::testing::DamagedMidway(engine::testing::EncodeOgg(kRate, 1, tone)));
  MusicPlayer* player = Player();
  Song song = MakeSong("cut", true);
  player->LoadSongAudio(song, static_cast<MapData*>(nullptr));
  // Waits for completion alone: an early load error would not end this wait but let it run out and
  // fail the test.
  ASSERT_TRUE(StepUntil([&] { return completed_ == 1; }));
  ASSERT_TRUE(player->vocalSource->Clip()->IsStreamed());
  player->Play();
  // Sixty frames are one second of game time, so this allows thirty seconds for playback to reach
  // the damage.
  ASSERT_TRUE(StepUntil([&] { return errors_ > 0; }, 60 * 30));
  EXPECT_GT(player->GetLength(), engine::AudioClip::kStreamSeconds);
  EXPECT_FALSE(player->instrumentalSource->IsPlaying()) << "the good track stops too";
  EXPECT_FALSE(player->vocalSource->IsPlaying());
  Step(30);
  EXPECT_EQ(errors_, 1);
  // The stop also puts the position back to the start instead of leaving it at the break.
  EXPECT_EQ(player->GetTime(), 0.0f);
}

// A track's file cut in place while the song plays, or replaced and then sought into, stops the song
// with the load error as a damaged file does: what plays is the file that was checked, or nothing.
TEST_F(MusicPlayerTest, ATrackFileChangedUnderThePlayingSongStopsItWithTheLoadError) {
  const auto frames = static_cast<int64_t>((engine::AudioClip::kStreamSeconds + 6) * kRate);
  const std::vector<float> tone = engine::testing::Tone(kRate, 1, frames, 0.25f);
  const std::vector<uint8_t> voices = engine::testing::EncodeOgg(kRate, 1, tone);
  struct Case {
    std::string fileId;
    // An ASSERT inside such a function returns from that function only, so after a failed write
    // the test itself would still go on to its wait.
    std::function<void(MusicPlayer&, const std::filesystem::path&)> change;
  };
  const std::vector<Case> cases = {
      {"cut",
       [&](MusicPlayer&, const std::filesystem::path& file) {
         // Keeps the first six tenths of the file, so the opening still plays and the loss is met
         // later.
         std::filesystem::resize_file(file, voices.size() * 6 / 10);
       }},
      {"swapped",
       [&](MusicPlayer& player, const std::filesystem::path& file) {
         std::vector<uint8_t> other = voices;
         // One flipped bit leaves the file's size unchanged, so a comparison of sizes could not
         // notice the swap.
         other[other.size() / 2] ^= 0x10;
         ASSERT_TRUE(engine::Files::WriteAllBytes(file, other, file.parent_path()).Ok());
         player.ChangeTime(12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileId);
    completed_ = errors_ = 0;
    WriteBytes(assets_.Path(), c.fileId + "_Inst.wav",
               engine::testing::WavBytes({engine::testing::WavEncoding::Pcm16, 1, kRate}, tone));
    WriteBytes(assets_.Path(), c.fileId + "_Voices.ogg", voices);
    MusicPlayer* player = Player();
    Song song = MakeSong(c.fileId, true);
    player->LoadSongAudio(song, static_cast<MapData*>(nullptr));
    ASSERT_TRUE(StepUntil([&] { return completed_ == 1; }));
    player->Play();
    // Half a second of play makes sure the song is under way before its file changes.
    Step(30);
    ASSERT_TRUE(player->vocalSource->IsPlaying());
    c.change(*player, assets_.Path() / "MusicData" / (c.fileId + "_Voices.ogg"));
    ASSERT_TRUE(StepUntil([&] { return errors_ > 0; }, 60 * 30));
    EXPECT_FALSE(player->instrumentalSource->IsPlaying()) << "the good track stops too";
    EXPECT_FALSE(player->vocalSource->IsPlaying());
    Step(30);
    EXPECT_EQ(errors_, 1);
  }
}

// With the caller's own clip there is no waiting: the completed event has already been counted
// when the call returns.
TEST_F(MusicPlayerTest, OwnClipPlaysAloneAndCompletesAtOnce) {
  MusicPlayer* player = Player();
  player->Play();
  EXPECT_FALSE(player->instrumentalSource->IsPlaying()) << "nothing plays before a load";

  Song song = MakeSong("abc", true);
  player->LoadSongAudio(song, Clip("mine", 5));
  EXPECT_EQ(completed_, 1);
  EXPECT_FALSE(song.hasVocal) << "the caller's song loses its vocals";
  player->Play();
  EXPECT_TRUE(player->instrumentalSource->IsPlaying());
  EXPECT_FALSE(player->vocalSource->IsPlaying());

  player->Dispose();
  EXPECT_NE(player->instrumentalSource->Clip().Get(), nullptr) << "the caller's clip stays the caller's";
}

TEST_F(MusicPlayerTest, DisposeReleasesOnlyClipsLoadedFromFiles) {
  MusicPlayer* fromStage = Player();
  Song song = MakeSong("abc", false);
  fromStage->LoadSongAudio(song, Stage(Clip("inst", 3), nullptr));
  ASSERT_TRUE(Loaded());
  fromStage->Dispose();
  EXPECT_NE(fromStage->instrumentalSource->Clip().Get(), nullptr);

  WriteSong(data_.Path(), "abc", 1);
  // Without this reset Loaded() would return at once on the count from the stage load. The check
  // for exactly 1 below then also rules out an error.
  completed_ = 0;
  MusicPlayer* fromFile = Player();
  fromFile->LoadSongAudio(song, static_cast<MapData*>(nullptr));
  ASSERT_TRUE(Loaded());
  ASSERT_EQ(completed_, 1);
  // Disposing in the middle of playback checks that the source is stopped as well as stripped of
  // its clip.
  fromFile->Play();
  Step(5);
  fromFile->Dispose();
  EXPECT_EQ(fromFile->instrumentalSource->Clip().Get(), nullptr);
  EXPECT_FALSE(fromFile->instrumentalSource->IsPlaying());
}

TEST_F(MusicPlayerTest, VolumeFollowsTheSettingAndSpeedTheSongTime) {
  // Must come before the player is made, since the instrumental source takes its volume at that
  // moment.
  SettingController::CurrentVolume = 0.7f;
  MusicPlayer* player = Player();
  player->SetVolume(true, 0);
  EXPECT_EQ(player->vocalSource->Volume(), 0.0f);
  // A factor of 1 yields 0.7 and not 1, because the setting limits the vocal volume as well.
  player->SetVolume(true, 1);
  EXPECT_FLOAT_EQ(player->vocalSource->Volume(), 0.7f);
  EXPECT_FLOAT_EQ(player->instrumentalSource->Volume(), 0.7f) << "set once the player is made";

  Song song = MakeSong("abc", false);
  player->LoadSongAudio(song, Clip("inst", 10));
  player->ChangePlaybackSpeed(1.5f);
  EXPECT_EQ(player->vocalSource->Pitch(), 1.5f) << "both sources, always";
  player->Play();
  // Measuring starts once the song time moves, which keeps any start-up delay out of the result.
  // Sixty frames are one second, so at speed 1.5 the song gains 1.5 seconds.
  ASSERT_TRUE(StepUntil([&] { return player->GetTime() > 0; }));
  const float start = player->GetTime();
  Step(60);
  EXPECT_NEAR(player->GetTime() - start, 1.5f, 0.01f);
}

TEST_F(MusicPlayerTest, VideoPlayerPlaysWithTheSongAndASeekMovesOnlyTheAudio) {
  engine::testing::ClipShape shape;
  // Sixty frames at ten per second give a 6 second video. The later seek to 4 lies inside it, so a
  // video that followed the seek would read about 4 and fail the check for less than 1.
  shape.frames = 60;
  shape.frameRate = 10;
  auto clip = engine::VideoClip::FromBytes("video", engine::testing::ClipBytes(shape));
  ASSERT_TRUE(clip.Ok());
  auto* video = GameObject::Create("video")->AddComponent<engine::VideoPlayer>();
  video->SetClip(clip.Value().get());
  MapData* map = Stage(Clip("inst", 10), nullptr);
  map->videoPlayer = video;

  auto* player = Player<MusicVideoPlayer>();
  Song song = MakeSong("abc", false);
  player->LoadSongAudio(song, map);
  // The video player is taken from the stage, and its automatic start switched off, within the
  // load call itself and before the load completes.
  EXPECT_EQ(player->videoPlayer.Get(), video);
  EXPECT_FALSE(video->PlayOnAwake());
  ASSERT_TRUE(Loaded());

  player->Play();
  ASSERT_TRUE(StepUntil([&] { return video->IsPlaying() && video->Time() > 0.2; }));
  player->ChangeTime(4);
  Step(1);
  EXPECT_LT(video->Time(), 1.0) << "the video keeps its own position";
  EXPECT_GE(player->GetTime(), 4.0f);

  player->Pause();
  EXPECT_FALSE(video->IsPlaying());
  EXPECT_FALSE(player->instrumentalSource->IsPlaying());
}

}  // namespace
}  // namespace tapline
