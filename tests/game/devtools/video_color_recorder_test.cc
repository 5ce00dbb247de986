/*
 * Records the colours of a video clip over time and checks the result twice: on a small generated
 * clip whose frame colours are known, and on the neon stage, whose stored colours must equal a new
 * recording. Recording works only when the device service reports the editor, so each test calls
 * `RunInEditor` before it records. The device is a global service, and the fixture's destructor
 * resets it.
 */
#include "game/devtools/video_color_recorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/video/video_player.h"
#include "game/scenes/game_scenes.h"
#include "game/stage/effects/color_from_video.h"
#include "tests/engine/video/video_fixtures.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class VideoColorRecorderTest : public engine::testing::WorldTest {
 protected:
  ~VideoColorRecorderTest() override { engine::Services::Reset(); }

  static void RunInEditor() {
    auto device = std::make_shared<engine::DesktopDevice>();
    device->SetEditor(true);
    engine::Services::SetDevice(device);
  }
};

TEST_F(VideoColorRecorderTest, RecordsEachFrameThatMovesAwayFromTheLastColourOnlyInTheEditor) {
  // Five frames at ten a second last 0.5 s, with the last frame starting at 0.4 s, so each
  // recorded time must lie below 0.5.
  auto clip =
      engine::VideoClip::FromBytes("clip", engine::testing::ClipBytes({.frames = 5, .frameRate = 10}));
  ASSERT_TRUE(clip);
  EXPECT_FALSE(RecordVideoColors(*world_, *clip.Value())) << "on the phone";

  RunInEditor();
  auto recorded = RecordVideoColors(*world_, *clip.Value());
  ASSERT_TRUE(recorded) << recorded.ErrorMessage();
  ASSERT_EQ(recorded->colors.size(), recorded->times.size());
  ASSERT_GE(recorded->colors.size(), 3u) << "the frames' colours lie far apart";
  for (size_t i = 1; i < recorded->times.size(); ++i) EXPECT_GT(recorded->times[i], recorded->times[i - 1]);
  EXPECT_LT(recorded->times.back(), 0.5);
  // Frames count from 0, so 4 is the last of the five. Its bytes are divided by 255 to match the
  // recorded floats exactly, with alpha 1.
  const engine::Color32 last = engine::testing::FrameColor(4);
  EXPECT_EQ(recorded->colors.back(), (engine::Color{last.r / 255.0f, last.g / 255.0f, last.b / 255.0f, 1}));
}

// The neon week's stage keeps what the editor records from its sign's clip, so a redrawn clip that was
// not recorded again shows here.
TEST_F(VideoColorRecorderTest, TheNeonStagesColoursAreThoseRecordedFromItsClip) {
  // Component types and the clip loader are registered before the stage is built from its JSON,
  // which names both.
  RegisterGameContent();
  engine::VideoClip::RegisterResourceLoader();
  auto text = engine::Files::ReadAllText(engine::Resources::Root() / "maps/neon-week.json");
  ASSERT_TRUE(text);
  auto json = engine::ParseJson(text.Value());
  ASSERT_TRUE(json);
  auto built = engine::DataDocuments::BuildObject(*json);
  ASSERT_TRUE(built) << built.ErrorMessage();
  const auto tints = (*built)->GetComponentsInChildren<ColorFromVideo>(true);
  ASSERT_EQ(tints.size(), 1u);
  // Colours and times are copied because the stage is destroyed before the new recording is made.
  // The clip is kept only as a pointer, so it has to outlive the stage that refers to it.
  const std::vector<engine::Color> colors = tints[0]->Colors;
  const std::vector<double> times = tints[0]->ColorTimes;
  engine::VideoClip* clip = tints[0]->videoPlayer ? tints[0]->videoPlayer->Clip() : nullptr;
  ASSERT_NE(clip, nullptr);
  engine::DestroyImmediate(*built);

  RunInEditor();
  auto recorded = RecordVideoColors(*world_, *clip);
  ASSERT_TRUE(recorded) << recorded.ErrorMessage();
  // Compared exactly, without a tolerance: the stored lists must hold the same values in the same
  // order.
  EXPECT_EQ(colors, recorded->colors);
  EXPECT_EQ(times, recorded->times);
}

}  // namespace
}  // namespace tapline
