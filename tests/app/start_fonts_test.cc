// A later start's first Home frame sets its English texts in the known faces without starting fontconfig
// (its configuration and caches take some 3 ms to read); a start in a language those faces lack asks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font/font_catalog.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/game_binary.h"
#include "tests/support/scoped_environment.h"

namespace tapline {
namespace {

TEST(StartFonts, AnEnglishFirstFrameStartsNoFontconfigAndAJapaneseOneDoes) {
  if (engine::FontCatalog::KnownFaces().empty()) GTEST_SKIP() << "no known face is installed here";
  const struct {
    const char* locale;
    bool asksFontconfig;
  } cases[] = {{"en_US.UTF-8", false}, {"ja_JP.UTF-8", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    engine::testing::TempFolder folder;
    const std::string data = (folder / "data").string();
    engine::testing::ScopedEnvironment environment;
    // The device's language is read from the locale on the first start and kept.
    environment.Set("LC_ALL", c.locale);
    const testing::GameRun first =
        testing::RunGameBinary({"--headless", "--frames", "30", "--data-dir", data});
    // fontconfig names each configuration file it reads.
    environment.Set("FC_DEBUG", "1024");
    const testing::GameRun later =
        testing::RunGameBinary({"--headless", "--frames", "1", "--data-dir", data});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(later.exitCode, 0) << later.output;
    EXPECT_EQ(later.output.find("Loading config file") != std::string::npos, c.asksFontconfig)
        << later.output;
  }
}

}  // namespace
}  // namespace tapline
