// The game's start maps only the libraries its first frames need: those of archives, digests, web
// requests and of pictures other than PNG are opened on first use (the first start's intro clip opens the
// archive library on the worker that prepares it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/game_binary.h"
#include "tests/support/scoped_environment.h"

namespace tapline {
namespace {

TEST(StartLibraries, ALaterHeadlessStartOpensNoArchiveDigestWebOrPictureLibrary) {
  engine::testing::TempFolder folder;
  const std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir",
                                         (folder / "data").string()};
  const testing::GameRun first = testing::RunGameBinary(args);
  ASSERT_EQ(first.exitCode, 0) << first.output;

  const std::filesystem::path log = folder / "loader";
  // The loader of the child writes every object it maps, opened at start or later, to log.<pid>.
  engine::testing::ScopedEnvironment environment;
  environment.Set("LD_DEBUG", "files");
  environment.Set("LD_DEBUG_OUTPUT", log.string());
  const testing::GameRun run = testing::RunGameBinary(args);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::string mapped;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().filename().string().rfind("loader.", 0) == 0)
      mapped += engine::Files::ReadAllText(entry.path()).Value();
  ASSERT_NE(mapped.find("libSDL2"), std::string::npos) << "the loader's log was not written";
  EXPECT_EQ(mapped.find("libzip"), std::string::npos);
  EXPECT_EQ(mapped.find("libcrypto"), std::string::npos);
  EXPECT_EQ(mapped.find("libcurl"), std::string::npos);
  for (const char* pictures : {"libSDL2_image", "libtiff", "libwebp", "libjpeg"})
    EXPECT_EQ(mapped.find(pictures), std::string::npos) << pictures;
  EXPECT_NE(mapped.find("libpng"), std::string::npos) << "Home's pictures are PNGs, read by libpng";
}

}  // namespace
}  // namespace tapline
