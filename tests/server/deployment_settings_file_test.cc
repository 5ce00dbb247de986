/*
 * Reads back the settings file that the running server wrote and holds its addresses, tokens and
 * certificate path against what the fixture reports. The second test uses that certificate for
 * real HTTPS requests, first to host names it covers, then to one it does not, and last without
 * it. The third sends secrets through the server and searches its log for them. The suite is the
 * shared fixture under another name, so server_, Run, PostJson and Net all come from there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "game/core/deployment_settings.h"
#include "tapline_test_paths.h"
#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::RequestOutcome;
using engine::WebRequest;

using DeploymentSettingsFileTest = ReferenceServerTest;

TEST_F(DeploymentSettingsFileTest, TheWrittenSettingsPointTheGameAtThisServer) {
  // The game still reads its own members from the file.
  const engine::Result<DeploymentSettings> game = DeploymentSettings::Load(server_->SettingsFile());
  // Stops the test here if the file did not load, because the next line dereferences the result.
  ASSERT_TRUE(game) << game.ErrorMessage();
  EXPECT_EQ(game->listKeys, DeploymentSettings::Load(TAPLINE_SHIPPED_SETTINGS)->listKeys);

  struct stat info {};
  ASSERT_EQ(::stat(server_->SettingsFile().c_str(), &info), 0);
  // The mask 0777 drops the file-type bits of st_mode and leaves the permissions. 0600 lets the
  // owner read and write, and gives group and others nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600) << "the file holds secrets";

  const nlohmann::json settings = server_->Settings();
  const std::string origin = server_->BaseUrl();
  EXPECT_EQ(origin, "https://localhost:" + std::to_string(server_->Port()));
  // regex_match must cover the whole text, so a token with anything before or after the UUID
  // fails, as does one with capital letters.
  const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
  for (const char* service : {"supporter", "clientData", "adsBanners", "leaderboard", "songLeaderboard"}) {
    EXPECT_EQ(settings["SERVICES"][service]["url"], origin + "/" + service) << service;
    EXPECT_TRUE(std::regex_match(server_->Token(service), uuid)) << service;
  }
  // The five services share three tokens: clientData, adsBanners and leaderboard have one in
  // common, while supporter and songLeaderboard each have their own. The three inequalities
  // compare every pair of those three.
  EXPECT_EQ(server_->Token("adsBanners"), server_->Token("clientData"));
  EXPECT_EQ(server_->Token("leaderboard"), server_->Token("clientData"));
  EXPECT_NE(server_->Token("supporter"), server_->Token("clientData"));
  EXPECT_NE(server_->Token("songLeaderboard"), server_->Token("clientData"));
  EXPECT_NE(server_->Token("songLeaderboard"), server_->Token("supporter"));
  EXPECT_EQ(settings["REMOTE_CONFIG_URL"], origin + "/remote-config");
  EXPECT_EQ(settings["FILES_URL"], origin + "/files");
  EXPECT_EQ(settings["PING_URL"], origin + "/ping");
  EXPECT_EQ(settings["COUNTRY_URL"], origin + "/country");
  EXPECT_TRUE(
      std::regex_match(server_->Callback()["apiKey"].get<std::string>(), std::regex("[A-Za-z0-9]{12}")));
  EXPECT_TRUE(
      std::regex_match(server_->Callback()["secret"].get<std::string>(), std::regex("[A-Za-z0-9]{32}")));
  EXPECT_FALSE(server_->Callback()["credential"].get<std::string>().empty());
  // The path is written in absolute form, so it names the same file whatever folder the reader of
  // the settings runs in.
  EXPECT_EQ(settings["CA_CERTIFICATE"], std::filesystem::absolute(server_->CertificateFile()).string());
}

TEST_F(DeploymentSettingsFileTest, OnlyTheServersCertificateIsTrustedForItsHosts) {
  const std::string apiKey = server_->Callback()["apiKey"];
  // The API key is part of two of the host names, so these names differ from one set of secrets to
  // the next and the certificate has to be made for them.
  for (const std::string& host :
       {std::string("localhost"), apiKey + ".LIVE.localhost", apiKey + ".PREVIEW.localhost"}) {
    WebRequest trusted = WebRequest::Get(server_->UrlAt(host, "/ping"));
    ASSERT_TRUE(Run(trusted));
    EXPECT_EQ(trusted.Outcome(), RequestOutcome::Success) << host << ": " << trusted.ErrorText();
  }
  // Two labels, "a" and "b", stand before LIVE here, where the names above have just the key.
  WebRequest otherName = WebRequest::Get(server_->UrlAt("a.b.LIVE.localhost", "/ping"));
  ASSERT_TRUE(Run(otherName));
  EXPECT_EQ(otherName.Outcome(), RequestOutcome::ConnectionError) << "a wildcard covers one label only";

  // This changes the client for the requests that follow, so it has to come after those that need
  // the certificate.
  Net().SetCertificateAuthorityFile({});
  WebRequest untrusted = WebRequest::Get(server_->Url("/ping"));
  // Run still returns true for a failed connection. The failure is found in the request's outcome.
  ASSERT_TRUE(Run(untrusted));
  EXPECT_EQ(untrusted.Outcome(), RequestOutcome::ConnectionError) << "the system's roots do not know it";
}

TEST_F(DeploymentSettingsFileTest, NoSecretReachesTheServersLog) {
  const std::string key = server_->Callback()["apiKey"], credential = server_->Callback()["credential"],
                    secret = server_->Callback()["secret"];
  // The callback carries key, credential and secret in its path, the part of a request that a log
  // is most likely to repeat. It must succeed, so that the log is searched after a request the
  // server really handled.
  WebRequest callback = WebRequest::Post(server_->Url("/callback/" + key + "/" + credential + "/" + secret),
                                         R"({"get_banner_ads": true})", "application/json");
  ASSERT_TRUE(Run(callback));
  EXPECT_EQ(callback.Outcome(), RequestOutcome::Success) << callback.ErrorText();
  // Sends a service token as well. Its answer is not checked, as the request is here for what it
  // may leave in the log.
  PostJson("/supporter/subscribe", R"({"deviceId": "dev"})", server_->Token("supporter"));
  const std::vector<std::string> lines = server_->LoggedLines();
  // With no lines at all the search below would pass without having looked at anything.
  ASSERT_FALSE(lines.empty());
  const nlohmann::json settings = server_->Settings();
  std::vector<std::string> secrets = {key, credential, secret};
  // Adds the token of each service in the settings. Tokens shared by several services appear more
  // than once, which merely repeats a search.
  for (const auto& [name, service] : settings["SERVICES"].items()) secrets.push_back(service["token"]);
  for (const std::string& line : lines) {
    for (const std::string& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace tapline::testing
