/*
 * Checks the capture tools by the files they write. The animation capture runs frame by frame at a
 * fixed rate, numbers its images and is stopped and started again with the C key; the icon capture
 * runs as a coroutine and writes one image of a requested size. The tests step the world, then
 * read the images back from the data folder and decode them. Input and screen state are global, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/image/image_codec.h"
#include "engine/input/input.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/devtools/animation_capture.h"
#include "game/devtools/icon_capture_tool.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class CaptureToolsTest : public engine::testing::WorldTest {
 protected:
  CaptureToolsTest() {
    engine::Input::Reset();
    engine::Screen::SetResolution(64, 48);
    camera_ = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
  }
  ~CaptureToolsTest() override {
    engine::Input::Reset();
    engine::Screen::Reset();
  }
  AnimationCapture* MakeCapture(const std::string& folder) {
    auto* capture = engine::GameObject::Create("Capture")->AddComponent<AnimationCapture>();
    capture->captureCamera = camera_;
    capture->folderName = folder;
    return capture;
  }
  // Counts only PNG files directly in the folder. The folder has to exist, since the iterator
  // throws otherwise.
  static int Frames(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      count += entry.path().extension() == ".png" ? 1 : 0;
    return count;
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(CaptureToolsTest, AtSixtyFramesATenFrameRateCapturesOnEverySixthOrSeventhFrameFromTheFirst) {
  AnimationCapture* capture = MakeCapture("Steady");
  engine::LogCapture log;
  std::vector<int> capturedAt;
  // Ten captures a second at sixty frames a second means one every six frames. The step times are
  // fractions that don't add up exactly, so a capture may slip to the seventh frame, but never by
  // more.
  for (int frame = 1; frame <= 60; ++frame) {
    const int before = capture->FrameIndex();
    Step();
    EXPECT_LE(capture->FrameIndex() - before, 1) << "never two in one frame";
    if (capture->FrameIndex() > before) capturedAt.push_back(frame);
  }
  ASSERT_FALSE(capturedAt.empty());
  EXPECT_EQ(capturedAt.front(), 1) << "the first frame after start";
  for (size_t i = 1; i < capturedAt.size(); ++i) {
    const int gap = capturedAt[i] - capturedAt[i - 1];
    EXPECT_TRUE(gap == 6 || gap == 7) << gap;
  }
  EXPECT_TRUE(log.Contains("Capture frame 1 at time"));
  const std::filesystem::path first = capture->OutputFolder() / "frame_0000.png";
  const auto bytes = engine::Files::ReadAllBytes(first);
  ASSERT_TRUE(bytes);
  const auto image = engine::DecodeImage(bytes.Value());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 64);
  EXPECT_EQ(image->height, 48);
  EXPECT_TRUE(capture->IsCapturing()) << "without an animator only C stops it";
}

TEST_F(CaptureToolsTest, CStopsAndStartsAgainWithTheNextNumber) {
  AnimationCapture* capture = MakeCapture("Keyed");
  Step(10);
  engine::LogCapture log;
  engine::Input::State().PushKeyDown(engine::KeyCode::C);
  Step();
  // The release is pushed after the step that saw the press, so that the next push of C counts as
  // a new press.
  engine::Input::State().PushKeyUp(engine::KeyCode::C);
  const int stoppedAt = capture->FrameIndex();
  Step(30);
  EXPECT_EQ(capture->FrameIndex(), stoppedAt);
  EXPECT_EQ(Frames(capture->OutputFolder()), stoppedAt);
  engine::Input::State().PushKeyDown(engine::KeyCode::C);
  Step();
  engine::Input::State().PushKeyUp(engine::KeyCode::C);
  Step(10);
  EXPECT_GT(capture->FrameIndex(), stoppedAt);
  // Files are numbered from 0, so stoppedAt is both the number of images written and the number of
  // the next one: after frames 0000 and 0001 the restart writes "frame_0002.png". The name built
  // here suits a single digit, and eleven steps at gaps of six or seven give two captures at most.
  EXPECT_TRUE(
      engine::Files::Exists(capture->OutputFolder() / ("frame_000" + std::to_string(stoppedAt) + ".png")));
  EXPECT_TRUE(log.Contains("Stop capture"));
  EXPECT_TRUE(log.Contains("Start capture"));
}

TEST_F(CaptureToolsTest, AnIconOfANarrowScreenIsDrawnUpToTheIconsSizeAndOnlyAFileNameIdPasses) {
  engine::Screen::SetResolution(1000, 400);
  engine::GameObject* object = engine::GameObject::Create("Bar");
  // This is the middle of the 1000 by 400 screen.
  object->GetTransform()->SetPosition({500, 200, 0});
  const std::filesystem::path file = engine::DataFolder::Path() / "icon.png";
  auto* tool = object->AddComponent<CustomObjectCollectionManagerTool>();
  tool->StartCoroutine(CustomObjectCollectionManagerTool::Capture(
      engine::Ref<engine::GameObject>(object), file, engine::DataFolder::Path(), 900, 340));
  // The coroutine needs these steps to finish writing before the file is read.
  Step(2);
  const auto bytes = engine::Files::ReadAllBytes(file);
  ASSERT_TRUE(bytes);
  const auto icon = engine::DecodeImage(bytes.Value());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 900);
  EXPECT_EQ(icon->height, 340);

  // Dots are fine inside a name, so "..x" passes; only the bare "." and ".." are refused, along
  // with the empty id and those holding either kind of slash.
  for (const char* id : {"ember-bar", "a.b", "..x"})
    EXPECT_TRUE(CustomObjectCollectionManagerTool::IsFileNameId(id)) << id;
  for (const char* id : {"", ".", "..", "../escape", "a/b", "a\\b"})
    EXPECT_FALSE(CustomObjectCollectionManagerTool::IsFileNameId(id)) << id;
}

}  // namespace
}  // namespace tapline
