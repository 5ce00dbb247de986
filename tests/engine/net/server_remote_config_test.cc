/*
 * Runs ServerRemoteConfig against a real HTTPS server in the test process and checks where its
 * values come from: the server's answer, the cache file or nowhere. Source() makes a fresh object
 * for each simulated run of the game, while all of them share one cache file, so what one run
 * stores is what the next falls back to. A test picks the answer through status_ and body_, and
 * Fetch() then steps the World until an origin is reported.
 */
#include "engine/net/server_remote_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/net/net_fixture.h"

namespace engine {
namespace {

// The game server's configuration route over HTTPS with a certificate of its own, as a deployment runs it.
class ServerRemoteConfigTest : public testing::NetTest {
 protected:
  ServerRemoteConfigTest()
      : certificate_(testing::TestCertificate::Generate(folder_.Path())),
        tls_(std::make_unique<testing::HttpTestServer>(certificate_)) {
    // The handler reads status_ and body_ when a request comes in, so a test can change the answer
    // between fetches without a new route.
    tls_->Get("/remote-config", [this](const httplib::Request&, httplib::Response& response) {
      response.status = status_;
      response.set_content(body_, "application/json");
    });
  }

  // The World's network trusts the server's certificate, or only the system's roots.
  std::unique_ptr<ServerRemoteConfig> Source(std::string url, bool trusted = true) {
    // This setting belongs to the World's network, not to the source, so each call replaces what
    // the call before it chose.
    Net().SetCertificateAuthorityFile(trusted ? certificate_.CertificateFile() : std::filesystem::path());
    auto source = std::make_unique<ServerRemoteConfig>(std::move(url));
    source->SetCachePath(folder_.Path() / "cache.json");
    return source;
  }
  // Fetches and steps until the answer is delivered; its origin.
  std::optional<ConfigOrigin> Fetch(RemoteConfigService& source) {
    std::optional<ConfigOrigin> origin;
    // The handler writes to a local variable, so it has to be removed before this method returns.
    // It is added ahead of the fetch so that an answer given inside FetchConfigs is caught too.
    const int id = source.fetchCompleted.Add([&](ConfigOrigin o) { origin = o; });
    source.FetchConfigs({}, {});
    EXPECT_TRUE(testing::StepUntil(*world_, [&] { return origin.has_value(); }));
    source.fetchCompleted.Remove(id);
    return origin;
  }
  std::string Url() const { return tls_->Url("/remote-config", "localhost"); }

  // Members are built in this order, and each needs the one before: the certificate is written
  // into the folder, and the server takes the certificate.
  testing::TempFolder folder_;
  testing::TestCertificate certificate_;
  std::unique_ptr<testing::HttpTestServer> tls_;
  int status_ = 200;
  std::string body_ = R"({"MAXHEL": "45", "LCOINBRBA": "1.5,2", "MULTI_CONFIG": "{\"OBOXT\": 2}"})";
};

TEST_F(ServerRemoteConfigTest, TheServedObjectGoesInForceAndIsCachedForLaterRuns) {
  ASSERT_TRUE(certificate_.Valid());
  ASSERT_TRUE(tls_->Start());
  auto source = Source(Url());
  EXPECT_FALSE(source->IsReady());
  EXPECT_EQ(Fetch(*source), ConfigOrigin::Remote);
  EXPECT_TRUE(source->IsReady());
  EXPECT_EQ(source->GetString("MAXHEL"), "45");
  EXPECT_EQ(source->GetString("MULTI_CONFIG"), R"({"OBOXT": 2})");
  EXPECT_EQ(tls_->SeenAt("/remote-config").size(), 1u);

  // With the server stopped and a new object asking, these values can only come from the cache
  // file.
  tls_->Stop();
  auto nextRun = Source(Url());
  EXPECT_EQ(Fetch(*nextRun), ConfigOrigin::Cached) << "server gone: the last answer stands in";
  EXPECT_TRUE(nextRun->IsReady());
  EXPECT_EQ(nextRun->GetString("LCOINBRBA"), "1.5,2");
}

TEST_F(ServerRemoteConfigTest, EveryFailureIsLoggedAndFallsBackToTheCacheUntouched) {
  ASSERT_TRUE(certificate_.Valid());
  ASSERT_TRUE(tls_->Start());
  ASSERT_EQ(Fetch(*Source(Url())), ConfigOrigin::Remote);  // the cache of an earlier run

  struct Case {
    const char* what;
    int status;
    std::string body;
    bool trusted;
    std::string url;
    const char* logged;
  };
  // The "too large" body is nine characters over kMaxConfigBytes: seven before the filler and two
  // after it.
  const std::vector<Case> cases = {
      {"error status", 500, "{}", true, Url(), "status 500"},
      {"not found", 404, "{}", true, Url(), "status 404"},
      {"no JSON", 200, "<html>down</html>", true, Url(), "no JSON"},
      {"no object", 200, R"(["MAXHEL", "1"])", true, Url(), "not a JSON object"},
      {"cut short", 200, R"({"MAXHEL": "4)", true, Url(), "no JSON"},
      {"too large", 200, "{\"a\": \"" + std::string(RemoteConfigService::kMaxConfigBytes, 'x') + "\"}", true,
       Url(), "did not answer"},
      {"untrusted certificate", 200, "{}", false, Url(), "did not answer"},
      {"no address", 200, "{}", true, "", "no game server is configured"},
  };
  for (const Case& c : cases) {
    status_ = c.status;
    body_ = c.body;
    // A new capture for each case keeps an earlier case's warning from satisfying a later one.
    LogCapture log;
    auto source = Source(c.url, c.trusted);
    EXPECT_EQ(Fetch(*source), ConfigOrigin::Cached) << c.what;
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::kWarning)) << c.what;
    // Several cases serve "{}", so a failure that wrote to the cache would lose this value for the
    // cases after it.
    EXPECT_EQ(source->GetString("MAXHEL"), "45") << c.what;
  }
}

TEST_F(ServerRemoteConfigTest, WithoutAnyCacheAFailedFetchIsStillReadyWithNoValues) {
  auto source = Source("https://localhost:1/remote-config");
  EXPECT_EQ(Fetch(*source), ConfigOrigin::Default);
  EXPECT_TRUE(source->IsReady()) << "nothing waits for a server that cannot answer";
  EXPECT_TRUE(source->Keys().empty());
}

}  // namespace
}  // namespace engine
