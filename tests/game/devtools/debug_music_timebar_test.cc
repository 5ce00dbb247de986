/*
 * Checks a debug slider that seeks within a song: dragging previews the target time in two texts,
 * and letting go moves the music. The bar remembers the slider value of its last seek and compares
 * it on release, so an unmoved release does nothing. Fake clock and player components give the
 * tests direct control of the song's time and length.
 */
#include "game/devtools/debug_music_timebar.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/game_controller.h"
#include "tests/game/gameplay/hud/song_clock_fakes.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class DebugMusicTimebarTest : public engine::testing::WorldTest {
 protected:
  DebugMusicTimebarTest() {
    controller_ = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    engine::GameObject* clock = engine::GameObject::Create("Music");
    player_ = clock->AddComponent<testing::SetLengthPlayer>();
    music_ = clock->AddComponent<testing::SetClock>();
    music_->musicPlayer = player_;
    controller_->musicController = music_;
    controller_->gameState = GameController::GameState::PLAYING;
    player_->loadCompleted = true;
    player_->length = 100;
    engine::GameObject* object = engine::CreateUiObject("DebugBar");
    slider_ = object->AddComponent<engine::Slider>();
    bar_ = object->AddComponent<DebugMusicTimebar>();
    bar_->slider = slider_;
    bar_->txtTimeLeft = engine::CreateUiObject("Left")->AddComponent<engine::UiText>();
    bar_->txtTimeElapsed = engine::CreateUiObject("Elapsed")->AddComponent<engine::UiText>();
    bar_->btnSkip = engine::GameObject::Create("Skip");
    // Set without notifying, so the bar begins at a quarter with no drag having been reported to
    // it.
    slider_->SetValueWithoutNotify(0.25f);
  }

  // Calls the handler directly, as letting go of the slider would; the event data is left at its
  // defaults.
  void Release() {
    engine::PointerEventData data;
    bar_->OnPointerUp(data);
  }

  GameController* controller_ = nullptr;
  testing::SetClock* music_ = nullptr;
  testing::SetLengthPlayer* player_ = nullptr;
  engine::Slider* slider_ = nullptr;
  DebugMusicTimebar* bar_ = nullptr;
};

TEST_F(DebugMusicTimebarTest, ItKeepsItsValueAndButtonAndDoesNotFollowTheSong) {
  // A bar that followed the song would have left 0.25 during these frames.
  music_->time = 60;
  Step(3);
  EXPECT_FLOAT_EQ(slider_->Value(), 0.25f);
  EXPECT_FLOAT_EQ(bar_->lastSliderValue, 0.25f);
  EXPECT_TRUE(bar_->btnSkip->ActiveSelf());
  EXPECT_EQ(bar_->txtTimeLeft->Text(), "");
}

TEST_F(DebugMusicTimebarTest, DraggingShowsTheTargetAndOnlyAMovedReleaseSeeks) {
  // The window is shorter than the player's length of 100, so the results show which one is used:
  // half of 60 is 30, where half of 100 would be 50.
  music_->currentSong.startTime = 3;
  music_->currentSong.endTime = 63;  // a window of 60 s
  music_->time = 10;
  Step();
  engine::LogCapture log;
  Release();
  EXPECT_TRUE(log.Lines().empty()) << "a release where the last seek left it";
  EXPECT_FLOAT_EQ(music_->time, 10);

  // Unlike the call in the fixture, this one notifies listeners, which is how a drag reaches the
  // bar.
  slider_->SetValue(0.5f);
  EXPECT_EQ(bar_->txtTimeElapsed->Text(), "30");
  EXPECT_EQ(bar_->txtTimeLeft->Text(), "30");
  EXPECT_FLOAT_EQ(music_->time, 10) << "dragging leaves the song alone";

  // 0.5 differs from the remembered 0.25, so this release seeks to 3 + 0.5 × 60 = 33 and remembers
  // 0.5. The release after it finds no difference and stays silent.
  Release();
  EXPECT_TRUE(log.Contains("sliderTime value changed from 0.25 to 0.5"));
  EXPECT_FLOAT_EQ(music_->time, 33) << "the window's start plus the share of its length";
  log.Clear();
  Release();
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace tapline
