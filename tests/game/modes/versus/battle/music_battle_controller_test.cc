/*
 * Checks the battle clock: how it hands out tracks, begins loops, keeps time against the audio and
 * stops with the battle. Start creates one source per slot and arms the clock, and stepping frames
 * then moves loopTime until a loop begins and its callbacks run. Loops last 4.8 seconds, which the
 * tests cross with long single frames or many short ones.
 */
#include "game/modes/versus/battle/music_battle_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "tests/game/modes/versus/battle/battle_fixture.h"

namespace tapline {
namespace {

using MusicBattleControllerTest = testing::BattleTest;

TEST_F(MusicBattleControllerTest, StartUpGivesEverySlotATrackPlayerSideFirst) {
  stage->SetActive(true);
  // Start is called by hand instead of stepping a frame, since a frame would already begin loop 1
  // and hide the armed state.
  clock->Start();
  ASSERT_EQ(clock->audioSources.size(), 6u);
  std::vector<BattleCharacterSlot*> order = player;
  order.insert(order.end(), enemy.begin(), enemy.end());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(order[i]->audioSource.Get(), clock->audioSources[i].Get()) << "source " << i;
    EXPECT_EQ(clock->audioSources[i]->GetTransform()->Parent(), clock->GetTransform());
  }
  EXPECT_FLOAT_EQ(clock->TIME_LOOP, 4.8f);
  EXPECT_EQ(clock->loopIndex(), 0);
  EXPECT_FLOAT_EQ(clock->loopTime, clock->TIME_LOOP) << "armed: the first step begins loop 1";
}

TEST_F(MusicBattleControllerTest, TheFirstFrameBeginsLoopOneWithEveryClipStartedBeforeTheLoopCallback) {
  stage->SetActive(true);
  player[1]->SetCharacter(Fighter("Klak", {9, 9, 5, 1, 1}, 3));
  enemy[0]->SetCharacter(Fighter("Tamba", {9, 9, 5, 1, 1}, 3));
  std::vector<std::string> calls;
  // The listener reads both sources at the moment of the call, so the recorded text shows whether
  // the clips were started before it.
  clock->onLoop.AddListener([&] {
    calls.push_back(
        "loop " + std::to_string(clock->loopIndex()) +
        (player[1]->audioSource->IsPlaying() && enemy[0]->audioSource->IsPlaying() ? " playing" : " silent"));
  });
  clock->onBeat.AddListener([&] { calls.push_back("beat"); });
  Step();
  ASSERT_EQ(clock->loopIndex(), 1) << "no precondition on what the slots hold";
  EXPECT_EQ(calls, (std::vector<std::string>{"loop 1 playing", "beat"})) << "onLoop runs before onBeat";
  EXPECT_EQ(player[1]->audioSource->Clip().Get(), player[1]->character->musicLoop->musicLoops[1].Get());
  EXPECT_FALSE(player[0]->audioSource->IsPlaying()) << "an empty slot stays silent";
  EXPECT_FLOAT_EQ(clock->loopTime, 0.0f);
}

TEST_F(MusicBattleControllerTest, LoopBoundariesKeepTheOvershootAndStartEveryTrackOnOneSample) {
  StartBattle();
  player[0]->SetCharacter(Fighter("Pip", {99, 99, 5, 1, 1}));
  enemy[2]->SetCharacter(Fighter("Klak", {99, 99, 5, 1, 1}));
  ASSERT_EQ(clock->loopIndex(), 1);
  // Eleven seconds hold more than two loops, yet just one begins and the surplus is dropped,
  // leaving loopTime at 0.
  Step(1, 11.0);
  EXPECT_EQ(clock->loopIndex(), 2) << "a frame longer than a loop begins one loop";
  EXPECT_FLOAT_EQ(clock->loopTime, 0.0f);
  Step(1, 4.7);
  EXPECT_EQ(clock->loopIndex(), 2) << "the next loop starts a full loop later";

  const double start = clock->LoopStartSample();
  // 4.7 + 0.12 = 4.82 seconds, so loop 3 is noticed 0.02 late. Its start sample still lies exactly
  // 4.8 seconds after the last one, which keeps late frames from adding up to drift.
  Step(1, 0.12);
  EXPECT_EQ(clock->loopIndex(), 3);
  EXPECT_DOUBLE_EQ(clock->LoopStartSample() - start, 4.8 * engine::AudioSystem::Current().SampleRate())
      << "a loop's samples after the one before";
  EXPECT_NEAR(clock->loopTime, 0.02f, 1e-4f) << "the overshoot kept";
  Step(10);
  EXPECT_EQ(player[0]->audioSource->TimeSamples(), enemy[2]->audioSource->TimeSamples())
      << "both sides' tracks began on the same sample";
  // The distance between the clock and the heard position should stay constant. The 200 frames end
  // before the next loop boundary, so no restart disturbs the comparison.
  const double lead = clock->loopTime - clock->HeardLoopPosition();
  Step(200);
  EXPECT_NEAR(clock->loopTime - clock->HeardLoopPosition(), lead, 1e-3);
}

TEST_F(MusicBattleControllerTest, AfterTheBattleEndsNoCallbackFiresAndTheLoopCountStays) {
  StartBattle();
  int loops = 0, beats = 0;
  // Added after StartBattle, so the callbacks of loop 1 are not counted. The 600 frames below last
  // ten seconds, enough for two more loops if the clock still ran.
  clock->onLoop.AddListener([&] { ++loops; });
  clock->onBeat.AddListener([&] { ++beats; });
  controller->gameState = BattleState::GAME_OVER;
  const float frozen = clock->loopTime;
  Step(600);
  EXPECT_EQ(loops, 0);
  EXPECT_EQ(beats, 0);
  EXPECT_EQ(clock->loopIndex(), 1);
  EXPECT_FLOAT_EQ(clock->loopTime, frozen);
}

}  // namespace
}  // namespace tapline
