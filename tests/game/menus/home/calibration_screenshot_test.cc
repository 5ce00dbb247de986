// The calibration screens drawn offscreen at 9:16: the latency screen after a tap, with its result and both
// markers, and the music delay timeline with its marked notes. The frames are kept in the test's temporary
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_music_delay_controller.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/game/menus/home/calibration_test_support.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Draws the two calibration screens into real frames and checks both their texts and the pixels
// inside their elements' rectangles. Each test places a screen with its canvas enabled, activates
// it, brings it to a known state by simulated taps or a hand-set song clock, and then calls
// Render. The pixel counts show that a text or marker is visible in its colour, which the text
// values alone can't prove. Input must come before Render, since the returned image is a fixed
// copy of that moment.
class CalibrationScreenshotTest : public engine::testing::WorldTest {
 protected:
  CalibrationScreenshotTest() {
    engine::Screen::Reset();
    engine::Screen::SetResolution(720, 1280);
    world_->Service<engine::Renderer>();
    engine::AudioClip::RegisterResourceLoader();
  }
  // The world is destroyed first, so its renderer and canvases go while the test's resolution
  // still holds.
  ~CalibrationScreenshotTest() override {
    world_.reset();
    engine::Screen::Reset();
  }

  // Steps a frame and then forces the canvases to update, so that texts and positions changed just
  // before the call are in the captured image.
  engine::Image Render(const std::string& name) {
    Step();
    engine::Canvas::ForceUpdateCanvases();
    return engine::testing::CaptureFrame(*world_, "calibration", name);
  }
  // Counts pixels whose red, green and blue each lie within 40 of the colour on the 0 to 255
  // scale; alpha is ignored. Orange {1, 0.6, 0.1} needs red above 215, while the green {0.2, 0.9,
  // 0.3} needs red below 91, so no pixel counts as both.
  static int PixelsLike(const engine::Image& frame, engine::Transform* place, engine::Color color) {
    auto* rect = engine::RectTransform::Of(*place->GetGameObject());
    return engine::testing::PixelsIn(frame, *rect, [color](const uint8_t* p) {
      return std::abs(p[0] - color.r * 255) < 40 && std::abs(p[1] - color.g * 255) < 40 &&
             std::abs(p[2] - color.b * 255) < 40;
    });
  }
  // Counts light pixels, whose darkest channel is above 130. A note's blue {0.3, 0.75, 1} has a
  // red of about 77, so its body doesn't pass for text.
  static int InkIn(const engine::Image& frame, engine::Transform* place) {
    auto* rect = engine::RectTransform::Of(*place->GetGameObject());
    return engine::testing::PixelsIn(frame, *rect, [](const uint8_t* p) {
      return std::min({p[0], p[1], p[2]}) > 130;
    });
  }

  EditedOutput output_{""};
};

TEST_F(CalibrationScreenshotTest, TheLatencyScreenAfterATapShowsItsResultAndBothMarkers) {
  auto* screen = PlaceCalibrationScreen<SettingAdjustLatencyAudioController>(kLatencyScreenPath, true);
  screen->GetGameObject()->SetActive(true);
  LetTheLatencyNoteFallPastTheLine(*world_, *screen);
  // The note falls 35 units in a tenth of a second, so 8.75 above the line is 25 ms early. The
  // average shows that -25, while the tap's own result reads -20.
  TapLatencyScreenAtHeight(*world_, *screen, 8.75f);
  const engine::Image frame = Render("latency-after-tap");
  EXPECT_EQ(screen->offsetTimeTouchText->Text(), "-20ms");
  EXPECT_EQ(screen->meanTimeText->Text(), "Average -25ms");
  EXPECT_GT(PixelsLike(frame, screen->meanTimeText->GetTransform(), {1, 0.6f, 0.1f, 1}), 20) << "the mean";
  // The tap's result and marker in orange, the offset and its marker in green.
  const engine::Color tap{1, 0.6f, 0.1f, 1};
  const engine::Color offset{0.2f, 0.9f, 0.3f, 1};
  EXPECT_GT(PixelsLike(frame, screen->offsetTimeTouchText->GetTransform(), tap), 20) << "tap result";
  EXPECT_GT(PixelsLike(frame, screen->offsetTimeText->GetTransform(), offset), 20) << "offset";
  EXPECT_GT(PixelsLike(frame, screen->lineTouchTransform.Get(), tap), 100) << "tap marker";
  EXPECT_GT(PixelsLike(frame, screen->lineTransform.Get(), offset), 100) << "offset marker";
}

// A tap half a second late puts its marker far below the line: it shows inside the lane's band or not at
// all, and never runs through the offset's "0ms" or the buttons under the lane.
TEST_F(CalibrationScreenshotTest, ALateTapsMarkerStaysOffTheOffsetAndTheButtons) {
  auto* screen = PlaceCalibrationScreen<SettingAdjustLatencyAudioController>(kLatencyScreenPath, true);
  screen->GetGameObject()->SetActive(true);
  LetTheLatencyNoteFallPastTheLine(*world_, *screen);
  // At 350 units a second, -160 is about 457 ms past the line. The limit of 120 frames ends the
  // loop if the note never gets there, and the assertion below then reports it.
  for (int i = 0; i < 120 && screen->noteTransform->LocalPosition().y > -160; ++i) world_->Step(1.0 / 60);
  const float late = screen->noteTransform->LocalPosition().y;
  ASSERT_LT(late, -150) << "the note fell far past the line";
  // Passing the note's present height stamps the press at the current time, so the tap is late by
  // the whole fall; even at -150 that is about 428 ms, above the 400 expected.
  TapLatencyScreenAtHeight(*world_, *screen, late);
  const engine::Image frame = Render("latency-late-tap");
  ASSERT_EQ(screen->offsetTimeText->Text(), "0ms");
  EXPECT_GT(std::stoi(screen->offsetTimeTouchText->Text()), 400) << screen->offsetTimeTouchText->Text();
  EXPECT_EQ(PixelsLike(frame, screen->offsetTimeText->GetTransform(), {1, 0.6f, 0.1f, 1}), 0)
      << "the tap marker runs through the offset";
  // What shows of the marker lies above the buttons: over the lane, under the tap's result.
  const engine::Rect buttons = engine::testing::WholeScreenRect(
      *screen->GetTransform()->Find("Content/BtnLatencyUseAverage")->GetGameObject());
  const engine::Rect result = engine::testing::WholeScreenRect(*screen->offsetTimeTouchText->GetGameObject());
  // A marker with no visible part passes, having nothing to overlap. Screen y grows upwards, so
  // the marker's lower edge is held against the top of the buttons and its upper edge against the
  // bottom of the result.
  if (const auto shown = engine::testing::VisibleScreenRect(*screen->lineTouchTransform->GetGameObject())) {
    EXPECT_GE(shown->y, buttons.YMax()) << "over the buttons";
    EXPECT_LE(shown->YMax(), result.y);
  }
}

TEST_F(CalibrationScreenshotTest, TheMusicDelayTimelineShowsTheDeviationsOnItsMarkedNotes) {
  engine::GameObject::Create("Level")->AddComponent<LevelController>()->listSongAll = {TutorialSong()};
  const auto chart = RegisterTutorialStage(SectionChart({{0.5f, 0}, {1.0f, 1}, {1.5f, 2}}), nullptr);
  auto* screen = PlaceCalibrationScreen<SettingMusicDelayController>(kMusicDelayScreenPath, true);
  auto* player = engine::GameObject::Create("Player")->AddComponent<FakeMusicPlayer>();
  // The player is set before the screen is activated; its load completes inside the call, so one
  // step is enough for the three notes to exist.
  screen->musicPlayer = player;
  screen->GetGameObject()->SetActive(true);
  Step();
  ASSERT_EQ(screen->notes.size(), 3u);
  screen->StartChecking();
  // The clock moves only by hand, which makes the deviations exact: 0.5625 - 0.5 is 62.5 ms, shown
  // as 62, and 0.75 - 1.0 is -250 ms. The second touch is equally far from the notes at 0.5 and
  // 1.0, and goes to the one not yet marked.
  player->time = 0.5625f;
  screen->HandleTouchInput();
  player->time = 0.75f;
  screen->HandleTouchInput();
  const engine::Image frame = Render("music-delay-marked-timeline");
  EXPECT_EQ(screen->notes[0]->offsetTimeText->Text(), "62ms");
  EXPECT_EQ(screen->notes[1]->offsetTimeText->Text(), "-250ms");
  for (size_t i = 0; i < 2; ++i)
    EXPECT_GT(InkIn(frame, screen->notes[i]->offsetTimeText->GetTransform()), 10) << "note " << i;
  // The third note gets no touch, so it is checked by its blue body and not by a deviation text.
  EXPECT_GT(PixelsLike(frame, screen->notes[2]->GetTransform(), {0.3f, 0.75f, 1, 1}), 50)
      << "a note is drawn";
  EXPECT_GT(InkIn(frame, screen->offsetText->GetTransform()), 20);
}

}  // namespace
}  // namespace tapline::testing
