/*
 * Checks the HUD artwork by decoding PNG files and measuring how much of each picture is drawn.
 * Coverage supplies that share and the picture's size to both tests: one examines the sprites in
 * the resource folder, the other runs the art tool and examines the sheet it writes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/image/image_codec.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/generated_assets.h"

namespace tapline {
namespace {

// The share of a picture's pixels that are drawn (not transparent), 0 when it does not decode.
double Coverage(const std::filesystem::path& path, int& width, int& height) {
  // On a failed read or decode, width and height keep the caller's values; callers start them at
  // 0, so the size checks fail as well.
  auto bytes = engine::Files::ReadAllBytes(path);
  if (!bytes) return 0;
  auto image = engine::DecodeImage(bytes.Value());
  if (!image) return 0;
  width = image.Value().width;
  height = image.Value().height;
  size_t drawn = 0;
  // Pixels are four bytes each with alpha last, hence the start at 3 and the step of 4. Even faint
  // alpha counts as drawn.
  for (size_t i = 3; i < image.Value().pixels.size(); i += 4) drawn += image.Value().pixels[i] > 0;
  return static_cast<double>(drawn) / (static_cast<double>(width) * height);
}

TEST(HudSprites, CountdownJudgementDigitAndHealthBarSpritesAreDrawn) {
  std::vector<std::string> names = {"ready", "set", "go", "perfect", "good", "cool", "bad", "miss"};
  for (int digit = 0; digit <= 9; ++digit) names.push_back("num" + std::to_string(digit));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    int width = 0, height = 0;
    const double coverage =
        Coverage(engine::Resources::Root() / "Sprites/Hud" / (name + ".png"), width, height);
    // The two bounds catch opposite faults: an empty or undecodable picture gives 0, a filled
    // background comes close to 1.
    EXPECT_GT(coverage, 0.08) << "the letters are there";
    EXPECT_LT(coverage, 0.9) << "on a transparent ground";
    EXPECT_GE(height, 100);
  }
  int width = 0, height = 0;
  const double rim = Coverage(engine::Resources::Root() / "Sprites/Hud/healthbar.png", width, height);
  EXPECT_GT(rim, 0.1);
  EXPECT_LT(rim, 0.6) << "a frame, clear inside";
}

TEST(HudSprites, TheToolReproducesTheCommittedFilesAndDrawsTheReviewSheet) {
  testing::ExpectToolReproduces(TAPLINE_MAKE_ART_BINARY, {"go", "perfect", "num7"},
                                {"Sprites/Hud/go.png", "Sprites/Hud/perfect.png", "Sprites/Hud/num7.png"});
  engine::testing::TempFolder scratch;
  const std::filesystem::path sheet = scratch / "sheet.png";
  // Single quotes keep paths with spaces whole in the shell.
  const std::string command =
      std::string("'") + TAPLINE_MAKE_ART_BINARY + "' --sheet '" + sheet.string() + "' >/dev/null";
  // Stops here on failure, since the checks below need the sheet.
  ASSERT_EQ(std::system(command.c_str()), 0);
  int width = 0, height = 0;
  // Exact comparison works because equal counts divide to precisely 1.0; a single transparent
  // pixel would fail it.
  EXPECT_EQ(Coverage(sheet, width, height), 1.0) << "an opaque board";
  EXPECT_EQ(width, 2560);
  EXPECT_EQ(height, 1100);
}

}  // namespace
}  // namespace tapline
