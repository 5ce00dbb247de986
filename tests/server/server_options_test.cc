#include "server/server_options.h"

#include <gtest/gtest.h>

namespace tapline::server {
namespace {

TEST(ServerOptionsTest, ReadsTheCommandLineAndNamesWhatIsWrong) {
  const ParsedOptions full = ParseServerOptions(
      {"--data", "d", "--port", "8443", "--seed", "s", "--exit-with-parent", "--base-settings", "b.json",
       "--settings", "out.json", "--postgres", "host=/run/db dbname=boards"});
  ASSERT_TRUE(full.options) << full.error;
  EXPECT_EQ(full.options->port, 8443);
  EXPECT_EQ(full.options->DatabaseFile(), std::filesystem::path("d") / "server.db");
  EXPECT_EQ(full.options->seedFolder, std::filesystem::path("s"));
  EXPECT_EQ(full.options->baseSettings, std::filesystem::path("b.json"));
  EXPECT_EQ(full.options->SettingsFile(), std::filesystem::path("out.json"));
  EXPECT_TRUE(full.options->exitWithParent);
  EXPECT_EQ(full.options->postgres, "host=/run/db dbname=boards");

  const ParsedOptions least = ParseServerOptions({"--data", "d"});
  ASSERT_TRUE(least.options);
  EXPECT_EQ(least.options->port, 0) << "a free port";
  EXPECT_EQ(least.options->SettingsFile(), std::filesystem::path("d") / "settings.json");
  EXPECT_FALSE(least.options->seedFolder);
  EXPECT_FALSE(least.options->postgres) << "the boards in the data folder's file";

  const struct {
    std::vector<std::string> arguments;
    const char* error;
  } bad[] = {
      {{}, "--data is required"},
      {{"--port", "1"}, "--data is required"},
      {{"--data"}, "--data needs a value"},
      {{"--data", "d", "--port", "65536"}, "--port takes a number from 0 to 65535"},
      {{"--data", "d", "--port", "-1"}, "--port takes a number from 0 to 65535"},
      {{"--data", "d", "--port", "80x"}, "--port takes a number from 0 to 65535"},
      {{"--data", "d", "--verbose", "1"}, "unknown option --verbose"},
      {{"--data", "d", "--postgres", ""}, "--postgres takes a connection text"},
  };
  for (const auto& b : bad) {
    const ParsedOptions parsed = ParseServerOptions(b.arguments);
    EXPECT_FALSE(parsed.options) << b.error;
    EXPECT_EQ(parsed.error, b.error);
  }
}

}  // namespace
}  // namespace tapline::server
