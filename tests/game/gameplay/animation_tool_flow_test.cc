// AnimationTool: stage characters by name, the level flow, week unlocks and song lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/game_activities.h"
#include "game/audio/audio_manager2.h"
#include "game/core/action_event.h"
#include "game/core/game_activity_center.h"
#include "game/core/game_mode.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/animation_tool_test_support.h"

namespace tapline::testing {
namespace {

using ToolFlowTest = AnimationToolWorld;

TEST_F(ToolFlowTest, ACharacterNamedUnderTheStageTakesItsSidesPlace) {
  // Vex sits one level below the stage, inside Crowd, so the bare name does not find it and the
  // path "Crowd/Vex" does.
  engine::GameObject* group = engine::GameObject::Create("Crowd");
  group->GetTransform()->SetParent(stage_->GetTransform());
  engine::GameObject* vex = engine::GameObject::Create("Vex");
  vex->GetTransform()->SetParent(group->GetTransform());
  Character* character = vex->AddComponent<Character>();

  // Neither name leads to a character, and both sides must keep the singer they had.
  Call("ChangeOpPlayerInMap", "Crowd/Missing");
  Call("ChangeMyPlayerInMap", "Vex");  // not a direct child
  EXPECT_EQ(stage_->myPlayer->GetGameObject()->Name(), "Mira");
  EXPECT_EQ(stage_->opPlayer->GetGameObject()->Name(), "Orin");

  EXPECT_TRUE(Call("ChangeOpPlayerInMap", "Crowd/Vex"));
  EXPECT_EQ(stage_->opPlayer.Get(), character);
  // The same operation also takes an object in place of a name. Here the companion's own object is
  // put on the player's side.
  EXPECT_TRUE(Call("ChangeMyPlayerInMap", stage_->selkaPlayer->GetGameObject()));
  EXPECT_EQ(stage_->myPlayer->GetGameObject()->Name(), "Lumi");
}

TEST_F(ToolFlowTest, AnimatorControllersGoToTheMainPlayerTheOpponentOrTheCompanion) {
  // Each singer needs an animator of its own before a controller can be handed over, and the
  // checks read the controllers back from these.
  for (Character* singer : {stage_->myPlayer.Get(), stage_->opPlayer.Get(), stage_->selkaPlayer.Get()})
    singer->animator = singer->GetGameObject()->AddComponent<engine::Animator>();
  const auto controllerOf = [](const engine::Ref<Character>& singer) {
    return singer->animator->Controller();
  };
  engine::AnimatorController main, opponent, companion;
  // The main player and the opponent trade stage sides when the characters are swapped, so the
  // same two calls must land on opposite singers. The companion's call pays no heed to the swap.
  for (const bool swapped : {false, true}) {
    level_->isSwapCharacter = swapped;
    Call("ChangeMyPlayer", &main);
    Call("ChangeOpponentPlayer", &opponent);
    Call("ChangeSelkaPlayer", &companion);
    EXPECT_EQ(controllerOf(swapped ? stage_->opPlayer : stage_->myPlayer), &main) << swapped;
    EXPECT_EQ(controllerOf(swapped ? stage_->myPlayer : stage_->opPlayer), &opponent) << swapped;
    EXPECT_EQ(controllerOf(stage_->selkaPlayer), &companion) << swapped;
  }
}

TEST_F(ToolFlowTest, TheLevelFlowAndANewTapAreaGoThroughTheRunningGame) {
  Call("NextLevel");
  Call("GoToHome");
  // A null area is dropped before it reaches the game, which is why the recorded calls hold only
  // one ChangeTapArea.
  Call("ChangeTapArea", nullptr);
  Call("ChangeTapArea", engine::GameObject::Create("NeonTapArea"));
  EXPECT_EQ(game_->calls, (std::vector<std::string>{"NextLevel", "GoToHome", "ChangeTapArea NeonTapArea"}));
}

TEST_F(ToolFlowTest, WeeksUnlockPerStoryMode) {
  Call("UnlockWeekStoryMode", "week2");
  Call("UnlockWeekStoryModeNoteUp", "week3");
  // The saved key joins the week and the mode, so each story mode keeps its own unlocks. Week2,
  // opened in StoryMode, stays locked in StoryModeNoteUp.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("WeekUnlock-week2-StoryMode"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("WeekUnlock-week3-StoryModeNoteUp"), 1);
  EXPECT_FALSE(PlayerDataStore::IsWeekUnlocked(GameMode::StoryModeNoteUp, "week2"));
}

TEST_F(ToolFlowTest, TheWeeksSongListChangesInTheStoryModesOnly) {
  for (const GameMode mode : {GameMode::FreePlay, GameMode::StoryMode, GameMode::StoryModeNoteUp}) {
    level_->gameMode = mode;
    // Reset for every mode, or the flag raised by one story mode would carry over into the next
    // turn of the loop.
    level_->needUpdateListSong = false;
    Call("ChangeListSongWeekStoryMode", "week1:dawn,dusk");
    EXPECT_EQ(level_->needUpdateListSong, mode != GameMode::FreePlay) << engine::EnumToName(mode);
  }
}

TEST_F(ToolFlowTest, AnActionEventReachesTheActivityBusAndMusicStopsWithoutAClip) {
  ActionEvent event;
  // The call succeeds with or without an event, so its result alone does not tell whether anything
  // was queued. The queue itself is checked for that.
  EXPECT_TRUE(Call("FireActionEvent", &event));
  EXPECT_TRUE(Call("FireActionEvent", nullptr));
  const auto& queued = GameActivityCenter::Instance()->QueuedActivities();
  // Must stop here if the queue is empty, since its first entry is read next.
  ASSERT_EQ(queued.size(), 1u) << "no event, nothing pushed";
  const auto* activity = dynamic_cast<const ActionEventActivity*>(queued[0].get());
  ASSERT_NE(activity, nullptr);
  EXPECT_EQ(activity->ActionEvent().Get(), &event);

  // The clip is owned by this local, and the tool receives only a plain pointer. It therefore has
  // to live until the music has been stopped.
  auto clip = engine::AudioClip::Create("theme", 1, 8000, std::vector<float>(8000, 0.1f));
  AudioManager2* audio = AudioManager2::Instance();
  EXPECT_TRUE(Call("PlayBGMusic", clip.get()));
  // Music has to be playing first, or the check after the null call would pass without showing
  // that the null clip stopped it.
  ASSERT_TRUE(audio->bgmSource->IsPlaying());
  EXPECT_TRUE(Call("PlayBGMusic", nullptr));
  EXPECT_FALSE(audio->bgmSource->IsPlaying());
}

}  // namespace
}  // namespace tapline::testing
