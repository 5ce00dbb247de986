/*
 * Checks a remote config service that reads its values from a local file. A fetch ends in one of
 * three origins: the values it was given, the cache of an earlier fetch, or no values at all, in
 * which case each getter returns the default passed to it. Every test fetches through one helper,
 * which steps a frame to receive the answer, and then reads values through the typed getters.
 */
#include "engine/services/remote_config.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/files.h"
#include "tapline_test_paths.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(TAPLINE_TEST_DATA_DIR) / "services/remote_config.json";

class ServicesRemoteConfigTest : public testing::ServicesTest {
 protected:
  // Fetches and steps to the answer; the origin it reported.
  std::optional<ConfigOrigin> Fetch(RemoteConfigService& config) {
    std::optional<ConfigOrigin> origin;
    // The handler writes to a local variable, so it has to be removed again before this method
    // returns. An empty result means that no answer came within one frame.
    const int id = config.fetchCompleted.Add([&](ConfigOrigin o) { origin = o; });
    config.FetchConfigs({{"playerLevel", 3}}, {{"version", "0.1.0"}});
    EXPECT_FALSE(origin) << "the answer comes at a later frame";
    Step();
    config.fetchCompleted.Remove(id);
    return origin;
  }
};

TEST_F(ServicesRemoteConfigTest, ValuesFromTheFileReadThroughTypedGetters) {
  LocalRemoteConfig config;
  config.SetFilePath(kFixture);
  config.SetEnvironmentId("production");
  EXPECT_EQ(config.Origin(), ConfigOrigin::Default);
  EXPECT_EQ(Fetch(config), ConfigOrigin::Remote);
  EXPECT_EQ(config.EnvironmentId(), "production");

  // The default of 60 differs from the value in the file, so a getter that fell back would be
  // noticed.
  EXPECT_EQ(config.GetInt("ad_interval_seconds", 60), 90);
  EXPECT_EQ(config.GetInt("whole_float"), 3) << "an integral float reads as an integer";
  EXPECT_EQ(config.GetInt("speed", -1), -1) << "a fraction does not";
  EXPECT_EQ(config.GetInt("big_number", -1), -1) << "out of int range";
  // 9,000,000,000 is above 2,147,483,647, the largest 32-bit int, so only the long getter can
  // return it; GetInt gives its default instead of a cut-off number.
  EXPECT_EQ(config.GetLong("big_number"), 9000000000);
  EXPECT_FLOAT_EQ(config.GetFloat("speed"), 1.25f);
  EXPECT_FLOAT_EQ(config.GetFloat("ad_interval_seconds"), 90.0f);
  EXPECT_TRUE(config.GetBool("events_enabled"));
  EXPECT_TRUE(config.GetBool("motd", true)) << "a string is no bool";
  EXPECT_EQ(config.GetString("motd"), "Welcome back");
  // Numbers are not turned into text, so asking for the wrong type gives the default.
  EXPECT_EQ(config.GetString("speed", "none"), "none");
  // Compared as parsed JSON, so key order and spacing in the returned text do not matter.
  EXPECT_EQ(nlohmann::json::parse(config.GetJson("shop")),
            (nlohmann::json{{"sale", true}, {"items", {"skin-a", "skin-b"}}}));
  EXPECT_EQ(config.GetJson("shop_text"), "{\"sale\":false}") << "JSON kept in a string reads as that JSON";
  EXPECT_EQ(config.GetJson("missing", "[]"), "[]");
  EXPECT_EQ(config.GetInt("missing", 7), 7);
  EXPECT_TRUE(config.HasKey("motd"));
  EXPECT_EQ(config.Keys().size(), 8u);
}

TEST_F(ServicesRemoteConfigTest, AFailedFetchFallsBackToTheCacheOfAnEarlierRun) {
  {
    LocalRemoteConfig earlier;
    earlier.SetFilePath(kFixture);
    // This fetch also writes the cache that the second service falls back on. Both use the default
    // cache place, in the data folder of this test.
    ASSERT_EQ(Fetch(earlier), ConfigOrigin::Remote);
  }
  LocalRemoteConfig config;
  config.SetFilePath(data_ / "absent.json");
  LogCapture log;
  EXPECT_EQ(Fetch(config), ConfigOrigin::Cached);
  EXPECT_EQ(config.GetInt("ad_interval_seconds"), 90);
  EXPECT_TRUE(log.Contains("fetch failed", LogLevel::kWarning));
}

TEST_F(ServicesRemoteConfigTest, BadFilesKeepTheDefaults) {
  // The first two are no usable JSON object. The third holds a string as long as the whole size
  // limit, so the text around it pushes the file over.
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"malformed", "{\"a\": "},
      {"not an object", "[1, 2, 3]"},
      {"too large", "{\"a\": \"" + std::string(RemoteConfigService::kMaxConfigBytes, 'x') + "\"}"},
      // Small enough, but writing the cache or reading the value back would recurse 60,000 deep.
      {"nested too deep", "{\"a\": " + std::string(60'000, '[') + std::string(60'000, ']') + "}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = data_ / "config.json";
    ASSERT_TRUE(Files::WriteAllText(path, c.content, path.parent_path()));
    LocalRemoteConfig config;
    config.SetFilePath(path);
    // Points at a file that does not exist, so a refused config cannot be hidden by cached values
    // and the origin must be Default.
    config.SetCachePath(data_ / "no-cache.json");
    EXPECT_EQ(Fetch(config), ConfigOrigin::Default);
    EXPECT_TRUE(config.Keys().empty());
    // The key "a" stands in three of the files, so getting the default proves that nothing was
    // taken over from a refused file.
    EXPECT_EQ(config.GetInt("a", 5), 5);
    EXPECT_EQ(config.GetJson("a"), "{}");
  }
}

TEST_F(ServicesRemoteConfigTest, ACacheNestedTooDeepIsRefused) {
  const std::filesystem::path cache = data_ / "cache.json";
  // The cache needs its own depth check, since its text does not pass through the config file:
  // 60,000 levels against a limit of 128.
  ASSERT_TRUE(Files::WriteAllText(
      cache, "{\"a\": " + std::string(60'000, '[') + std::string(60'000, ']') + "}", data_));
  LocalRemoteConfig config;
  // The absent file makes the fetch fail, which is what leads the service to the cache.
  config.SetFilePath(data_ / "absent.json");
  config.SetCachePath(cache);
  LogCapture log;
  EXPECT_EQ(Fetch(config), ConfigOrigin::Default);
  EXPECT_EQ(config.GetJson("a"), "{}");
  EXPECT_TRUE(log.Contains("nested deeper than 128 levels", LogLevel::kWarning));
  EXPECT_TRUE(Files::Exists(cache)) << "a refused cache is left as it was";
}

TEST_F(ServicesRemoteConfigTest, FedValuesAreServedInsteadOfTheFile) {
  LocalRemoteConfig config;
  config.SetFilePath(kFixture);
  // Fed values win although a file path is set, and they replace the file's values as a whole:
  // "motd" is in the file but not found below.
  config.Feed({{"ad_interval_seconds", 30}});
  EXPECT_EQ(Fetch(config), ConfigOrigin::Remote);
  EXPECT_EQ(config.GetInt("ad_interval_seconds"), 30);
  EXPECT_FALSE(config.HasKey("motd"));
}

}  // namespace
}  // namespace engine
