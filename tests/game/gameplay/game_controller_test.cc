// Judging, scoring, accuracy and the spawn rules of the gameplay controller, with notes placed by hand.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/analytics.h"
#include "engine/services/services.h"
#include "game/events/event_handler.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/lucky/lucky_item_manager.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/game_accuracy_handler.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/gameplay/lucky/lucky_test_support.h"

namespace tapline::testing {
namespace {

// One judged hit at a given speed and distance, with what it must give. The bonus is 3 for
// PERFECT, 2 for GOOD, 1 for COOL and 0 for BAD, so with the two fixed points the scores run from
// 5 down to 2.
struct JudgeCase {
  float speedFactor;  // note speed over the base speed
  float distance;     // below the perfect line; negative: above it
  JudgementState state;
  int score;  // of the first hit: bonus + normal difficulty 1 + 1
  float accuracy;
};

class GameplayJudging : public HeldPlay, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(GameplayJudging, DistanceToThePerfectLineDecidesTheJudgement) {
  const JudgeCase& c = GetParam();
  controller_->ChangeSpeed(GameConfig::DEFAULT_BOX_SPEED * c.speedFactor);
  BoxBase* note = NoteAt(1, c.distance);
  ASSERT_EQ(PressLane(1), note);

  EXPECT_EQ(note->GetBoxState(), c.state);
  // The order must match the values of JudgementState, since the loop below uses the state as an
  // index. It checks that the right counter is 1 and that the other three stayed at 0.
  const int counts[] = {controller_->perfectCount, controller_->goodCount, controller_->coolCount,
                        controller_->badCount};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(counts[s], s == static_cast<int>(c.state) ? 1 : 0) << s;
  EXPECT_EQ(controller_->combo, 1);
  EXPECT_EQ(controller_->score, c.score);
  EXPECT_FLOAT_EQ(controller_->GetAccuracy(), c.accuracy);
  EXPECT_EQ(controller_->CurrentMatchRecorder()->score, c.score);
}

// Judge window 1 at the base speed; 2 at twice the base speed and above (capped by MAX_MULTI_TOUCH_AREA).
INSTANTIATE_TEST_SUITE_P(
    Bands, GameplayJudging,
    ::testing::Values(
        JudgeCase{1, 0, JudgementState::PERFECT, 5, 100}, JudgeCase{1, 0.5f, JudgementState::PERFECT, 5, 100},
        JudgeCase{1, -0.5f, JudgementState::PERFECT, 5, 100}, JudgeCase{1, 0.6f, JudgementState::GOOD, 4, 75},
        JudgeCase{1, 0.75f, JudgementState::GOOD, 4, 75}, JudgeCase{1, -0.8f, JudgementState::COOL, 3, 50},
        JudgeCase{1, 1.0f, JudgementState::BAD, 2, 25}, JudgeCase{2, 1.0f, JudgementState::PERFECT, 5, 100},
        JudgeCase{2, 1.5f, JudgementState::GOOD, 4, 75}, JudgeCase{2, -1.8f, JudgementState::COOL, 3, 50},
        JudgeCase{2, 2.0f, JudgementState::BAD, 2, 25}, JudgeCase{3, 1.5f, JudgementState::GOOD, 4, 75}));

TEST_F(HeldPlay, ComboBonusGrowsWithEveryJudgedHitAndAMissResetsIt) {
  // PERFECT bonus is combo + 2: the tenth PERFECT in a row is worth 12 + 2.
  int expected = 0;
  for (int k = 1; k <= 10; ++k) {
    ASSERT_EQ(PressLane(k % 4), NoteAt(k % 4, 0));
    // The combo is raised before the bonus is read, so hit k earns k + 2. The first gives 3 + 2 =
    // 5 and the tenth 12 + 2 = 14, which adds up to 95.
    expected += (k + 2) + 1 + 1;
  }
  EXPECT_EQ(controller_->score, expected);
  EXPECT_EQ(controller_->GetScoreTouchedBonus(JudgementState::PERFECT), 12);
  EXPECT_EQ(controller_->playerPPSystem.maxCombo, 10);

  // A BAD still counts toward the combo; a wrong press breaks it.
  ASSERT_EQ(PressLane(0), NoteAt(0, 1.2f));
  EXPECT_EQ(controller_->combo, 11);
  // The wrong press clears the running combo, but maxCombo keeps the 11 reached with the BAD hit.
  controller_->MissPressButton(2, false);
  EXPECT_EQ(controller_->combo, 0);
  EXPECT_EQ(controller_->missCount, 1);
  EXPECT_EQ(controller_->playerPPSystem.maxCombo, 11);
}

// The press is made three ways: with damage that truncates to 0, with whole damage, and under
// conditions where it does not count. Miss count and health are checked apart, because a press can
// be a miss without costing health.
TEST_F(HeldPlay, WrongPressesCostWhatTheirRulesSay) {
  NoteAt(0, -3);  // a player note on screen, nowhere near the line
  const float start = health_->currentHealth;

  controller_->damageReceivedWhenPressWrongNote = 0.5f;  // truncated to 0, still a miss
  controller_->HandleEmptyPress({kLaneX[2], -1}, {}, false);
  EXPECT_EQ(controller_->missCount, 1);
  EXPECT_FLOAT_EQ(health_->currentHealth, start);

  controller_->damageReceivedWhenPressWrongNote = 2;
  // The same press as before now costs 2 health, so the cost comes from the controller's damage
  // setting and not from the position.
  controller_->HandleEmptyPress({kLaneX[2], -1}, {}, false);
  EXPECT_EQ(controller_->missCount, 2);
  EXPECT_FLOAT_EQ(health_->currentHealth, start - 2);

  // Above the press line, or with the ghost-tap boost, nothing is counted.
  controller_->HandleEmptyPress({kLaneX[2], 0.5f}, {}, false);
  BoostItemState::isGhostTapActive = true;
  controller_->HandleEmptyPress({kLaneX[2], -1}, {}, false);
  // The boost flags are static, so they are cleared here and not left switched on for later tests.
  BoostItemState::ResetAll();
  EXPECT_EQ(controller_->missCount, 2);
}

// The boost raises the score; what goes down is the fraction. 5 × (1 + 0.5) = 7.5 is stored as 7.
TEST_F(HeldPlay, ALuckyScoreBoostScalesThePointsDown) {
  LuckyItemManager* lucky = MakeLuckyItemManager();
  LuckyItemController* stars = AddLuckyKind(*lucky, LuckyItemType::DerodEded, 5, 0.5f);
  controller_->AddScore(5);
  EXPECT_EQ(controller_->score, 5) << "nothing active: the points unchanged";
  lucky->GenerateLuckyItem(LuckyItemType::DerodEded);
  NewestItem(*stars)->OnActivate();
  // Clears the 5 points of the unboosted call, so the 7 below comes from the boosted call alone.
  controller_->score = 0;
  controller_->AddScore(5);
  EXPECT_EQ(controller_->score, 7);
}

// The text object is not created by the test: it appears as a result of the hit, and exactly one
// is expected. Its parts are then checked, with the word for the judgement shown and another word
// hidden.
TEST_F(HeldPlay, TheJudgementTextShowsTheWordAndTheCombo) {
  BoxBase* note = NoteAt(3, 0.1f);
  ASSERT_EQ(PressLane(3), note);
  const std::vector<TextScoreBonusEffect*> texts = engine::FindObjectsOfType<TextScoreBonusEffect>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0]->gTextPerfect->ActiveSelf());
  // The per-song counter starts at 120 and rises before each play: the first text draws at 121.
  EXPECT_EQ(texts[0]->gTextPerfect->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 121);
  EXPECT_FALSE(texts[0]->gTextGood->ActiveSelf());
  // The scene's template shows the combo in its three digit slots and the offset beside them.
  int shownSlots = 0;
  for (const auto& slot : texts[0]->numSprites) shownSlots += slot->GetGameObject()->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shownSlots, 3) << "a combo of 1 as 001";
  // Just the unit at the end is checked. The text itself is printed when the check fails.
  EXPECT_TRUE(texts[0]->mainText->Text().ends_with("ms")) << texts[0]->mainText->Text();
}

TEST_F(HeldPlay, AccuracyHandlersHearEveryChangeWhileActive) {
  GameAccuracyHandler* active = engine::GameObject::Create("Active")->AddComponent<GameAccuracyHandler>();
  GameAccuracyHandler* inactive = engine::GameObject::Create("Inactive")->AddComponent<GameAccuracyHandler>();
  inactive->GetGameObject()->SetActive(false);
  map_->listGameAccuracyChangeHandlers = {active, inactive};
  Step();
  ASSERT_EQ(PressLane(1), NoteAt(1, 0.6f));
  // At the base speed a distance of 0.6 is a GOOD, and one GOOD out of one note makes 75 percent.
  // The inactive handler keeps its 0, so it was not told.
  EXPECT_FLOAT_EQ(active->lastValue, 75);
  EXPECT_FLOAT_EQ(inactive->lastValue, 0);
}

// The first part heals from 29.5 and stops at 30. The second sends an opponent's note through the
// same success path, where it hurts the player.
TEST_F(HeldPlay, HitsHealAndOpponentHitsHurtNoLowerThanTheStageFloor) {
  health_->SetPlayerHealth(29.5f);
  controller_->HandleTouchSuccessNote(NoteAt(0, 0));
  EXPECT_FLOAT_EQ(health_->currentHealth, 30);  // capped at the maximum

  // The fixture owns the record, since the spawned note is given a raw pointer to it.
  records_.push_back(std::make_unique<BoxBaseData>());
  BoxBase* opponent = controller_->SpawnNote(records_.back().get(), 0, 0, 1.6f, false, 1, true, "", 0);
  map_->enemyDamage = 3;
  map_->minHPRemainWhenEnemyDamage = 5;
  controller_->dvDamageReceivedRatio = 1;
  // With damage 3 and a floor of 5, health 6 would fall to 3 and is held at 5, while 10 falls
  // freely to 7. Health 4 is already under the floor and stays at 4: the floor limits the damage
  // and does not heal.
  for (auto [before, after] : {std::pair{6.0f, 5.0f}, std::pair{4.0f, 4.0f}, std::pair{10.0f, 7.0f}}) {
    health_->SetPlayerHealth(before);
    controller_->HandleTouchSuccessNote(opponent);
    EXPECT_FLOAT_EQ(health_->currentHealth, after) << before;
  }
}

// Pointer events are pushed into the engine's input state and read in the next frame, so each push
// is followed by a Step. The ids 25 and 40 are far above the number of fingers on a screen, so the
// routing cannot treat the id as a small index.
TEST_F(HeldPlay, TouchesOfAnyFingerIdPressAndSlideThroughTheTouchRouting) {
  BoxBase* note = NoteAt(1, 0);
  NoteAt(3, -3);  // a player note on screen elsewhere, so an empty press counts
  engine::InputState& input = engine::Input::State();
  input.PushPointerDown(25, {kLaneX[1], -1});
  Step();
  EXPECT_TRUE(note->isTouched);
  EXPECT_EQ(controller_->perfectCount, 1);

  // Sliding into an empty lane plays its miss animation only; a fresh press there is a wrong press.
  input.PushPointerMove(25, {kLaneX[2], -1});
  Step();
  EXPECT_EQ(controller_->missCount, 0);
  input.PushPointerUp(25, {kLaneX[2], -1});
  Step();
  input.PushPointerDown(40, {kLaneX[2], -1});
  Step();
  EXPECT_EQ(controller_->missCount, 1);
  // The lane last touched is remembered by finger id, which is what lets a later move be told from
  // a fresh press.
  EXPECT_EQ(controller_->lastLaneOfFinger[40], 2);
}

TEST_F(GameplayTest, TheRunningControllerIsReachableUntilItIsDestroyed) {
  EXPECT_EQ(GameController::THIS.Get(), controller_);
  engine::Destroy(controller_->GetGameObject());
  // Destroy takes effect when the frame is stepped. THIS does not keep the controller alive and
  // reads as empty from then on.
  Step();
  EXPECT_FALSE(GameController::THIS);
}

TEST_F(GameplayTest, PlayStartsAfterTheCountdownAndTheMusicAfterTheLeadIn) {
  StartSong(SectionChart({{3.0f, 0}}), 6);
  // -1 stands for "not seen yet", so the loop stores the first moment of play and leaves it alone
  // afterwards.
  double playing = -1;
  for (double t = 0; t < 4 && !scene_.IsMusicPlaying(); t += kFrame) {
    Step();
    if (playing < 0 && controller_->isPlaying()) playing = t;
  }
  // Countdown |2 - timeMoving| = 1 s, then a lead-in of timeMoving = 1 s with the start clock running; the
  // play time then waits for the music to be heard: the device's latency, its block and part of a frame.
  EXPECT_NEAR(playing, 1.0, 3 * kFrame);
  // Removes the play time and the fixed wait from the music clock, which leaves the extra time
  // spent waiting for sound.
  const double waited =
      controller_->currentTimeMusic - controller_->elapsedPlayTime - controller_->timeWaitBeforStart;
  // The device's latency of 2048 samples at 48000 Hz is about 0.043 s and is the least possible
  // wait. One block of 1024 samples and one frame may come on top; the 1e-3 absorbs rounding.
  EXPECT_GE(waited, 2048.0 / 48000 - 1e-3);
  EXPECT_LE(waited, (2048.0 + 1024) / 48000 + kFrame + 1e-3);
  EXPECT_GT(controller_->elapsedPlayTime, 0.9f);
}

// In the table below `passed` equals the sum of the five counters. A row that breaks this would
// describe a state that differs from the others in kind.
struct AccuracyCase {
  int perfect, good, cool, bad, miss, passed;
  float accuracy;
  int topPercent;
  const char* rating;
};

class GameplayAccuracy : public GameplayTest, public ::testing::WithParamInterface<AccuracyCase> {};

// Accuracy is (100 × perfect + 75 × good + 50 × cool + 25 × bad) / passed, rounded to two
// decimals: 3 perfect and 1 good give 375 / 4 = 93.75, and 1 perfect with 2 misses gives 33.33.
// With no note passed it is 100 and the rating is "?". In the rows without a miss the worst
// judgement sets the rating: SFC, GFC, then FC.
TEST_P(GameplayAccuracy, CountersGiveAccuracyTopPercentAndRating) {
  const AccuracyCase& c = GetParam();
  controller_->perfectCount = c.perfect;
  controller_->goodCount = c.good;
  controller_->coolCount = c.cool;
  controller_->badCount = c.bad;
  controller_->missCount = c.miss;
  controller_->passedPlayerNoteCount = c.passed;
  EXPECT_FLOAT_EQ(controller_->GetAccuracy(), c.accuracy);
  EXPECT_EQ(controller_->GetTopPercent(), c.topPercent);
  EXPECT_EQ(controller_->GetRatingFC(), c.rating);
}

INSTANTIATE_TEST_SUITE_P(Counters, GameplayAccuracy,
                         ::testing::Values(AccuracyCase{0, 0, 0, 0, 0, 0, 100, 1, "?"},
                                           AccuracyCase{3, 1, 0, 0, 0, 4, 93.75f, 1, "GFC"},
                                           AccuracyCase{3, 1, 0, 0, 1, 5, 75, 20, "SDCB"},
                                           AccuracyCase{1, 0, 0, 0, 2, 3, 33.33f, 99, "SDCB"},
                                           AccuracyCase{9, 0, 1, 0, 0, 10, 95, 1, "FC"},
                                           AccuracyCase{4, 0, 0, 4, 2, 10, 50, 80, "SDCB"},
                                           AccuracyCase{10, 0, 0, 0, 0, 10, 100, 1, "SFC"},
                                           AccuracyCase{0, 0, 2, 0, 0, 2, 50, 99, "FC"},
                                           AccuracyCase{5, 0, 0, 1, 10, 16, 32.81f, 99, "Clear"}));

// The spawn rules, on a chart fed through the song clock while the song plays.
class GameplaySpawnRules : public GameplayTest {
 protected:
  // Plays the chart for `seconds` of song time and gives the start times of the notes spawned, and whether
  // each was shown.
  std::vector<std::pair<float, bool>> Spawned(const std::vector<ChartNote>& notes, float seconds = 4) {
    StartSong(SectionChart(notes), 8);
    StepUntilMusicPlays();
    // A note is listed under its start time. It enters once however many frames it stays in use,
    // and notes with the same start time share one entry.
    std::vector<std::pair<float, bool>> seen;
    while (SongTime() < seconds) {
      Step();
      // The notes in use are polled in every frame, because an early note may have left play again
      // before `seconds` is reached.
      for (BoxBase* note : InUseNotes())
        if (std::find_if(seen.begin(), seen.end(),
                         [note](const auto& s) { return s.first == note->noteStartTime; }) == seen.end())
          seen.emplace_back(note->noteStartTime, note->isShowNote);
    }
    // Sorting by start time lets the tests index the result without relying on the order in which
    // InUseNotes gives the notes.
    std::sort(seen.begin(), seen.end());
    return seen;
  }
  static std::vector<float> Times(const std::vector<std::pair<float, bool>>& spawned) {
    std::vector<float> out;
    for (const auto& s : spawned) out.push_back(s.first);
    return out;
  }
};

TEST_F(GameplaySpawnRules, AChordIsThinnedToItsFirstNoteWhenTheDifficultyAsksForSpacing) {
  controller_->minTimeBetweenTwoNote = 0.1f;
  EXPECT_EQ(Times(Spawned({{1.5f, 0}, {1.5f, 1}, {2.0f, 2}})), (std::vector<float>{1.5f, 2.0f}));
  // The count covers all three chart notes, the thinned one included, although two start times are
  // listed.
  EXPECT_EQ(controller_->generatedNoteCount, 3);
}

// The note at 1.505 follows 5 ms after another in lane 0 and is dropped. The long note in lane 1
// runs from 2.0 to 3.0, so the note at 2.5 in that lane falls inside it, while the one in lane 2
// at the same time is kept.
TEST_F(GameplaySpawnRules, ANoteTooCloseInItsLaneOrInsideALongNoteIsDropped) {
  EXPECT_EQ(Times(Spawned({{1.5f, 0}, {1.505f, 0}, {2.0f, 1, 1.0f}, {2.5f, 1}, {2.5f, 2}})),
            (std::vector<float>{1.5f, 2.0f, 2.5f}));
}

// Hidden notes are still spawned, so all three are listed and the shown flag tells them apart. The
// two opponent notes lie on either side of the limit, which is somewhere between 0.4 and 0.6 s.
TEST_F(GameplaySpawnRules, OpponentNotesCloseAfterThePlayersAreHidden) {
  const auto spawned = Spawned({{1.5f, 0}, {1.9f, 1, 0, false}, {2.1f, 2, 0, false}}, 3);
  ASSERT_EQ(spawned.size(), 3u);
  EXPECT_FALSE(spawned[1].second);  // 0.4 s after the player's note
  EXPECT_TRUE(spawned[2].second);   // 0.6 s after it
}

TEST_F(GameplaySpawnRules, TheSideSwapIsWorkedOutWithoutChangingTheChart) {
  // Set before the song starts, as the sides are worked out while the notes spawn. The records
  // keep their mustHitSection, and the swap shows in the notes' isOpponent alone.
  song_.isDataSwap = true;
  // Stopping at 2.2 s is just after the second note's time, while both notes are still in use and
  // can be read below.
  Spawned({{1.5f, 0}, {2.0f, 1, 0, false}}, 2.2f);
  for (const BoxBaseData& record : music_->levelData->boxes)
    EXPECT_EQ(record.mustHitSection, record.start_time == 1.5f) << record.start_time;
  std::vector<bool> opponent;
  for (BoxBase* note : InUseNotes()) opponent.push_back(note->isOpponent);
  EXPECT_EQ(opponent, (std::vector<bool>{true, false}));
}

TEST_F(GameplaySpawnRules, AStageEventCanTakeANoteOverBeforeItSpawns) {
  EventHandler* events = engine::GameObject::Create("Events")->AddComponent<EventHandler>();
  auto item = std::make_shared<NoteEventItem>();
  item->eventType = NoteEventType::GENERATE_NOTE;
  // This id matches whatever note comes up, so the chart's note needs no id of its own.
  item->noteID = EventHandler::ID_FOR_ALL_NOTE;
  item->mustHitSection = true;
  item->ignoreGenerateNote = true;
  events->noteEvents = {item};
  EXPECT_TRUE(Spawned({{1.5f, 0}}, 3).empty());
  // A note taken over by an event is not counted as generated, unlike a note dropped for spacing,
  // which is.
  EXPECT_EQ(controller_->generatedNoteCount, 0);
}

// The stage moves against the object so that the object stays where it is on screen. The focus
// state is set by hand: the object started at x = 1 and the stage is placed at -1 for it.
TEST_F(HeldPlay, TheStageKeepsAFollowedObjectInPlaceForItsHoldTimeThenReturns) {
  engine::Transform* stage = controller_->background->GetTransform();
  engine::GameObject* dancer = engine::GameObject::Create("Dancer");
  dancer->GetTransform()->SetParent(map_->GetTransform(), false);
  dancer->GetTransform()->SetLocalPosition({1, 0, 0});
  controller_->focusObject = dancer;
  controller_->isFocusingObject = controller_->isFocusObjectFollowed = true;
  controller_->focusObjectHoldTime = 0.5f;
  controller_->focusStagePosition = {-1, 0, 0};
  controller_->focusObjectStartPosition = {1, 0, 0};
  // As a loaded song has it: the idle focus switch waits a few beats, so it does not cut the return short.
  controller_->idleFocusSwitchTime = 100;

  Step();
  EXPECT_FLOAT_EQ(stage->Position().x, -1);
  // The object moves by (1, 0.5) from its start, so the stage must go by (-1, -0.5) from its focus
  // position, to (-2, -0.5). That is expected only after play resumes.
  dancer->GetTransform()->SetLocalPosition({2, 0.5f, 0});
  controller_->gameState = GameController::GameState::PAUSE;
  Step();
  EXPECT_FLOAT_EQ(stage->Position().x, -1) << "not followed while paused";
  controller_->gameState = GameController::GameState::PLAYING;
  Step();
  EXPECT_FLOAT_EQ(stage->Position().x, -2);
  EXPECT_FLOAT_EQ(stage->Position().y, -0.5f);

  // 30 frames are the 0.5 s of hold time. After that both focus flags are cleared, and the hold
  // time goes to -1, the value for no hold.
  Step(30);
  EXPECT_FALSE(controller_->isFocusingObject);
  EXPECT_FALSE(controller_->isFocusObjectFollowed);
  EXPECT_EQ(controller_->focusObjectHoldTime, -1);
  Step(40);  // the return takes cameraSpeed seconds
  EXPECT_NEAR(stage->Position().x, 0, 1e-4f);
  EXPECT_NEAR(stage->Position().y, 0, 1e-4f);
}

// A zoom stored for the song replaces the common one and is not multiplied with it: base 2 with
// common 0.8 and song 1.5 gives 3, not 2.4.
TEST_F(GameplayTest, TheStageScaleIsItsBaseTimesThePlayersZoomForTheSong) {
  controller_->songID = "test";
  struct Case {
    float common;
    float song;  // below 0: none stored
    float scale;
  };
  // The case with a song zoom has to come last. The stored value stays in the preferences and
  // would override the common zoom in the cases after it.
  for (const Case& c : {Case{1, -1, 2}, Case{0.8f, -1, 1.6f}, Case{0.8f, 1.5f, 3}}) {
    engine::PlayerPrefs::SetFloat("common_map_zoom", c.common);
    if (c.song >= 0) engine::PlayerPrefs::SetFloat("map_zoom_test", c.song);
    controller_->baseMapScale = 2;
    controller_->UpdateMapSize();
    EXPECT_FLOAT_EQ(map_->GetTransform()->LocalScale().x, c.scale) << c.common << " " << c.song;
    EXPECT_FLOAT_EQ(map_->GetTransform()->LocalScale().y, c.scale);
  }
  // A base of 0 means the stage has not been fitted yet. The update must then leave the 3 of the
  // last case alone, because multiplying would shrink the stage to nothing.
  controller_->baseMapScale = 0;
  controller_->UpdateMapSize();
  EXPECT_FLOAT_EQ(map_->GetTransform()->LocalScale().x, 3) << "an unfitted stage keeps its scale";
}

// A local recorder takes the place of the analytics service, with its log in the test's temporary
// folder, so the event can be read back.
TEST_F(GameplayTest, TheSongIndexEventNamesTheModeAndTheSong) {
  auto analytics = std::make_shared<engine::LocalAnalytics>();
  analytics->SetLogPath(::testing::TempDir() + "song_index_analytics.jsonl");
  engine::Services::SetAnalytics(analytics);
  controller_->songID = "test";
  controller_->SendSongIndexEvent();
  // The service is put back before the first ASSERT, which would leave the test early on failure
  // and keep the recorder installed. The shared pointer held here keeps the events readable.
  engine::Services::Reset();
  ASSERT_EQ(analytics->Events().size(), 1u);
  EXPECT_EQ(analytics->Events()[0].value("type", ""), "progression");
  EXPECT_EQ(analytics->Events()[0].value("status", ""), "start");
  // The name is put together from the mode, "_song_index_" and the songID set above.
  EXPECT_EQ(analytics->Events()[0].value("progression", ""), "FreePlay_song_index_test");
}

}  // namespace
}  // namespace tapline::testing
