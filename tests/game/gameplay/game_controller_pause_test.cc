// The player's pause and resume, the tutorial hold and the resume with a reward, in the game scene.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/io/files.h"
#include "engine/video/video_site_stream.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/lucky/lucky_test_support.h"

namespace tapline::testing {
namespace {

using State = GameController::GameState;

// Plays a short chart in the game scene and checks what each pause and resume does to the state,
// music, song time, touches and animator speeds. StartPlaying brings a test to a given song time;
// the test then calls the controller, and FramesUntilMusicPlays measures the countdown that
// follows a resume. The state after a resume is PREPARING until the music starts, then PLAYING,
// while the tutorial hold has its own state and its own way out. Some tests write gameState
// directly to reach a state without playing up to it.
constexpr float kRollback = 2.0f;  // TIME_MUSIC_ROLLBACK_AFTER_REVIVAL
constexpr int kSecondFrames = 60;

class PauseTest : public GameplayTest {
 protected:
  // The animator hangs under the stage's map, where the pause picks it up. Its speed is 1.5 so
  // that a restored speed cannot be mistaken for a plain reset to 1.
  PauseTest() {
    engine::GameObject* object = engine::GameObject::Create("Dancer");
    object->GetTransform()->SetParent(map_->GetTransform());
    animator_ = object->AddComponent<engine::Animator>();
    animator_->SetSpeed(1.5f);
  }

  // The wait for the song time has no frame limit, so untilSongTime must lie within the 12 seconds
  // of audio.
  void StartPlaying(float untilSongTime) {
    StartSong(SectionChart({{1.5f, 0}, {3.5f, 1}, {5.0f, 2}, {6.5f, 3}, {8.0f, 0}}), 12);
    StepUntilMusicPlays();
    while (SongTime() < untilSongTime) Step();
  }
  float ContainerY() const { return scene_.container->GetTransform()->Position().y; }
  // Frames until the music plays again, or -1.
  int FramesUntilMusicPlays(int limit = 10 * kSecondFrames) {
    // The check comes before the step, so music that already plays gives 0. Callers assert on a
    // result of at least 0 to tell a slow start from none.
    for (int i = 0; i < limit; ++i) {
      if (scene_.IsMusicPlaying() && player_->GetAudioSource()->IsPlaying()) return i;
      Step();
    }
    return -1;
  }

  engine::Animator* animator_ = nullptr;
};

struct PauseRow {
  State from;
  State to;
};

TEST_F(PauseTest, PauseGameFromEveryLiveStateHaltsMediaAnimatorsAndTouches) {
  const std::vector<PauseRow> rows = {
      {State::PREPARING, State::PAUSE},
      {State::PLAYING, State::PAUSE},
      {State::PAUSE, State::PAUSE},
      {State::PAUSE_TUTORIAL, State::PAUSE_TUTORIAL},
  };
  StartPlaying(2.0f);
  for (const PauseRow& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.from));
    // The state is forced, so what the previous row's pause changed is set up again: touches on,
    // speed back from 0, recorded speeds cleared and music running. Otherwise the checks could
    // pass on leftovers.
    controller_->gameState = row.from;
    controller_->canTouchedNote = true;
    animator_->SetSpeed(1.5f);
    controller_->pausedAnimatorSpeeds.clear();
    music_->PlayMusic();
    controller_->PauseGame();
    EXPECT_EQ(controller_->gameState, row.to);
    EXPECT_FALSE(player_->GetAudioSource()->IsPlaying());
    EXPECT_FALSE(controller_->canTouchedNote);
    EXPECT_EQ(animator_->Speed(), 0);
    EXPECT_EQ(controller_->pausedAnimatorSpeeds.at(animator_->GetInstanceID()), 1.5f);
  }
}

// Once health is gone (or the song is over) there is nothing to pause: a pause and a resume would bring
// the music back under the game-over panel.
TEST_F(PauseTest, PauseAndResumeAreRefusedAfterTheDeathAndAtTheEnd) {
  StartPlaying(2.0f);
  for (const State ended : {State::GAME_OVER, State::PRE_GAME_OVER}) {
    SCOPED_TRACE(static_cast<int>(ended));
    controller_->gameState = ended;
    // Touches are switched on and the recorded speeds emptied first, because a pause that went
    // through would change both; finding them untouched shows the call was refused.
    controller_->canTouchedNote = true;
    controller_->pausedAnimatorSpeeds.clear();
    controller_->PauseGame();
    EXPECT_EQ(controller_->gameState, ended);
    EXPECT_TRUE(controller_->canTouchedNote);
    EXPECT_TRUE(controller_->pausedAnimatorSpeeds.empty());
    controller_->ResumeGame();
    EXPECT_EQ(controller_->gameState, ended);
    // Three seconds outlast the two-second countdown, so a resume that was wrongly accepted would
    // show up here.
    Step(3 * kSecondFrames);
    EXPECT_EQ(controller_->gameState, ended) << "no countdown ran";
  }
}

TEST_F(PauseTest, APausedFieldStandsStillAndTheResumeCountsDownThenGoesOnFromTheSameTime) {
  StartPlaying(3.0f);
  controller_->PauseGame();
  Step();
  const float heldAt = SongTime();
  const float containerY = ContainerY();
  std::vector<float> noteHeights;
  // Heights are kept in pool order and later compared as whole lists, exactly, so a note that is
  // spawned or released during the pause fails the test as well as one that moves.
  for (BoxBase* note : InUseNotes()) noteHeights.push_back(note->GetTransform()->Position().y);
  ASSERT_FALSE(noteHeights.empty());
  Step(kSecondFrames);
  EXPECT_EQ(SongTime(), heldAt);
  EXPECT_EQ(ContainerY(), containerY);
  std::vector<float> after;
  for (BoxBase* note : InUseNotes()) after.push_back(note->GetTransform()->Position().y);
  EXPECT_EQ(after, noteHeights);

  controller_->ResumeGame();
  EXPECT_EQ(controller_->gameState, State::PREPARING);
  // Touches come back as soon as the resume is called, not when the countdown ends.
  EXPECT_TRUE(controller_->canTouchedNote);
  const int frames = FramesUntilMusicPlays();
  ASSERT_GE(frames, 0);
  EXPECT_NEAR(frames, 2 * kSecondFrames, 3) << "two seconds of countdown";
  EXPECT_NEAR(SongTime(), heldAt, 0.05f);
  EXPECT_EQ(animator_->Speed(), 1.5f);
  EXPECT_EQ(controller_->gameState, State::PLAYING);
}

TEST_F(PauseTest, TwoPausesAndAStageSpeedChangeBetweenThemKeepTheFirstSpeed) {
  StartPlaying(2.0f);
  controller_->PauseGame();
  // By the second pause the animator already stands at 0. Recording again would store that 0, and
  // the resume would leave the animator still.
  controller_->PauseGame();
  EXPECT_EQ(controller_->pausedAnimatorSpeeds.at(animator_->GetInstanceID()), 1.5f);
  controller_->ResumeGame();
  ASSERT_GE(FramesUntilMusicPlays(), 0);
  EXPECT_EQ(animator_->Speed(), 1.5f);

  animator_->SetSpeed(3.0f);  // the stage's own change
  controller_->PauseGame();
  controller_->ResumeGame();
  // The entry of 1.5 from the first pause outlives the resume, so the 3.0 set in between is not
  // recorded and the animator returns to 1.5.
  ASSERT_GE(FramesUntilMusicPlays(), 0);
  EXPECT_EQ(animator_->Speed(), 1.5f) << "entries are never replaced";
}

TEST_F(PauseTest, APauseDuringTheResumeCountdownEndsItAndTheNextResumeStartsANewOne) {
  StartPlaying(3.0f);
  controller_->PauseGame();
  const float heldAt = SongTime();
  controller_->ResumeGame();
  // One second in, the countdown is half done. The three seconds after the second pause would
  // carry it past its end if it still ran, and the next resume must take about 120 frames, not the
  // 60 that were left.
  Step(kSecondFrames);
  controller_->PauseGame();
  Step(3 * kSecondFrames);
  EXPECT_EQ(controller_->gameState, State::PAUSE);
  EXPECT_FALSE(player_->GetAudioSource()->IsPlaying());

  controller_->ResumeGame();
  const int frames = FramesUntilMusicPlays();
  EXPECT_NEAR(frames, 2 * kSecondFrames, 3) << "a full countdown again";
  EXPECT_NEAR(SongTime(), heldAt, 0.05f);
}

TEST_F(PauseTest, AResumeBeforeThePlayEverMovedStartsAsTheFirstStartDoes) {
  StartSong(SectionChart({{1.5f, 0}}), 6);
  // The pause comes before any wait for the music, so elapsedPlayTime is still 0. The resume then
  // has to run the whole timeMoving lead-in, not the two-second countdown alone.
  controller_->PauseGame();
  Step(5 * kSecondFrames);
  EXPECT_EQ(controller_->gameState, State::PAUSE);
  EXPECT_EQ(controller_->elapsedPlayTime, 0);
  controller_->ResumeGame();
  ASSERT_GE(FramesUntilMusicPlays(), 0);
  EXPECT_NEAR(controller_->elapsedPlayTime, controller_->timeMoving, 0.1f)
      << "the first start's full lead-in runs before the music";
  EXPECT_LT(SongTime(), 0.1f);
}

TEST_F(PauseTest, TheTutorialHoldsTheMusicThroughAPlayerPauseUntilItsOwnResume) {
  StartPlaying(2.0f);
  controller_->PauseTutorial();
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  EXPECT_FALSE(player_->GetAudioSource()->IsPlaying());
  EXPECT_TRUE(controller_->canTouchedNote) << "the hint waits for a touch";

  controller_->PauseGame();
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  EXPECT_EQ(animator_->Speed(), 0);
  // Under the tutorial hold a player's resume undoes only what the player's pause added: animators
  // and touches return, but the state and the silent music stay until ResumeTutorial.
  controller_->ResumeGame();
  Step(3 * kSecondFrames);
  EXPECT_EQ(controller_->gameState, State::PAUSE_TUTORIAL);
  EXPECT_FALSE(player_->GetAudioSource()->IsPlaying());
  EXPECT_TRUE(controller_->canTouchedNote);
  EXPECT_EQ(animator_->Speed(), 1.5f);

  controller_->ResumeTutorial();
  EXPECT_EQ(controller_->gameState, State::PLAYING);
  // The tutorial's resume has no countdown: the state is PLAYING at once and the music is expected
  // one frame later.
  Step();
  EXPECT_TRUE(player_->GetAudioSource()->IsPlaying());
}

TEST_F(PauseTest, TheTutorialOperationsActOnlyFromTheirOwnState) {
  StartPlaying(1.0f);
  for (State state : {State::PREPARING, State::PAUSE, State::GAME_OVER, State::PRE_GAME_OVER}) {
    controller_->gameState = state;
    controller_->PauseTutorial();
    EXPECT_EQ(controller_->gameState, state);
    controller_->ResumeTutorial();
    EXPECT_EQ(controller_->gameState, state);
  }
  controller_->gameState = State::PLAYING;
  controller_->ResumeTutorial();
  EXPECT_EQ(controller_->gameState, State::PLAYING);
}

// expectedRestart is read only when pausedAt is not beyond the two-second rollback. For later
// pauses the expectation comes from the measured song time, which can lie slightly past the one
// asked for.
struct RewardRow {
  const char* name;
  float pausedAt;
  float playRangeStart;
  float expectedRestart;
};

class RewardResume : public PauseTest, public ::testing::WithParamInterface<RewardRow> {};

TEST_P(RewardResume, RewindsTwoSecondsNotBeforeThePlayRangeAndProtectsThreeSeconds) {
  const RewardRow& row = GetParam();
  StartPlaying(row.pausedAt);
  // Set once the song is running, this bounds the rewind: a pause at 1.5 s would go back to -0.5
  // s, and the start of 0.8 s holds it there.
  music_->currentSong.startTime = row.playRangeStart;
  controller_->PauseGame();
  const float pausedAt = SongTime();
  controller_->ResumeGameAndGetReward();
  EXPECT_EQ(controller_->gameState, State::PREPARING);
  EXPECT_TRUE(controller_->canTouchedNote);
  const float expected = row.pausedAt > kRollback ? pausedAt - kRollback : row.expectedRestart;
  EXPECT_NEAR(SongTime(), expected, 0.02f);
  ASSERT_GE(FramesUntilMusicPlays(), 0);
  EXPECT_NEAR(SongTime(), expected, 0.05f);
  EXPECT_TRUE(controller_->IsUnDying());
  while (SongTime() < expected + 2.8f) Step();
  EXPECT_TRUE(controller_->IsUnDying());
  // Protection is still on at 2.8 s after the restart; 20 more frames add about 0.33 s and pass
  // the three-second mark.
  Step(20);
  EXPECT_FALSE(controller_->IsUnDying()) << "protected for three seconds of music only";
}

INSTANTIATE_TEST_SUITE_P(Rows, RewardResume,
                         ::testing::Values(RewardRow{"MidSong", 4.0f, 0, 2.0f},
                                           RewardRow{"NearTheStart", 1.0f, 0, 0},
                                           RewardRow{"NearACustomStart", 1.5f, 0.8f, 0.8f}),
                         [](const ::testing::TestParamInfo<RewardRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(PauseTest, TheRewardResumeAsksForALuckyItemOfTheBoostKind) {
  StartPlaying(3.0f);
  LuckyItemManager* lucky = MakeLuckyItemManager();
  // Both kinds are present so that the request can be seen to go by kind: the DerodEded controller
  // must stay at 0 while the other one makes the item and becomes its parent.
  LuckyItemController* stars = AddLuckyKind(*lucky, LuckyItemType::DerodEded);
  LuckyItemController* boosts = AddLuckyKind(*lucky, LuckyItemType::DerodEdedItemBoost);
  controller_->PauseGame();
  controller_->ResumeGameAndGetReward();
  EXPECT_EQ(stars->numberItemGenerated, 0);
  ASSERT_EQ(boosts->luckyItems.size(), 1u);
  const LuckyItem* item = boosts->luckyItems[0].Get();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isStarted);
  EXPECT_EQ(item->GetTransform()->Parent(), boosts->GetTransform());
}

TEST_F(PauseTest, TheStarBoostBringsOneStarAtTheFirstMusicStartAndNoneOnResume) {
  LuckyItemManager* lucky = MakeLuckyItemManager();
  LuckyItemController* boosts = AddLuckyKind(*lucky, LuckyItemType::DerodEdedItemBoost);
  // The flag has to be set before the song starts, because the first music start uses it up and
  // clears it; that is why the later resume finds nothing to bring.
  BoostItemState::isDerodEdedActive = true;
  StartPlaying(2.0f);
  EXPECT_EQ(boosts->numberItemGenerated, 1);
  EXPECT_FALSE(BoostItemState::isDerodEdedActive);
  controller_->PauseGame();
  controller_->ResumeGame();
  ASSERT_GE(FramesUntilMusicPlays(), 0);
  Step();
  EXPECT_EQ(boosts->numberItemGenerated, 1) << "a resume brings no second star";
}

TEST_F(PauseTest, WithoutALuckyItemManagerTheStarStaysOwed) {
  engine::DestroyImmediate(LuckyItemManager::ins->GetGameObject());
  BoostItemState::isDerodEdedActive = true;
  StartPlaying(2.0f);
  EXPECT_TRUE(BoostItemState::isDerodEdedActive);
  // The flag is static and still set here, so it is cleared to keep it from reaching the next
  // test.
  BoostItemState::ResetAll();
}

TEST_F(PauseTest, EachMusicStartRaisesTheGameStartEvent) {
  int starts = 0;
  // The listener is added before the song starts, or the first of the two expected events would be
  // missed.
  controller_->onGameStart.AddListener([&starts] { ++starts; });
  StartPlaying(2.0f);
  EXPECT_EQ(starts, 1);
  controller_->PauseGame();
  Step(kSecondFrames);
  EXPECT_EQ(starts, 1);
  controller_->ResumeGame();
  ASSERT_GE(FramesUntilMusicPlays(), 0);
  Step();
  EXPECT_EQ(starts, 2);
}

TEST_F(PauseTest, APauseHoldsTheStagesPlayingVideoSiteStreamAndTheMusicStartResumesIt) {
  engine::testing::TempFolder folder;
  // Twenty seconds of tone outlast the pause and countdown below, so the stream cannot stop just
  // because its sound ran out.
  const auto wav =
      engine::testing::WavBytes({.frequency = GameplayScene::kRate},
                                engine::testing::Tone(GameplayScene::kRate, 1, 20 * GameplayScene::kRate));
  ASSERT_TRUE(engine::Files::WriteAllBytes(folder.Path() / "Stage Stream.wav", wav, folder.Path()));
  // Nested inside a part of the stage.
  engine::GameObject* part = engine::GameObject::Create("Part");
  part->GetTransform()->SetParent(map_->GetTransform());
  engine::GameObject* holder = engine::GameObject::Create("Stream");
  holder->GetTransform()->SetParent(part->GetTransform());
  auto* played = holder->AddComponent<engine::VideoSiteStream>();
  engine::GameObject* idleHolder = engine::GameObject::Create("IdleStream");
  idleHolder->GetTransform()->SetParent(map_->GetTransform());
  auto* idle = idleHolder->AddComponent<engine::VideoSiteStream>();
  // Both streams load the same file and differ only in that one is played, so the resume must go
  // by what was playing, not by what is ready.
  for (engine::VideoSiteStream* stream : {played, idle})
    stream->Preload((folder.Path() / "Stage Stream.wav").string());
  for (int i = 0; i < 300 && (played->IsLoading() || idle->IsLoading()); ++i) Step();
  ASSERT_TRUE(played->IsReady() && idle->IsReady());

  StartPlaying(2.0f);
  played->Play();
  Step();
  ASSERT_TRUE(played->IsPlaying());
  controller_->PauseGame();
  EXPECT_FALSE(played->IsPlaying());
  controller_->ResumeGame();
  ASSERT_GE(FramesUntilMusicPlays(), 0);
  Step();
  EXPECT_TRUE(played->IsPlaying()) << "the stream that had played goes on with the music";
  EXPECT_FALSE(idle->IsPlaying()) << "a stream that never played stays stopped";
}

}  // namespace
}  // namespace tapline::testing
