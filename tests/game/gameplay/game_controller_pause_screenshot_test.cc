// The held field as the player sees it, through the offscreen renderer: a pause, an audio-output change
// and a seek. The frames are written to the test's temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "game/chart/box_base_data.h"
#include "game/chart/level_data.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/gameplay/song_scene_test_support.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

// Steps a song until notes are falling, renders the world to images, and judges pauses and seeks
// by what those images and the pooled notes show. PlayingSong hands a test its controller, or null
// when the song does not get going, so the tests assert on it before use. Capture takes a frame
// and DifferingPixels compares two, where 0 means the field held still. The time scale is static
// engine state, so the destructor puts it back to 1; a test that set it to 0 would otherwise leave
// the next one frozen.
class HeldFieldScreenshotTest : public LeaveSongTest {
 protected:
  ~HeldFieldScreenshotTest() override { engine::Time::SetTimeScale(1); }

  // Into the first song until its notes fall.
  GameController* PlayingSong() {
    GameController* game = EnterFirstSong();
    if (!game) return nullptr;
    // Bounded at 900 steps, so a song that never starts gives null instead of a hang.
    for (int i = 0; i < 900 && !(game->isPlaying() && !InUseNotes(*game).empty()); ++i) Step();
    return game->isPlaying() ? game : nullptr;
  }
  static std::vector<const BoxBase*> InUseNotes(const GameController& game) {
    std::vector<const BoxBase*> notes;
    // Short and long notes live in separate pools, so both are walked; empty slots and inactive
    // copies are left out.
    for (const GameObjectPool* pool : {game.boxSquarePool.get(), game.boxSquareLongPool.get()}) {
      if (!pool) continue;
      for (const auto& object : pool->InUseList())
        if (object && object->ActiveSelf())
          if (const BoxBase* note = object->GetComponent<BoxBase>()) notes.push_back(note);
    }
    return notes;
  }
  engine::Image Capture(const std::string& name) {
    return engine::testing::CaptureFrame(*world_, "held_field", name);
  }
  // A pixel counts once however many of its four channels differ. Images of unequal size give -1,
  // which fails both the "equals 0" and the "greater than 0" checks.
  static int DifferingPixels(const engine::Image& a, const engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if (!std::equal(a.At(x, y), a.At(x, y) + 4, b.At(x, y))) ++differing;
    return differing;
  }
};

TEST_F(HeldFieldScreenshotTest, APausedFieldStaysPixelIdenticalForSixtyFrames) {
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  const engine::Image moving = Capture("playing");
  // A control for the check below: without proof that captures differ while playing, a blank or
  // static picture would also pass as a held field.
  Step(5);
  ASSERT_GT(DifferingPixels(moving, Capture("playing_later")), 0) << "the field moves while playing";

  // As the pause button does it.
  game->PauseGame();
  engine::Time::SetTimeScale(0);
  // One frame runs after the pause before the reference image is taken, so that image already
  // shows the paused state.
  Step();
  const engine::Image held = Capture("paused");
  Step(60);
  EXPECT_EQ(DifferingPixels(held, Capture("paused_60_frames_later")), 0);
}

TEST_F(HeldFieldScreenshotTest, TheAudioChangePopupShowsOverTheFrozenField) {
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  const engine::Image before = Capture("before_audio_change");
  auto* device = dynamic_cast<engine::VirtualAudioDevice*>(&engine::AudioSystem::Current().Device());
  ASSERT_NE(device, nullptr);
  device->SimulateDeviceChange();
  Step(60);  // the popup's opening and the notes' rewind half a second after the change
  const CommonPopup* popup = CommonPopup::ins();
  ASSERT_TRUE(popup && popup->container->ActiveSelf());
  const engine::Image shown = Capture("audio_change_popup");
  EXPECT_GT(DifferingPixels(before, shown), 0) << "the popup is drawn";
  Step(60);
  EXPECT_EQ(DifferingPixels(shown, Capture("audio_change_popup_60_frames_later")), 0)
      << "nothing moves behind the popup";
  EXPECT_FALSE(game->isPlaying());
}

TEST_F(HeldFieldScreenshotTest, OneFrameAfterASeekBackOnlyNotesDueAfterTheNewTimeAreDrawn) {
  GameController* game = PlayingSong();
  ASSERT_NE(game, nullptr);
  // Just before a player note, seeking back to it from further on in the song.
  float ahead = 0;
  // The scan covers all records and keeps the smallest start time, so it does not rely on their
  // order; 0 stands for "none found yet".
  for (const BoxBaseData& record : game->musicController->levelData->boxes)
    if (record.mustHitSection && record.start_time > 30 && (ahead == 0 || record.start_time < ahead))
      ahead = record.start_time;
  ASSERT_GT(ahead, 0);
  // The skip takes a distance, not a time: with the note at 32 s and the song at 5 s it is 37,
  // aiming at 42 s. The seek then goes back to 31.7 s.
  game->DebugSkipTime(ahead + 10 - game->musicController->GetCurrentTimePlay());
  Step();
  const float target = ahead - 0.3f;
  game->SeekToTime(target);
  Step();
  const engine::Image frame = Capture("one_frame_after_seek");
  const std::vector<const BoxBase*> notes = InUseNotes(*game);
  ASSERT_FALSE(notes.empty()) << "the chart goes on after the new time";
  int drawn = 0;
  for (const BoxBase* note : notes) {
    EXPECT_GT(note->noteStartTime, target) << "no note due before the new time";
    const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(note->GetTransform()->Position());
    // Notes outside the picture are passed over, so the count of drawn notes must end above 0 or
    // the height check would have tested nothing.
    if (at.x < 0 || at.y < 0 || at.x >= frame.width || at.y >= frame.height) continue;
    ++drawn;
    EXPECT_GT(note->GetTransform()->Position().y, game->GetPerfectAreaPosition(false).y)
        << "drawn above the line, still to come";
  }
  EXPECT_GT(drawn, 0);
}

}  // namespace
}  // namespace tapline::testing
