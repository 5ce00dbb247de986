// The game binary started with almost no file descriptors: the start-up lines of the assets it cannot
// read say the system's reason, not only that the asset is missing.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/io/temp_folder.h"
#include "tests/support/game_binary.h"

namespace tapline {
namespace {

TEST(StartWithoutDescriptors, TheCatalogueAndTheTranslationsSayWhyTheyCannotBeRead) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer runtimes need descriptors of their own";
#endif
  engine::testing::TempFolder folder;
  const testing::GameRun run =
      testing::RunGameBinary({"--headless", "--frames", "5", "--data-dir", folder.Path().string()}, 6);
  const auto lineOf = [&run](const std::string& start) {
    const size_t at = run.output.find(start);
    return at == std::string::npos ? std::string() : run.output.substr(at, run.output.find('\n', at) - at);
  };
  for (const char* start : {"The built-in song catalogue \"SongData\" is missing or unreadable",
                            "Localisation table \"localization/TextTranslator\" is missing or unreadable"}) {
    SCOPED_TRACE(start);
    const std::string line = lineOf(start);
    ASSERT_FALSE(line.empty()) << run.output;
    EXPECT_NE(line.find("Too many open files"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tapline
