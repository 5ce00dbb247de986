/*
 * Drives YoutubeVideoPlayer through its two ways of loading: Preload for a plain clip and
 * LoadSongAudio for a stage's song. Both report through the same public flags, which the tests
 * watch while stepping the world frame by frame. Videos are small local clip archives, and an
 * https page stands for a video that cannot be had. The stage tests also count completions and
 * compare the video's clock with that of the song's audio. The last test covers the small
 * components that sit beside the player.
 */
#include "game/gameplay/notes/youtube_video_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_text.h"
#include "engine/video/video_player.h"
#include "engine/video/video_site_stream.h"
#include "game/audio/auto_set_main_camera.h"
#include "game/audio/load_video_title_to_text.h"
#include "game/audio/video_player_listener.h"
#include "game/core/game_config.h"
#include "game/stage/map_data.h"
#include "tests/engine/audio/audio_world_test.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/video/video_fixtures.h"

namespace tapline {
namespace {

using engine::GameObject;

// A snapshot of the player's three state flags. The defaulted comparison lets whole sequences of
// snapshots be checked with one EXPECT_EQ.
struct Flags {
  bool ready, seeked, error;
  bool operator==(const Flags&) const = default;
};

class YoutubeVideoPlayerTest : public engine::testing::AudioWorldTest {
 protected:
  YoutubeVideoPlayerTest() {
    UseDevice();
    // StagePlayer supplies an instrumental clip only, so the song must not claim a vocal one.
    song_.hasVocal = false;
  }

  // A clip archive of `seconds` one-second frames, by file address.
  std::string Video(const std::string& name, int seconds) {
    // At one frame per second the frame count is also the length in seconds, which keeps the
    // expected times easy to work out.
    engine::testing::WriteClipFile(folder_ / name, {.frames = seconds, .frameRate = 1});
    return "file://" + (folder_ / name).string();
  }
  engine::AudioClip* Clip(const char* name, int seconds) {
    // The sample count is computed in 64 bits, so a long clip at a high rate does not overflow an
    // int.
    return Keep(
        engine::AudioClip::Create(name, 1, kRate, engine::testing::Tone(440, 1, int64_t{kRate} * seconds)));
  }
  // A clip-path player whose stream holds `url`.
  YoutubeVideoPlayer* ClipPlayer(const std::string& url) {
    GameObject* object = GameObject::Create("Intro");
    object->AddComponent<engine::VideoSiteStream>()->SetPageUrl(url);
    return object->AddComponent<YoutubeVideoPlayer>();
  }
  // A stage whose video object carries the stream (at `url`), the engine player and the song player.
  YoutubeVideoPlayer* StagePlayer(const std::string& url, bool videoOnly) {
    // Each call replaces map_, so the field refers to the stage built last.
    map_ = GameObject::Create("Stage")->AddComponent<MapData>();
    map_->isYoutubeVideoOnly = videoOnly;
    // The two-second clip is shorter than the videos used with it, so a length or an end time
    // shows whether the audio or the video was asked.
    map_->musicInst = Clip("inst", 2);
    GameObject* video = GameObject::Create("Video");
    video->GetTransform()->SetParent(map_->GetTransform());
    video->AddComponent<engine::VideoSiteStream>()->SetPageUrl(url);
    map_->videoPlayer = video->AddComponent<engine::VideoPlayer>();
    auto* player = video->AddComponent<YoutubeVideoPlayer>();
    // Players built in one test share this counter; a test that builds several and checks
    // completions sets it back to 0 in between.
    player->onLoadMusicCompleted.Add([this] { ++completions_; });
    return player;
  }
  static Flags FlagsOf(const YoutubeVideoPlayer& player) {
    return {player.isYoutubeReadyToStart, player.isVideoPlayerSeekComplete, player.isYoutubeLoadError};
  }
  // Steps until the player is ready (both flags), at most ten seconds.
  bool UntilReady(const YoutubeVideoPlayer& player) {
    return engine::testing::StepUntil(
        *world_, [&] { return player.isYoutubeReadyToStart && player.isVideoPlayerSeekComplete; });
  }

  engine::testing::TempFolder folder_;
  MapData* map_ = nullptr;
  Song song_;
  int completions_ = 0;
};

TEST_F(YoutubeVideoPlayerTest, TheLengthIsTheUsedPartOfTheVideoFromItsStart) {
  struct Row {
    int endTime;
    float length;
  };
  const std::string url = Video("sixty.clip", 60);
  // With a start of 10 in a 60 second video, an end of 0 stands for the video's own end (60 - 10 =
  // 50), 30 gives 30 - 10 = 20, and 90 is cut to 60, which gives 50 again.
  for (const Row row : {Row{0, 50}, Row{30, 20}, Row{90, 50}}) {
    SCOPED_TRACE(row.endTime);
    YoutubeVideoPlayer* player = ClipPlayer(url);
    player->startTime = 10;
    player->endTime = row.endTime;
    // The video stands at 0 and the time is counted from the start time: 0 - 10 = -10.
    EXPECT_FLOAT_EQ(player->GetTime(), -10) << "before the video has moved";
    player->Preload();
    ASSERT_TRUE(UntilReady(*player));
    EXPECT_FLOAT_EQ(player->GetLength(), row.length);
    EXPECT_FLOAT_EQ(player->GetTime(), 0) << "the ready seek went to the start time";
  }
}

// The clip path's states, frame by frame: loading, seeking to the start, ready; a page that cannot be
// had ends failed, with all three flags.
TEST_F(YoutubeVideoPlayerTest, TheClipPathGoesThroughSeekingToReadyOrEndsFailed) {
  YoutubeVideoPlayer* player = ClipPlayer(Video("clip.clip", 3));
  player->Preload();
  // The list starts with the state right after Preload and grows only when a flag changes, so it
  // holds the transitions however many frames each state lasts.
  std::vector<Flags> seen{FlagsOf(*player)};
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] {
    if (!(FlagsOf(*player) == seen.back())) seen.push_back(FlagsOf(*player));
    return player->isYoutubeReadyToStart && player->isVideoPlayerSeekComplete;
  }));
  EXPECT_EQ(seen, (std::vector<Flags>{{false, false, false}, {true, false, false}, {true, true, false}}));

  YoutubeVideoPlayer* remote = ClipPlayer("https://video.example/watch?v=1");
  remote->Preload();
  // The clip path learns of the failure within two frames; it has no long wait like the one of the
  // song path.
  Step(2);
  EXPECT_EQ(FlagsOf(*remote), (Flags{true, true, true}));
}

TEST_F(YoutubeVideoPlayerTest, ASecondPreloadAddsASecondSetOfHandlersASecondSongLoadKeepsOne) {
  YoutubeVideoPlayer* clip = ClipPlayer(Video("clip.clip", 3));
  clip->Preload();
  clip->Preload();
  EXPECT_EQ(clip->youtubePlayer->ReadyToStart().Size(), 2u);
  EXPECT_EQ(clip->youtubePlayer->LoadError().Size(), 2u);
  // ClipPlayer adds no engine video player itself, yet one is found on the object by the time
  // Preload has run.
  EXPECT_EQ(clip->GetComponent<engine::VideoPlayer>()->SeekCompleted().Size(), 2u);

  YoutubeVideoPlayer* song = StagePlayer(Video("song.clip", 3), false);
  song->LoadSongAudio(song_, map_);
  song->LoadSongAudio(song_, map_);
  EXPECT_EQ(song->youtubePlayer->ReadyToStart().Size(), 1u);
  EXPECT_EQ(song->youtubePlayer->LoadError().Size(), 0u) << "the song path leaves the load error alone";
  EXPECT_EQ(map_->videoPlayer->SeekCompleted().Size(), 1u);
}

// The song path outside video-only mode: the video is the song; it completes once, a second ready is
// ignored, the song time is the video's from the start time and the volume is never touched.
TEST_F(YoutubeVideoPlayerTest, TheSongPathCompletesOnceAndTheVideoIsTheSongClock) {
  YoutubeVideoPlayer* player = StagePlayer(Video("song.clip", 20), false);
  player->startTime = 2;
  player->LoadSongAudio(song_, map_);
  EXPECT_FALSE(player->IsAudioReady());
  ASSERT_TRUE(UntilReady(*player));
  EXPECT_EQ(completions_, 1);
  // Raises the ready event by hand, as if the stream had reported ready twice.
  player->youtubePlayer->ReadyToStart().Invoke("test", *player->youtubePlayer);
  Step(2);
  EXPECT_EQ(completions_, 1) << "a second ready: no second completion";
  // A new seek would have cleared this flag, as ChangeTime does further down.
  EXPECT_TRUE(player->isVideoPlayerSeekComplete) << "and no second seek";

  player->SetVolume(false, 0.1f);
  EXPECT_FLOAT_EQ(player->instrumentalSource->Volume(), 1) << "outside video-only mode";
  player->Play();
  // Sixty frames make one second. After about one second of play the song time is 1, while the
  // video, which began at its start time of 2, stands at 3.
  Step(61);
  EXPECT_TRUE(player->youtubePlayer->IsPlaying());
  EXPECT_NEAR(player->GetTime(), 1, 0.05f);
  EXPECT_NEAR(map_->videoPlayer->Time(), 3, 0.05f);
  // The argument is song time, so the video has to land on 2 + 10 = 12.
  player->ChangeTime(10);
  EXPECT_FALSE(player->isVideoPlayerSeekComplete) << "seeking again";
  Step(2);
  EXPECT_TRUE(player->isVideoPlayerSeekComplete);
  EXPECT_NEAR(map_->videoPlayer->Time(), 12, 0.05f);
}

// Play before the first seek has completed waits for it, then starts the picture and, in video-only
// mode, the song's own audio in the same frame; the video object's own sound is muted.
TEST_F(YoutubeVideoPlayerTest, PlayWaitsForTheSeekAndVideoOnlyModePlaysTheSongsAudioWithThePicture) {
  YoutubeVideoPlayer* player = StagePlayer(Video("song.clip", 20), true);
  // The source is added before the load because the load is what mutes it.
  auto* own = player->GetGameObject()->AddComponent<engine::AudioSource>();
  player->LoadSongAudio(song_, map_);
  EXPECT_FLOAT_EQ(own->Volume(), 0);
  player->Play();
  EXPECT_TRUE(player->isPlayed);
  bool startedEarly = false;
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] {
    // The completed seek is tested first, so the frame in which playback may begin is not counted
    // as an early start.
    if (player->isVideoPlayerSeekComplete) return true;
    startedEarly |= player->youtubePlayer->IsPlaying() || player->instrumentalSource->IsPlaying();
    return false;
  }));
  EXPECT_FALSE(startedEarly);
  Step();
  EXPECT_TRUE(player->youtubePlayer->IsPlaying());
  EXPECT_TRUE(player->instrumentalSource->IsPlaying());
  EXPECT_EQ(completions_, 1) << "the later of the video and the clips completes";
  player->SetVolume(false, 0.5f);
  EXPECT_LT(player->instrumentalSource->Volume(), 1);
  // Just over one second has been played, still inside the two-second clip, so both clocks are
  // running when they are compared.
  Step(60);
  EXPECT_NEAR(player->GetTime(), player->instrumentalSource->Time(), 1e-4f)
      << "the song's audio is the clock";
  EXPECT_FLOAT_EQ(player->GetLength(), 2) << "the song clip's length";
}

// A stage video at a remote page: after the wait the song path gives up, shows its loading-error object,
// hides the loading indicator's holder and reports completion, and the song's own audio plays. The load
// error flag stays clear. A video that is ready by then changes nothing.
TEST_F(YoutubeVideoPlayerTest, TheSongPathGivesUpAfterTheWaitAndTheSongGoesOnWithItsOwnAudio) {
  // Giving up must work in both modes: outside video-only mode the video was meant to be the song,
  // and the song's audio has to take over.
  for (const bool videoOnly : {true, false}) {
    SCOPED_TRACE(videoOnly);
    completions_ = 0;
    YoutubeVideoPlayer* player = StagePlayer("https://video.example/watch?v=2", videoOnly);
    player->gLoadingError = GameObject::Create("LoadingError");
    player->gLoadingError->SetActive(false);
    GameObject* holder = GameObject::Create("Holder");
    player->loadingIndicator = GameObject::Create("Spinner");
    // The indicator needs a parent here, because it is the parent that gets hidden.
    player->loadingIndicator->GetTransform()->SetParent(holder->GetTransform());
    player->LoadSongAudio(song_, map_);
    // Stops ten frames short of the deadline; the twenty frames after that end ten frames past it,
    // so the switch is pinned down from both sides.
    Step(static_cast<int>(GameConfig::TIME_WAIT_YOUTUBE_LOAD * 60) - 10);
    EXPECT_EQ(completions_, 0);
    EXPECT_FALSE(player->gLoadingError->ActiveSelf());
    Step(20);
    EXPECT_EQ(completions_, 1);
    // Both ready flags are set although there is no video, so that Play does not wait for a seek
    // that will never come.
    EXPECT_EQ(FlagsOf(*player), (Flags{true, true, false}));
    EXPECT_TRUE(player->gLoadingError->ActiveSelf());
    EXPECT_FALSE(holder->ActiveSelf());
    player->Play();
    Step(30);
    EXPECT_TRUE(player->instrumentalSource->IsPlaying());
    EXPECT_GT(player->GetTime(), 0.3f) << "the song's clock runs";
  }

  completions_ = 0;
  YoutubeVideoPlayer* ready = StagePlayer(Video("song.clip", 20), false);
  ready->gLoadingError = GameObject::Create("LoadingError");
  ready->gLoadingError->SetActive(false);
  ready->LoadSongAudio(song_, map_);
  ASSERT_TRUE(UntilReady(*ready));
  // Runs past the deadline although the video is ready, to show that the wait running out then has
  // no effect.
  Step(static_cast<int>(GameConfig::TIME_WAIT_YOUTUBE_LOAD * 60) + 20);
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(ready->gLoadingError->ActiveSelf());
}

// The player's own music on a video stage completes at once and plays as the song.
TEST_F(YoutubeVideoPlayerTest, ThePlayersOwnMusicCompletesAndPlaysAsTheSong) {
  YoutubeVideoPlayer* player = StagePlayer(Video("song.clip", 20), false);
  player->LoadSongAudio(song_, Clip("own", 1));
  // No frame has been stepped yet, so the completion came from inside LoadSongAudio.
  EXPECT_EQ(completions_, 1);
  player->Play();
  Step(2);
  EXPECT_TRUE(player->instrumentalSource->IsPlaying());
  // The stage was built with video-only mode off; loading the player's own music is what turns it
  // on.
  EXPECT_TRUE(player->IsVideoOnly());
}

TEST_F(YoutubeVideoPlayerTest, TheSmallComponentsListenShowTheTitleAndTakeTheMainCamera) {
  GameObject* bare = GameObject::Create("Bare");
  bare->AddComponent<VideoPlayerListener>();
  Step();
  EXPECT_FALSE(bare->GetComponent<engine::VideoPlayer>()) << "no video player: nothing subscribed";

  // The title expected further down is this file name without its extension.
  YoutubeVideoPlayer* player = ClipPlayer(Video("Opening Night.clip", 1));
  GameObject* object = player->GetGameObject();
  auto* listener = object->AddComponent<VideoPlayerListener>();
  std::vector<std::string> heard;
  listener->OnVideoStart.AddListener([&] { heard.push_back("start"); });
  listener->OnVideoStop.AddListener([&] { heard.push_back("stop"); });
  player->Preload();
  ASSERT_TRUE(UntilReady(*player));
  player->Play();
  // Two seconds of frames for a one-second video, enough for both the start and the stop to be
  // heard.
  Step(120);
  EXPECT_EQ(heard, (std::vector<std::string>{"start", "stop"}));

  auto* title = object->AddComponent<LoadVideoTitleToText>();
  title->textMesh = GameObject::Create("Title")->AddComponent<engine::UiText>();
  title->player = player->youtubePlayer;
  title->SetVideoTitle();
  EXPECT_EQ(title->textMesh->Text(), "Opening Night");

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  GameObject* screen = GameObject::Create("Screen");
  // The screen stays inactive until videoPlayer is assigned, so the component finds it in place
  // when it is activated and hands it the camera tagged MainCamera.
  screen->SetActive(false);
  auto* autoCamera = screen->AddComponent<AutoSetMainCamera>();
  autoCamera->videoPlayer = object->GetComponent<engine::VideoPlayer>();
  screen->SetActive(true);
  EXPECT_EQ(autoCamera->videoPlayer->TargetCamera(), camera);
}

}  // namespace
}  // namespace tapline
