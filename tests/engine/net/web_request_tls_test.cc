/*
 * Runs WebRequest against a live local HTTPS server and a plain HTTP one, to settle which
 * connections are accepted and where a secret header may travel. A test registers its routes,
 * starts the servers, takes URLs from them and runs each request. It then checks both ends: the
 * outcome the client reports and the requests the server recorded. The generated certificate is
 * not trusted until a test makes it the certificate authority.
 */
#include <gtest/gtest.h>

#include "engine/net/web_request.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/net/net_fixture.h"

namespace engine {
namespace {

// An HTTPS server on 127.0.0.1 whose certificate names "localhost" and is its own authority, next to the
// plain fixture server.
class WebRequestTlsTest : public testing::NetTest {
 protected:
  WebRequestTlsTest()
      : certificate_(testing::TestCertificate::Generate(folder_.Path())),
        tlsServer_(std::make_unique<testing::HttpTestServer>(certificate_)) {}

  void TrustTestCertificate() { Net().SetCertificateAuthorityFile(certificate_.CertificateFile()); }

  // Declaration order matters: the certificate is generated inside the folder, and the server is
  // built from the certificate. Destruction runs the other way, so the server goes first.
  testing::TempFolder folder_;
  testing::TestCertificate certificate_;
  std::unique_ptr<testing::HttpTestServer> tlsServer_;
};

void Hello(const httplib::Request&, httplib::Response& response) {
  response.set_content("hello", "text/plain");
}

TEST_F(WebRequestTlsTest, CertificatesAreVerifiedForPeerAndHost) {
  ASSERT_TRUE(certificate_.Valid());
  tlsServer_->Get("/hello", Hello);
  ASSERT_TRUE(tlsServer_->Start());

  // The host name matches the certificate here, so the unknown authority is the only reason to
  // fail.
  WebRequest untrusted = WebRequest::Get(tlsServer_->Url("/hello", "localhost"));
  ASSERT_TRUE(Run(untrusted));
  EXPECT_EQ(untrusted.Outcome(), RequestOutcome::ConnectionError);
  EXPECT_NE(untrusted.ErrorText().find("certificate"), std::string::npos) << untrusted.ErrorText();

  TrustTestCertificate();
  // The authority is now accepted and the address reaches the same server, which leaves the name
  // in the URL as the only mismatch.
  WebRequest wrongHost = WebRequest::Get(tlsServer_->Url("/hello", "127.0.0.1"));
  ASSERT_TRUE(Run(wrongHost));
  EXPECT_EQ(wrongHost.Outcome(), RequestOutcome::ConnectionError) << "the certificate names localhost only";
  EXPECT_TRUE(tlsServer_->Seen().empty()) << "no request passes a failed handshake";

  WebRequest trusted = WebRequest::Get(tlsServer_->Url("/hello", "localhost"));
  ASSERT_TRUE(Run(trusted));
  EXPECT_EQ(trusted.Outcome(), RequestOutcome::Success) << trusted.ErrorText();
  EXPECT_EQ(trusted.Text(), "hello");
}

TEST_F(WebRequestTlsTest, SecretHeaderGoesOnlyToAllowedHostsOverHttps) {
  ASSERT_TRUE(certificate_.Valid());
  TrustTestCertificate();
  tlsServer_->Get("/hello", Hello);
  server_.Get("/hello", Hello);
  ASSERT_TRUE(tlsServer_->Start());
  ASSERT_TRUE(server_.Start());

  // The header needs both an allowed host and HTTPS. Rows two and three fail on the host, since an
  // empty policy allows none; the last two name the right host but use plain HTTP.
  const struct {
    std::string url;
    HostPolicy policy;
    bool sent;
  } cases[] = {
      {tlsServer_->Url("/hello", "localhost"), HostPolicy{"localhost"}, true},
      {tlsServer_->Url("/hello", "localhost"), HostPolicy{"api.tapline.example"}, false},
      {tlsServer_->Url("/hello", "localhost"), HostPolicy{}, false},
      {server_.Url("/hello", "127.0.0.1"), HostPolicy{"127.0.0.1"}, false},
      {server_.Url("/hello", "localhost"), HostPolicy{"localhost"}, false},
  };
  for (const auto& c : cases) {
    WebRequest request = WebRequest::Get(c.url);
    ASSERT_TRUE(request.SetSecretHeader("cloudToken", "TOKEN-1", c.policy));
    ASSERT_TRUE(request.SetRequestHeader("X-Plain", "p"));
    ASSERT_TRUE(Run(request)) << c.url;
    // A withheld header does not fail the request. This check also ensures that the server has
    // recorded something before back() is called.
    ASSERT_EQ(request.Outcome(), RequestOutcome::Success) << c.url << ": " << request.ErrorText();
    const bool tls = c.url.starts_with("https");
    const testing::SeenRequest seen = (tls ? *tlsServer_ : server_).Seen().back();
    EXPECT_EQ(seen.HasHeader("cloudToken"), c.sent) << c.url;
    if (c.sent) {
      EXPECT_EQ(seen.Header("cloudToken"), "TOKEN-1");
    }
    // The ordinary header arrives in every case, so a missing cloudToken is the policy's doing and
    // not a general loss of headers.
    EXPECT_EQ(seen.Header("X-Plain"), "p") << c.url;
  }
}

TEST_F(WebRequestTlsTest, SecretHeaderDoesNotFollowARedirectToAnotherHost) {
  ASSERT_TRUE(certificate_.Valid());
  TrustTestCertificate();
  server_.Get("/landing", Hello);
  ASSERT_TRUE(server_.Start());
  const std::string landing = server_.Url("/landing");
  tlsServer_->Get(
      "/go", [&](const httplib::Request&, httplib::Response& response) { response.set_redirect(landing); });
  ASSERT_TRUE(tlsServer_->Start());

  WebRequest request = WebRequest::Get(tlsServer_->Url("/go", "localhost"));
  ASSERT_TRUE(request.SetSecretHeader("cloudToken", "TOKEN-2", HostPolicy{"localhost"}));
  ASSERT_TRUE(Run(request));
  ASSERT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
  // The body is served by /landing only, which proves that the redirect was followed.
  EXPECT_EQ(request.Text(), "hello");
  ASSERT_EQ(tlsServer_->SeenAt("/go").size(), 1u);
  // The first hop did carry the token, so its absence at the landing page comes from the redirect.
  EXPECT_EQ(tlsServer_->SeenAt("/go")[0].Header("cloudToken"), "TOKEN-2");
  ASSERT_EQ(server_.SeenAt("/landing").size(), 1u);
  EXPECT_FALSE(server_.SeenAt("/landing")[0].HasHeader("cloudToken"));
}

}  // namespace
}  // namespace engine
