#include "game/gameplay/notes/music_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/resources/text_asset.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "engine/video/video_player.h"
#include "game/audio/piano_sound_controller.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_player.h"
#include "game/gameplay/notes/music_video_player.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/game/gameplay/notes/notes_test_support.h"

namespace tapline {
namespace {

using engine::GameObject;
using testing::BeatRecorder;

constexpr float kFrame = 1.0f / 60;

BoxBaseData Note(float start, bool player = true, float length = 0, const std::string& tag = "") {
  BoxBaseData note;
  note.start_time = start;
  note.mustHitSection = player;
  note.length = length;
  note.note_tag = tag;
  return note;
}

// A song clock on its own object with its song player and chart, as the game scene holds them; the
// gameplay controller's part is played by the test.
class MusicControllerTest : public testing::SongAudioTest {
 protected:
  MusicControllerTest() {
    GameObject* holder = GameObject::Create("music");
    player_ = holder->AddComponent<MusicPlayer>();
    clock_ = holder->AddComponent<MusicController>();
    chart_ = holder->AddComponent<LevelData>();
    clock_->musicPlayer = player_;
    clock_->levelData = chart_;
    level_ = GameObject::Create("level")->AddComponent<LevelController>();
    SetTempo(120);
    listener_ = GameObject::Create("dancer")->AddComponent<BeatRecorder>();
    clock_->Add(listener_->GetGameObject());
  }

  void SetTempo(int bpm) {
    chart_->bpm = bpm;
    clock_->bpm = bpm;
    clock_->timePerBeat = 60.0f / static_cast<float>(bpm);
  }

  // Loads the player's own music of that length through the clock, so the clock hears it has loaded.
  void LoadSong(float seconds, Song song = {}) {
    level_->customAudioClip = Clip("song", seconds);
    song_ = std::move(song);
    clock_->ApplyPlayRange(song_);
    clock_->LoadMusic(song_);
  }

  int Ticks() const { return static_cast<int>(listener_->bpms.size()); }

  // A game on a stage whose song chart and voice chart are `chart`, sung by its player with a voice of
  // `voice` cut by `regions`; the clock is initialised for it.
  struct VoicedStage {
    GameController* game;
    MapData* map;
    Character* singer;
  };
  VoicedStage InitWithVoicedStage(engine::TextAsset& chart, engine::AudioClip* voice,
                                  engine::TextAsset& regions) {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    auto* map = GameObject::Create("stage")->AddComponent<MapData>();
    map->noteDatas.assign(4, engine::Ref<engine::TextAsset>(&chart));
    map->voiceData = &chart;
    map->voiceBpmMaxTime = 2;
    auto* singer = GameObject::Create("singer")->AddComponent<Character>();
    singer->SoundFontClip = voice;
    singer->SoundFontTextAsset = &regions;
    // The player's own voice setting (on unless turned off) lets it sing; the song builds the voice.
    singer->characterResource = std::make_shared<CharacterResourceHandle>(nullptr);
    map->myPlayer = singer;
    game->mapData = map;
    Song song;
    song.id = "abc";
    clock_->Init(song, game);
    return {game, map, singer};
  }

  MusicPlayer* player_ = nullptr;
  MusicController* clock_ = nullptr;
  LevelData* chart_ = nullptr;
  LevelController* level_ = nullptr;
  BeatRecorder* listener_ = nullptr;
  Song song_;
};

// Init loads the chart named by the song from the stage, takes its tempo, decides whether the song has a
// vocal track, and plays through a video player when the stage has a video.
TEST_F(MusicControllerTest, InitLoadsTheStagesChartAndChoosesTheSongPlayer) {
  const std::string text =
      "{\"bpm\": 150, \"track_1\": [{\"notes\": [[{\"note_id\": 1, \"start_time\": 0.5}, "
      "{\"note_id\": 2, \"start_time\": 1.5}]]}]}";
  engine::TextAsset chartText("abc", std::vector<uint8_t>(text.begin(), text.end()));
  for (bool withVideo : {false, true}) {
    SCOPED_TRACE(withVideo);
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    auto* map = GameObject::Create("stage")->AddComponent<MapData>();
    map->noteDatas.assign(4, engine::Ref<engine::TextAsset>(&chartText));
    if (withVideo) {
      map->musicVoice = Clip("voice", 5);
      map->videoPlayer = GameObject::Create("video")->AddComponent<engine::VideoPlayer>();
    }
    game->mapData = map;
    clock_->musicPlayer = player_;
    Song song;
    song.id = "abc";
    song.hasVocal = !withVideo;
    clock_->Init(song, game);

    EXPECT_EQ(clock_->levelData.Get(), chart_) << "the chart component of the clock's object";
    EXPECT_EQ(chart_->boxes.size(), 2u);
    EXPECT_EQ(clock_->bpm, 150);
    EXPECT_FLOAT_EQ(clock_->timePerBeat, 0.4f);
    EXPECT_TRUE(clock_->CanGenerateNextNote());
    EXPECT_FALSE(clock_->CanStartGame());
    EXPECT_EQ(song.hasVocal, withVideo) << "vocals exactly when the stage has a vocal clip";
    MusicPlayer* chosen = clock_->musicPlayer.Get();
    EXPECT_EQ(dynamic_cast<MusicVideoPlayer*>(chosen) != nullptr, withVideo);
    EXPECT_EQ(chosen == player_, !withVideo);
  }
}

// A stage with sound-font voices: its voice chart is loaded beside the song chart, and once the song plays
// each voice note is sung by its character, muting the recorded vocals, no longer than the stage allows.
TEST_F(MusicControllerTest, VoiceNotesAreSungByTheirCharacterOverTheMutedVocals) {
  const std::string text =
      "{\"bpm\": 120, \"track_1\": [{\"notes\": [[{\"note_id\": 6, \"start_time\": 0.5, "
      "\"length\": 9}]]}]}";
  engine::TextAsset chartText("abc", std::vector<uint8_t>(text.begin(), text.end()));
  const std::string regions = R"([{"key": 60, "offset": 0, "end": 22050}])";
  engine::TextAsset voiceRegions("voice", std::vector<uint8_t>(regions.begin(), regions.end()));
  const VoicedStage stage = InitWithVoicedStage(chartText, Clip("voice", 1), voiceRegions);
  ASSERT_NE(stage.singer->SoundFontData, nullptr) << "the song built the voice from its regions";
  ASSERT_NE(clock_->voiceData.Get(), nullptr);
  EXPECT_FALSE(PianoSoundController::Instance()->SoundPool().FreeList().empty()) << "a new pool prewarms";
  EXPECT_FLOAT_EQ(PianoSoundController::Instance()->minLength, 20.0f / 120);
  BoxBaseData& voiceNote = clock_->voiceData->boxes.at(0);
  voiceNote.isDvVoice = true;
  voiceNote.isOpVoice = false;  // sung by the player alone

  LoadSong(10);
  clock_->PlayMusic();
  ASSERT_TRUE(StepUntil([&] { return clock_->currentTime > 0.5f; }, 120));
  EXPECT_TRUE(voiceNote.isGenerate);
  EXPECT_EQ(player_->vocalSource->Volume(), 0.0f) << "sung by the voiced player alone";
  EXPECT_FLOAT_EQ(voiceNote.length, 0.5f * 2) << "two beats at most";
}

// A sung voice note is heard with the music at its time, not an output latency and part of a frame late:
// the song's clip pulses at 1 s and 3 s, the voice notes come half a second after each, and the captured
// sound says when each was heard, at any latency, block and frame rate.
TEST_F(MusicControllerTest, VoiceNotesAreHeardWithTheMusicAtTheirTime) {
  const std::string text =
      "{\"bpm\": 120, \"track_1\": [{\"notes\": [[{\"note_id\": 6, \"start_time\": 1.5, \"length\": 0.1}, "
      "{\"note_id\": 6, \"start_time\": 3.5, \"length\": 0.1}]]}]}";
  engine::TextAsset chartText("abc", std::vector<uint8_t>(text.begin(), text.end()));
  // One region at key 60 whose sample pulses at its start.
  const std::string regions = R"([{"key": 60, "offset": 24000, "end": 48000}])";
  engine::TextAsset voiceRegions("voice", std::vector<uint8_t>(regions.begin(), regions.end()));
  const std::unique_ptr<engine::AudioClip> voice = testing::PulseClip("voice", {0.5f}, 1);
  const std::unique_ptr<engine::AudioClip> music = testing::PulseClip("song", {1, 3}, 6);
  for (const testing::ReportedOutput& row : testing::kReportedOutputs) {
    SCOPED_TRACE(testing::Describe(row));
    testing::PulseListener listener(testing::UseReportedOutput(row));
    const VoicedStage stage = InitWithVoicedStage(chartText, voice.get(), voiceRegions);
    ASSERT_NE(clock_->voiceData.Get(), nullptr);
    for (BoxBaseData& note : clock_->voiceData->boxes) {
      note.isDvVoice = true;
      note.isOpVoice = true;  // the recorded vocals stay on
    }
    level_->customAudioClip = music.get();
    clock_->LoadMusic(song_);
    const double frame = 1.0 / row.hz;
    for (int i = 0; i < row.hz; ++i) Step(1, frame);  // the audio clock settles
    clock_->PlayMusic();
    for (int i = 0; i < 5 * row.hz; ++i) {
      Step(1, frame);
      listener.Scan();
    }
    const std::vector<double>& heard = listener.Heard();
    ASSERT_EQ(heard.size(), 4u) << "two beats of the song, two voice notes";
    EXPECT_NEAR((heard[1] - heard[0] - 0.5) * 1000, 0, 1) << "the first voice note";
    EXPECT_NEAR((heard[3] - heard[2] - 0.5) * 1000, 0, 1) << "the second voice note";
    clock_->PauseMusic();
    PianoSoundController::Instance()->StopSound();
    engine::Destroy(stage.game->GetGameObject());
    engine::Destroy(stage.map->GetGameObject());
    engine::Destroy(stage.singer->GetGameObject());
  }
}

// The song clock is the music as heard: a beat ticks in the first frame after the heard song time passes
// its boundary (the song's first beat as soon as the song clock takes over from the scene clock at 0.1 s).
TEST_F(MusicControllerTest, BeatsTickInTheFirstFrameAfterEachBoundaryOfTheHeardSongTime) {
  LoadSong(10);
  ASSERT_TRUE(clock_->CanStartGame());
  EXPECT_FLOAT_EQ(clock_->GetTotalTimePlay(), 10);
  clock_->PlayMusic();

  std::vector<std::pair<float, int>> songTicks;  // song time and beat index at each tick once playing
  while (clock_->currentTime < 1.2f) {
    const int before = Ticks();
    Step();
    EXPECT_EQ(clock_->GetCurrentTimePlay(), player_->instrumentalSource->Time()) << "the heard position";
    if (Ticks() > before && clock_->currentTime >= 0.1f)
      songTicks.emplace_back(clock_->currentTime, clock_->beatIndex);
  }
  ASSERT_EQ(songTicks.size(), 3u);
  EXPECT_LE(songTicks[0].first, 0.1f + kFrame + 1e-4f);
  EXPECT_EQ(songTicks[0].second, 1);
  for (size_t beat = 1; beat < songTicks.size(); ++beat) {
    EXPECT_GT(songTicks[beat].first, 0.5f * static_cast<float>(beat)) << beat;
    EXPECT_LE(songTicks[beat].first, 0.5f * static_cast<float>(beat) + kFrame + 1e-4f) << beat;
    EXPECT_EQ(songTicks[beat].second, static_cast<int>(beat) + 1);
  }
}

// While the song does not play (its first 0.1 s, its last DELAY_TIME_PLAY_MUSIC) the beats follow the
// time since the scene loaded; in between they follow the song time, which stands still here.
TEST_F(MusicControllerTest, SceneClockTimesTheBeatsOutsideTheSong) {
  struct Case {
    float songTime;
    bool sceneClock;
  };
  for (const Case& c : {Case{0.05f, true}, Case{9.97f, true}, Case{5, false}}) {
    SCOPED_TRACE(c.songTime);
    listener_->bpms.clear();
    clock_->beatIndex = clock_->sceneBeatIndex = 0;
    LoadSong(10);
    player_->ChangeTime(c.songTime);
    Step(60);
    if (c.sceneClock) {
      EXPECT_GE(Ticks(), 1);
      EXPECT_GT(clock_->sceneBeatIndex, 0);
      EXPECT_EQ(clock_->beatIndex, clock_->sceneBeatIndex);
    } else {
      EXPECT_EQ(Ticks(), 1) << "the song time stands: one beat, then none";
      EXPECT_EQ(clock_->beatIndex, 11);
      EXPECT_EQ(clock_->sceneBeatIndex, 0);
    }
  }
}

TEST_F(MusicControllerTest, NoSongBeatsBeforeTheClockHearsTheAudioHasLoaded) {
  Song song;
  player_->LoadSongAudio(song, Clip("unannounced", 10));
  player_->ChangeTime(5);
  Step(30);
  EXPECT_EQ(Ticks(), 0);
  EXPECT_FALSE(clock_->CanStartGame());
}

// Segments that touch at 10 s: the tempo change takes the earlier one there, the step count the later.
TEST_F(MusicControllerTest, SegmentEndsCountForTempoButNotForSteps) {
  chart_->listBPMChanged = {BPMInfo(0, 10, 120, 120), BPMInfo(10, 20, 120, 180)};
  chart_->listBPMChanged[1].curStepAtStartTime = 80;

  EXPECT_EQ(clock_->GetStepAtTime(9.99f), 79);
  EXPECT_EQ(clock_->GetStepAtTime(10), 80) << "the later segment's start step";
  EXPECT_EQ(clock_->GetStepAtTime(25), 200) << "outside every segment: from time 0";

  clock_->beatIndex = 7;
  clock_->CheckBPMChange(10);
  EXPECT_EQ(clock_->bpm, 120) << "the earlier segment, end included";
  EXPECT_EQ(clock_->beatIndex, 7) << "the current tempo changes nothing";

  clock_->CheckBPMChange(10.01f);
  EXPECT_EQ(clock_->bpm, 180);
  EXPECT_EQ(clock_->beatIndex, 0);
  EXPECT_EQ(clock_->GetStepAtTime(12), 80 + 24);
  EXPECT_FLOAT_EQ(clock_->timePerBeat, 0.5f) << "the beat length stays the chart's starting tempo's";
  EXPECT_FLOAT_EQ(clock_->stepCrochet(), 0.125f);

  clock_->beatIndex = 3;
  for (int ignored : {0, -5, 180}) clock_->ChangeBPM(ignored);
  EXPECT_EQ(clock_->bpm, 180);
  EXPECT_EQ(clock_->beatIndex, 3);
}

TEST_F(MusicControllerTest, ATempoChangeWhilePlayingRecountsTheBeatsAtTheNewTempo) {
  chart_->listBPMChanged = {BPMInfo(0, 2, 120, 120), BPMInfo(2, 999999, 120, 240)};
  chart_->listBPMChanged[1].curStepAtStartTime = 16;
  LoadSong(10);
  clock_->PlayMusic();
  ASSERT_TRUE(StepUntil([&] { return clock_->bpm == 240; }, 300));
  EXPECT_GT(clock_->currentTime, 2.0f);
  EXPECT_EQ(clock_->beatIndex, 0);

  const int before = Ticks();
  Step();
  ASSERT_EQ(Ticks(), before + 1) << "the next frame ticks at once";
  EXPECT_EQ(listener_->bpms.back(), 240);
  EXPECT_EQ(clock_->beatIndex, static_cast<int>(clock_->currentTime / 0.25f) + 1);
  EXPECT_EQ(clock_->currentStep, 16 + static_cast<int>((clock_->currentTime - 2) * 240 / 15));
  EXPECT_EQ(clock_->currentBeat, clock_->currentStep / 4);
}

// The feed stops 1.1 s plus two frames before the end, the end comes 0.1 s plus two frames before it.
TEST_F(MusicControllerTest, EndOfSongIsReportedAHundredMillisecondsAndTwoFramesEarly) {
  struct Case {
    float customEnd;
    float from;
    float end;
  };
  for (const Case& c : {Case{0, 58.5f, 60}, Case{30, 28.5f, 30}}) {
    SCOPED_TRACE(c.end);
    Song song;
    song.endTime = c.customEnd;
    LoadSong(60, song);
    player_->ChangeTime(c.from);
    clock_->PlayMusic();
    const float limit = c.end - 2 * kFrame - 0.1f;
    float feedStopped = -1;
    float ended = -1;
    for (int frame = 0; frame < 150 && ended < 0; ++frame) {
      Step();
      const bool over = clock_->CheckEndSong();
      if (feedStopped < 0 && !clock_->CanGenerateNextNote()) feedStopped = player_->GetTime();
      if (over) ended = player_->GetTime();
    }
    EXPECT_GT(feedStopped, limit - 1);
    EXPECT_LE(feedStopped, limit - 1 + kFrame + 1e-3f);
    EXPECT_GE(ended, limit);
    EXPECT_LE(ended, limit + kFrame + 1e-3f);
    EXPECT_FALSE(player_->instrumentalSource->IsPlaying()) << "the end pauses the music";
  }
}

TEST_F(MusicControllerTest, PlayRangeFromTheSongOptionsFallsBackToTheSongsOwn) {
  struct Case {
    int customStart, customEnd;
    float songStart, songEnd;
    float start, end;
  };
  for (const Case& c : {Case{30, 20, 0, 50, 30, 50}, Case{0, 0, 5, 40, 5, 40}, Case{10, 40, 5, 50, 10, 40},
                        Case{0, 1, 3, 0, 3, 0}}) {
    level_->startTimeCustom = c.customStart;
    level_->endTimeCustom = c.customEnd;
    Song song;
    song.startTime = c.songStart;
    song.endTime = c.songEnd;
    clock_->ApplyPlayRange(song);
    EXPECT_EQ(clock_->currentSong.startTime, c.start) << c.customStart << " " << c.customEnd;
    EXPECT_EQ(clock_->currentSong.endTime, c.end) << c.customStart << " " << c.customEnd;
  }

  level_->startTimeCustom = level_->endTimeCustom = 0;
  Song beyond;
  beyond.startTime = 25;
  beyond.endTime = 30;
  LoadSong(20, beyond);
  EXPECT_EQ(clock_->currentSong.startTime, 0) << "a start beyond the audio plays from the beginning";
  EXPECT_FLOAT_EQ(clock_->currentSong.endTime, 20);
}

TEST_F(MusicControllerTest, FeedHandsOutDueNotesOneAtATimeInChartOrder) {
  chart_->boxes = {Note(0.5f), Note(1.0f, false), Note(1.0f), Note(2.0f)};
  auto handed = [&](float time) {
    std::vector<float> starts;
    while (BoxBaseData* note = clock_->GetNextNote(time)) starts.push_back(note->start_time);
    return starts;
  };
  EXPECT_TRUE(handed(0.4f).empty());
  EXPECT_EQ(handed(1.0f), (std::vector<float>{0.5f, 1.0f, 1.0f}));
  EXPECT_TRUE(chart_->boxes[2].isGenerate);
  EXPECT_FALSE(chart_->boxes[3].isGenerate);
  EXPECT_EQ(handed(9), (std::vector<float>{2.0f}));
  EXPECT_TRUE(handed(9).empty()) << "past the last note";

  clock_->DebugSeekNoteToTime(0.9f);
  EXPECT_EQ(clock_->currentNoteIndex, 1);
  EXPECT_FALSE(chart_->boxes[1].isGenerate) << "a seek back un-marks the later notes";
  EXPECT_EQ(handed(1.5f), (std::vector<float>{1.0f, 1.0f}));

  clock_->DebugSeekNoteToTime(0);
  clock_->SkipNoteToTime(1.0f);
  EXPECT_EQ(clock_->currentNoteIndex, 3);
  EXPECT_EQ(handed(9), (std::vector<float>{2.0f}));

  clock_->DebugSeekNoteToTime(0);
  chart_->boxes[0].isGenerate = true;
  EXPECT_TRUE(handed(9).empty()) << "a note at the cursor already handed out blocks the feed";
}

TEST_F(MusicControllerTest, SideQueriesFindTheNextNoteOfASide) {
  chart_->boxes = {Note(1, true), Note(2, false), Note(3, true), Note(4, false)};
  struct Case {
    float time;
    int side;
    float found;  // -1: none
  };
  for (const Case& c : {Case{1, MusicController::kAnySide, 2}, Case{0, MusicController::kOpponentSide, 2},
                        Case{1, MusicController::kPlayerSide, 3}, Case{0, 3, -1}, Case{4, 0, -1}}) {
    const BoxBaseData* note = clock_->GetNoteByTime(c.time, c.side);
    EXPECT_EQ(note ? note->start_time : -1, c.found) << c.time << " side " << c.side;
  }
  const BoxBaseData* swap = clock_->GetNextNoteSwap(1.5f, MusicController::kPlayerSide);
  ASSERT_NE(swap, nullptr);
  EXPECT_EQ(swap->start_time, 4) << "the opponent's first note after the player's at 3 s";
  EXPECT_EQ(clock_->GetNextNoteSwap(3.5f, MusicController::kPlayerSide), nullptr);
}

TEST_F(MusicControllerTest, PoolSizeCountsTheMostNotesOfATagWithinTheWindow) {
  chart_->boxes = {Note(0, true, 0, "x"),    Note(0.5f, false, 0, "x"), Note(1.0f, true, 0, "x"),
                   Note(1.1f, true, 0, "y"), Note(3, true, 2, "x"),     Note(5.1f, true, 0, "x")};
  struct Case {
    std::string tag;
    int kind;
    float window;
    int size;
  };
  for (const Case& c :
       {Case{"x", MusicController::kShortNotes, 1.2f, 4}, Case{"x", MusicController::kAnyNote, 1.2f, 4},
        Case{"x", MusicController::kLongNotes, 1.2f, 2}, Case{"none", -1, 1.2f, 2}, Case{"x", 5, 1.2f, 2},
        Case{"x", MusicController::kShortNotes, 0.4f, 2}, Case{"x", MusicController::kAnyNote, 0.2f, 3}}) {
    EXPECT_EQ(clock_->GetMaxNoteByTag(c.tag, c.kind, c.window), c.size)
        << c.tag << " kind " << c.kind << " window " << c.window;
  }
}

TEST_F(MusicControllerTest, StarsFollowTheProgressThroughTheAudio) {
  LoadSong(100);
  for (auto [time, stars] : {std::pair{29.0f, 0}, {30.0f, 1}, {58.9f, 1}, {60.0f, 2}, {98.5f, 3}}) {
    player_->ChangeTime(time);
    EXPECT_EQ(clock_->GetGameStarByNotePass(0), stars) << time;
  }
}

TEST_F(MusicControllerTest, AudioThatCannotLoadShowsTheDownloadFailureInsteadOfWaiting) {
  auto analytics = std::make_shared<engine::LocalAnalytics>();
  analytics->SetLogPath(data_ / "analytics.jsonl");
  engine::Services::SetAnalytics(analytics);
  Song song;
  song.id = "no-such-song";
  song.hasVocal = true;
  clock_->LoadMusic(song);
  Step(30);
  EXPECT_FALSE(clock_->CanStartGame());
  int failures = 0;
  for (const auto& event : analytics->Events())
    if (event.value("name", "") == "DownloadSongFail:no-such-song") ++failures;
  EXPECT_EQ(failures, 1) << "once for the song, though both of its tracks are missing";
  engine::Services::Reset();

  clock_->Dispose();
  player_->onLoadMusicCompleted.Invoke("test");
  EXPECT_FALSE(clock_->CanStartGame()) << "disposed: no longer subscribed";
}

}  // namespace
}  // namespace tapline
