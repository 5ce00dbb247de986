/*
 * Checks how deployment settings get from JSON into a DeploymentSettings value along three routes:
 * Parse on literal text, Load on files the tests write, and Shipped, whose lists are also compared
 * with those in GameConfig. Parse and Load return a result that may hold an error, so the tests
 * assert Ok() before they read the value through the arrow. The faulty inputs share one
 * parameterised test, which looks for a part of the error message and for a marker value that must
 * not be echoed. The tests that write to disk use a fixture with a directory of its own.
 */
#include "game/core/deployment_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "game/core/game_config.h"

namespace tapline {
namespace {

TEST(CoreDeploymentSettings, ShippedFileGivesOneKeyAndNoSecretToGameConfig) {
  const DeploymentSettings& shipped = DeploymentSettings::Shipped();
  ASSERT_EQ(shipped.listKeys.size(), 1u);
  // The shipped file is in the repository and readable by all: a secret there is in the clear.
  auto text = engine::Files::ReadAllText(DeploymentSettings::DefaultPath());
  ASSERT_TRUE(text.Ok()) << text.ErrorMessage();
  // The search runs over the raw text and not the parsed value, so the member's mere name fails
  // the test, even with an empty array behind it.
  EXPECT_EQ(text->find("LIST_SECRETS"), std::string::npos) << "the shipped settings hold a secret";
  EXPECT_TRUE(shipped.listSecrets.empty());
  // Comparing inside EXPECT_TRUE means a failure prints the expression and "false"; EXPECT_EQ
  // would print the contents of both lists into the test log.
  EXPECT_TRUE(GameConfig::LIST_KEYS == shipped.listKeys);
  EXPECT_TRUE(GameConfig::LIST_SECRETS == shipped.listSecrets);
}

TEST(CoreDeploymentSettings, ParsesTheListsWithSecretsAndLinkHostsOptional) {
  auto settings = DeploymentSettings::Parse(R"({"LIST_KEYS": ["a", "b"]})");
  ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
  EXPECT_EQ(settings->listKeys, (std::vector<std::string>{"a", "b"}));
  // A member left out must come back as an empty list, not as a parse error.
  EXPECT_TRUE(settings->listSecrets.empty());
  EXPECT_TRUE(settings->linkHosts.empty());

  // An array that is present but empty is accepted too; only the link host has content here.
  settings =
      DeploymentSettings::Parse(R"({"LIST_KEYS": [], "LIST_SECRETS": [], "LINK_HOSTS": ["help.example"]})");
  ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
  EXPECT_EQ(settings->linkHosts, std::vector<std::string>{"help.example"});
}

TEST(CoreDeploymentSettings, ReadsTheServerMembers) {
  // Gives the server members together in one object, so that a value stored in the wrong field
  // shows up as a mismatch. The addresses differ in their last part for the same reason.
  auto settings = DeploymentSettings::Parse(R"({
    "LIST_KEYS": [], "LIST_SECRETS": [],
    "SERVICES": {"supporter": {"url": "https://localhost:8443/supporter", "token": "t-1"},
                 "adsBanners": {"url": "https://localhost:8443/adsBanners", "token": "t-2"}},
    "REMOTE_CONFIG_URL": "https://localhost:8443/remote-config",
    "FILES_URL": "https://localhost:8443/files",
    "CALLBACK": {"url": "https://{api_key}.LIVE.localhost:8443", "apiKey": "k", "credential": "c",
                 "secret": "s"},
    "PING_URL": "https://localhost:8443/ping",
    "COUNTRY_URL": "https://localhost:8443/country",
    "REMOTE_CONFIG_ENVIRONMENT": "env-7",
    "CA_CERTIFICATE": "/srv/cert.pem"})");
  ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
  // Service returns a pointer, so this must stop the test on null before the next lines
  // dereference it.
  ASSERT_NE(settings->Service("supporter"), nullptr);
  EXPECT_EQ(settings->Service("supporter")->url, "https://localhost:8443/supporter");
  EXPECT_EQ(settings->Service("supporter")->token, "t-1");
  EXPECT_EQ(settings->Service("adsBanners")->token, "t-2");
  // A name that SERVICES does not hold gives null instead of an empty entry; callers have to test
  // the pointer.
  EXPECT_EQ(settings->Service("leaderboard"), nullptr);
  EXPECT_EQ(settings->remoteConfigUrl, "https://localhost:8443/remote-config");
  EXPECT_EQ(settings->filesUrl, "https://localhost:8443/files");
  EXPECT_EQ(settings->pingUrl, "https://localhost:8443/ping");
  EXPECT_EQ(settings->countryUrl, "https://localhost:8443/country");
  EXPECT_EQ(settings->remoteConfigEnvironment, "env-7");
  // The callback is an optional, and reading through an empty one is undefined behaviour, hence an
  // assertion and not an expectation.
  ASSERT_TRUE(settings->callback.has_value());
  // The {api_key} placeholder must survive parsing as literal text, although apiKey is given right
  // beside it.
  EXPECT_EQ(settings->callback->url, "https://{api_key}.LIVE.localhost:8443");
  EXPECT_EQ(settings->callback->apiKey, "k");
  EXPECT_EQ(settings->callback->credential, "c");
  EXPECT_EQ(settings->callback->secret, "s");
  EXPECT_EQ(settings->caCertificate, std::filesystem::path("/srv/cert.pem"));
}

TEST(CoreDeploymentSettings, ShippedFileNamesNoServer) {
  const DeploymentSettings& shipped = DeploymentSettings::Shipped();
  EXPECT_TRUE(shipped.services.empty());
  EXPECT_TRUE(shipped.remoteConfigUrl.empty());
  EXPECT_TRUE(shipped.filesUrl.empty());
  EXPECT_TRUE(shipped.pingUrl.empty());
  EXPECT_TRUE(shipped.countryUrl.empty());
  // The absence of a callback shows as an empty optional, whereas an absent address shows as an
  // empty string.
  EXPECT_FALSE(shipped.callback.has_value());
  EXPECT_TRUE(shipped.caCertificate.empty());
  // Not a server: the remote configuration's environment, a UUID, ships with the build.
  EXPECT_EQ(shipped.remoteConfigEnvironment.size(), 36u);
}

// One faulty input with the part of the error message it must produce. The message is searched
// for, not compared whole, so wording around it may change.
struct BadCase {
  const char* json;
  const char* message;
};

class CoreDeploymentSettingsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(CoreDeploymentSettingsBad, NamesTheFaultButNeverAValue) {
  auto settings = DeploymentSettings::Parse(GetParam().json);
  ASSERT_FALSE(settings.Ok());
  EXPECT_NE(settings.ErrorMessage().find(GetParam().message), std::string::npos) << settings.ErrorMessage();
  // "hunter2" stands in the inputs wherever a private value could be quoted back. An input without
  // it, such as the one with a missing token, meets this check in any case.
  EXPECT_EQ(settings.ErrorMessage().find("hunter2"), std::string::npos) << settings.ErrorMessage();
}

// The first input breaks off inside an array and the second is valid JSON with an array on top;
// both count as "not a JSON object". Faults in nested members are reported with their dotted path,
// for example SERVICES.supporter.url. A missing member and one of the wrong type get different
// messages: no token gives "is missing", the number 7 gives "must be a text". One wrong element
// spoils a whole list, as the 3 in LIST_SECRETS does.
INSTANTIATE_TEST_SUITE_P(
    Faults, CoreDeploymentSettingsBad,
    ::testing::Values(
        BadCase{R"({"LIST_KEYS": ["k"], "LIST_SECRETS": ["hunter2")", "not a JSON object"},
        BadCase{R"(["hunter2"])", "not a JSON object"},
        BadCase{R"({"LIST_KEYS": "hunter2", "LIST_SECRETS": []})", "LIST_KEYS must be an array"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": ["hunter2", 3]})", "LIST_SECRETS must be an array"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [], "LINK_HOSTS": 1})", "LINK_HOSTS must be an array"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [], "SERVICES": ["hunter2"]})",
                "SERVICES must be an object"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [],
                    "SERVICES": {"supporter": {"url": "http://localhost/s", "token": "hunter2"}}})",
                "SERVICES.supporter.url must be an https address"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [],
                    "SERVICES": {"supporter": {"url": "https://localhost/s"}}})",
                "SERVICES.supporter.token is missing"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [],
                    "SERVICES": {"supporter": {"url": "https://localhost/s", "token": 7}}})",
                "SERVICES.supporter.token must be a text"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [], "PING_URL": "ftp://hunter2/ping"})",
                "PING_URL must be an https address"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [], "COUNTRY_URL": "hunter2"})",
                "COUNTRY_URL must be an https address"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [],
                    "CALLBACK": {"url": "http://{api_key}.LIVE.localhost", "apiKey": "hunter2",
                                 "credential": "c", "secret": "s"}})",
                "CALLBACK.url must be an https address"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [],
                    "CALLBACK": {"url": "https://{api_key}.LIVE.localhost", "apiKey": "hunter2",
                                 "credential": "c"}})",
                "CALLBACK.secret is missing"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [], "REMOTE_CONFIG_ENVIRONMENT": ["hunter2"]})",
                "REMOTE_CONFIG_ENVIRONMENT must be a text"},
        BadCase{R"({"LIST_KEYS": [], "LIST_SECRETS": [], "CA_CERTIFICATE": "hunter2.pem"})",
                "CA_CERTIFICATE must be an absolute path"}));

class CoreDeploymentSettingsFile : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files. Tests within one process share the name, which works because they run one after another
  // and TearDown empties it.
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("tapline-deploy-" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
};

TEST_F(CoreDeploymentSettingsFile, LoadsAFileAndRefusesMissingAndOversizedOnes) {
  const auto good = dir_ / "settings.json";
  ASSERT_TRUE(engine::Files::WriteAllText(good, R"({"LIST_KEYS": ["k"]})", good.parent_path()).Ok());
  auto loaded = DeploymentSettings::Load(good);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_EQ(loaded->listKeys, std::vector<std::string>{"k"});

  // This file was never written; the failure has to arrive as a result that is not Ok.
  EXPECT_FALSE(DeploymentSettings::Load(dir_ / "missing.json").Ok());

  const auto big = dir_ / "big.json";
  std::string padded = R"({"LIST_KEYS": ["k"], "LIST_SECRETS": ["s"], "pad": ")";
  // The padding alone is as long as the limit, so the text around it pushes the file over,
  // whatever the limit's value. The closing quote and brace keep the JSON well formed, which
  // leaves its size and not its syntax as the fault.
  padded.append(DeploymentSettings::kMaxFileBytes, 'x').append("\"}");
  ASSERT_TRUE(engine::Files::WriteAllText(big, padded, big.parent_path()).Ok());
  auto refused = DeploymentSettings::Load(big);
  ASSERT_FALSE(refused.Ok());
  // The file also holds LIST_SECRETS, which Load can refuse on other grounds, so the message is
  // needed to show that size was the reason.
  EXPECT_NE(refused.ErrorMessage().find("larger than"), std::string::npos);
}

TEST_F(CoreDeploymentSettingsFile, ReadsListSecretsOnlyFromAFileOthersCannotRead) {
  const auto file = dir_ / "own.json";
  ASSERT_TRUE(
      engine::Files::WriteAllText(file, R"({"LIST_KEYS": ["k"], "LIST_SECRETS": ["hunter2"]})", dir_).Ok());
  // Each bit must be enough by itself. Without an option, permissions() replaces the whole mode,
  // so the file has mode 0604 in the first round and 0640 in the second, never both bits at once.
  for (auto readable : {std::filesystem::perms::others_read, std::filesystem::perms::group_read}) {
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | readable);
    auto refused = DeploymentSettings::Load(file);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.ErrorMessage().find("LIST_SECRETS may only be kept in a file"), std::string::npos);
    EXPECT_EQ(refused.ErrorMessage().find("hunter2"), std::string::npos);
  }
  // With mode 0600 the same unchanged file must load, which shows that the permissions alone
  // caused the refusals above.
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  auto loaded = DeploymentSettings::Load(file);
  ASSERT_TRUE(loaded.Ok()) << loaded.ErrorMessage();
  EXPECT_TRUE(loaded->listSecrets == std::vector<std::string>{"hunter2"});

  // A file without secrets may be public, as the shipped one is.
  const auto open = dir_ / "public.json";
  ASSERT_TRUE(engine::Files::WriteAllText(open, R"({"LIST_KEYS": ["k"]})", dir_).Ok());
  // The add option keeps the bits the file already has; replacing them would take the owner's own
  // read access away.
  std::filesystem::permissions(open, std::filesystem::perms::others_read, std::filesystem::perm_options::add);
  EXPECT_TRUE(DeploymentSettings::Load(open).Ok());
}

}  // namespace
}  // namespace tapline
