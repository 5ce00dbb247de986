/*
 * Checks how the data folder is chosen and when it is made. DefaultPath works it out from the
 * environment, TAPLINE_DATA_DIR first, then XDG_DATA_HOME, then HOME; SetRoot overrides that, and
 * Path gives the folder in force and creates it. The environment and the root belong to the whole
 * process, so the fixture saves the variables before a test and restores them after it.
 */
#include "engine/io/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

// Points every variable the folder depends on at a temp folder, and puts them back afterwards, so no
// test reaches the real home folder.
class DataFolderTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"TAPLINE_DATA_DIR", "XDG_DATA_HOME", "HOME"};

  void SetUp() override {
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      // A variable that was not set stays nullopt, so TearDown unsets it again rather than leaving
      // it as an empty string.
      if (const char* value = ::getenv(kVariables[i])) saved_[i] = value;
    }
    Set("HOME", (temp_ / "home").c_str());
    Set("XDG_DATA_HOME", nullptr);
    Set("TAPLINE_DATA_DIR", nullptr);
    DataFolder::SetRoot({});
  }
  void TearDown() override {
    for (size_t i = 0; i < std::size(kVariables); ++i)
      Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    DataFolder::SetRoot({});
  }
  static void Set(const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }

  TempFolder temp_;
  std::optional<std::string> saved_[std::size(kVariables)];
};

TEST_F(DataFolderTest, EnvironmentPicksTheFolderInOrder) {
  EXPECT_EQ(DataFolder::DefaultPath(), temp_ / "home/.local/share/tapline");
  Set("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(DataFolder::DefaultPath(), temp_ / "home/.local/share/tapline")
      << "relative XDG paths are ignored";
  // An empty value counts as unset, so the choice falls through to HOME.
  Set("XDG_DATA_HOME", "");
  EXPECT_EQ(DataFolder::DefaultPath(), temp_ / "home/.local/share/tapline");
  Set("XDG_DATA_HOME", (temp_ / "xdg").c_str());
  EXPECT_EQ(DataFolder::DefaultPath(), temp_ / "xdg/tapline");
  // XDG_DATA_HOME is still set here, which shows the explicit folder wins. It is used as given,
  // with no "tapline" added.
  Set("TAPLINE_DATA_DIR", (temp_ / "explicit").c_str());
  EXPECT_EQ(DataFolder::DefaultPath(), temp_ / "explicit");
}

TEST_F(DataFolderTest, PathCreatesTheFolderOnFirstUse) {
  Set("TAPLINE_DATA_DIR", (temp_ / "env" / "nested").c_str());
  EXPECT_FALSE(std::filesystem::exists(temp_ / "env"));
  EXPECT_EQ(DataFolder::Path(), temp_ / "env" / "nested");
  EXPECT_TRUE(std::filesystem::is_directory(temp_ / "env" / "nested"));
}

TEST_F(DataFolderTest, SetRootOverridesTheEnvironmentUntilCleared) {
  Set("TAPLINE_DATA_DIR", (temp_ / "env").c_str());
  DataFolder::SetRoot(temp_ / "option");
  EXPECT_EQ(DataFolder::Path(), temp_ / "option");
  EXPECT_TRUE(std::filesystem::is_directory(temp_ / "option"));
  // An empty path clears the override, and the environment decides again.
  DataFolder::SetRoot({});
  EXPECT_EQ(DataFolder::Path(), temp_ / "env");
}

}  // namespace
}  // namespace engine
