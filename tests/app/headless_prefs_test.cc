// The game binary, run headless against a prepared data folder, keeps the player's preferences through a
// start where the preference file cannot be opened.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <optional>
#include <string>

#include "engine/io/files.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/game_binary.h"

namespace tapline {
namespace {

using namespace std::string_literals;

using testing::GameRun;

// Runs the game for a few headless frames in `folder`, allowed at most `maxFiles` open descriptors when
// given.
GameRun RunGame(const std::filesystem::path& folder, std::optional<rlim_t> maxFiles = std::nullopt) {
  return testing::RunGameBinary({"--headless", "--frames", "20", "--data-dir", folder.string()}, maxFiles);
}

TEST(HeadlessPrefs, PreferencesSurviveAStartWithoutFileDescriptors) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP()
      << "the sanitizer runtimes need descriptors of their own, so a game limited to five cannot run";
#endif
  engine::testing::TempFolder folder;
  {
    auto store = engine::SqlitePreferenceStore::Open(folder.Path());
    ASSERT_TRUE(store.Value()->Commit({false, {{"player", "Mira"s}, {"volume", 7}}}).Ok());
  }
  const std::filesystem::path file = folder / engine::SqlitePreferenceStore::kFileName;
  const auto before = engine::Files::ReadAllBytes(file).Value();

  // Five descriptors: the standard three and the database file; the log file is one too many.
  const GameRun starved = RunGame(folder.Path(), 5);
  EXPECT_EQ(starved.exitCode, 0) << starved.output;
  EXPECT_NE(starved.output.find("the file is kept as it is"), std::string::npos) << starved.output;
  EXPECT_TRUE(engine::Files::ReadAllBytes(file).Value() == before) << "the file is kept as it was";
  EXPECT_FALSE(engine::Files::Exists(folder / "prefs.sqlite.corrupt-1"));

  const GameRun normal = RunGame(folder.Path());
  EXPECT_EQ(normal.exitCode, 0) << normal.output;
  auto store = engine::SqlitePreferenceStore::Open(folder.Path());
  const engine::PreferenceEntries entries = store.Value()->LoadAll().Value();
  EXPECT_EQ(entries.count("player") ? std::get<std::string>(entries.at("player")) : "", "Mira");
  EXPECT_EQ(entries.count("volume") ? std::get<int32_t>(entries.at("volume")) : 0, 7);
}

}  // namespace
}  // namespace tapline
