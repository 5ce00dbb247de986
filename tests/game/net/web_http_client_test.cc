/*
 * Checks WebHttpClient at the level of single requests: how addresses are built and masked for
 * logs, which headers and body leave, and how a request ends. Each request is a routine that may
 * yield progress and finishes with either a response or an error; Drain runs it to that end and
 * returns an Outcome. What was really sent is read back from the servers, one with TLS and one
 * plain. The token test needs both servers, as it compares the two schemes.
 */
#include "game/net/http/web_http_client.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/value_type.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

// Sample body for POST and PUT. Describe names the JSON keys, and the expected bodies have them in
// the order given there: name, then count.
struct Greeting {
  std::string name;
  int count = 0;
  static void Describe(engine::RecordBuilder<Greeting>& r) {
    r.Field("name", &Greeting::name).Field("count", &Greeting::count);
  }
};

// No list and an empty list differ: without one the address stays as it is, with an empty one it
// still gains the "?". In values a space becomes %20 and & becomes %26, while the key "k k" keeps
// its space.
TEST(NetWebHttpClientQuery, KeysStayRawValuesAreEncodedAndAnEmptyListKeepsTheMark) {
  struct Case {
    std::optional<HttpPairs> queries;
    std::string url;
  };
  for (const Case& c : {
           Case{std::nullopt, "https://h.example/p"},
           Case{HttpPairs{}, "https://h.example/p?"},
           Case{HttpPairs{{"a", "1"}, {"b", "x y&z"}}, "https://h.example/p?a=1&b=x%20y%26z"},
           Case{HttpPairs{{"k k", "é/~-._"}}, "https://h.example/p?k k=%C3%A9%2F~-._"},
       }) {
    EXPECT_EQ(WebHttpClient::WithQuery("https://h.example/p", c.queries), c.url);
  }
  // The log form drops the user and password and the query already in the address, then lists the
  // given keys with *** for each value. So t=1 vanishes and d-1 shows up only as deviceId=***.
  EXPECT_EQ(
      WebHttpClient::ForLog("https://u:pw@h.example/p?t=1", HttpPairs{{"deviceId", "d-1"}, {"os", "x"}}),
      "https://h.example/p?deviceId=***&os=***");
}

class NetWebHttpClient : public testing::ServerClientTest {
 protected:
  NetWebHttpClient() {
    for (const char* path : {"/ok", "/missing", "/broken"}) {
      const int status = std::string(path) == "/ok" ? 200 : std::string(path) == "/missing" ? 404 : 500;
      // `status` is captured by value because the handler is called long after this loop turn has
      // ended.
      auto answer = [status](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(R"({"reason": "told by the server"})", "application/json");
      };
      tls_->Get(path, answer);
      tls_->Post(path, answer);
      tls_->Put(path, answer);
    }
    plain_.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("{}", "application/json");
    });
    StartServers();
  }
  // The policy allows localhost, the host the TLS addresses in this file are expected to use.
  WebHttpClient client_{"Test", engine::HostPolicy{"localhost"}};
};

// Three paths times three methods. The error body is kept so that a caller can still read the
// reason the server gave.
TEST_F(NetWebHttpClient, EveryMethodEndsInAResponseOnlyFor2xxAndKeepsTheErrorBody) {
  struct Case {
    const char* path;
    long status;
  };
  for (const Case& c : {Case{"/ok", 200}, Case{"/missing", 404}, Case{"/broken", 500}}) {
    for (const char* method : {"GET", "POST", "PUT"}) {
      SCOPED_TRACE(std::string(method) + " " + c.path);
      const std::string url = TlsUrl(c.path);
      Outcome out = Drain(std::string(method) == "GET"    ? client_.Get(url, std::nullopt, std::nullopt)
                          : std::string(method) == "POST" ? client_.Post(url, Greeting{"a", 1})
                                                          : client_.Put(url, Greeting{"a", 1}));
      // Comparing the two has_value results for inequality passes only if one is set and the other
      // is not.
      ASSERT_NE(out.response.has_value(), out.error.has_value()) << "exactly one last item";
      if (c.status == 200) {
        ASSERT_TRUE(out.response);
        EXPECT_EQ(out.response->statusCode, 200);
        EXPECT_FALSE(out.response->fromCache);
        EXPECT_EQ(out.response->text, R"({"reason": "told by the server"})");
        // The raw bytes and the decoded text must describe the same body.
        EXPECT_EQ(std::string(out.response->bytes.begin(), out.response->bytes.end()), out.response->text);
      } else {
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->message, WebHttpClient::kProtocolError);
        EXPECT_EQ(out.error->statusCode, c.status);
        EXPECT_EQ(out.error->body, R"({"reason": "told by the server"})");
      }
    }
  }
}

// For a POST the client's own content type wins over the caller's text/plain, while unrelated
// headers such as X-Extra pass through.
TEST_F(NetWebHttpClient, ABodyGoesAsIndentedUtf8JsonWhateverContentTypeTheCallerNames) {
  Outcome out = Drain(client_.Post(TlsUrl("/ok"), Greeting{"Zoë 夜", 3},
                                   {{"Content-Type", "text/plain"}, {"X-Extra", "kept"}}));
  ASSERT_TRUE(out.response);
  const auto seen = tls_->SeenAt("/ok");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("X-Extra"), "kept");
  EXPECT_EQ(seen[0].body, "{\n  \"name\": \"Zo\xC3\xAB \xE5\xA4\x9C\",\n  \"count\": 3\n}");
}

// Unlike POST, PUT adds no content type of its own and leaves a caller's one alone, though the
// body is the same indented JSON.
TEST_F(NetWebHttpClient, APutNamesNoContentTypeButKeepsTheCallers) {
  ASSERT_TRUE(Drain(client_.Put(TlsUrl("/ok"), Greeting{"a", 1})).response);
  ASSERT_TRUE(Drain(client_.Put(TlsUrl("/ok"), Greeting{"b", 2}, {{"Content-Type", "text/plain"}})).response);
  const auto seen = tls_->SeenAt("/ok");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_FALSE(seen[0].HasHeader("Content-Type")) << seen[0].Header("Content-Type");
  EXPECT_EQ(seen[0].body, "{\n  \"name\": \"a\",\n  \"count\": 1\n}");
  EXPECT_EQ(seen[1].Header("Content-Type"), "text/plain");
}

// Two conditions must hold together, an allowed host and https. The second row breaks just the
// host, the third just the scheme.
TEST_F(NetWebHttpClient, TheTokenGoesOnlyOverHttpsToTheEndpointHost) {
  struct Case {
    const char* name;
    engine::HostPolicy policy;
    bool tls;
    bool sent;
  };
  for (const Case& c :
       {Case{"the endpoint host over https", engine::HostPolicy{"localhost"}, true, true},
        Case{"another host", engine::HostPolicy{"tapline.example"}, true, false},
        Case{"plain http to an allowed host", engine::HostPolicy{"127.0.0.1"}, false, false}}) {
    SCOPED_TRACE(c.name);
    const WebHttpClient client("Test", c.policy);
    const std::string url = c.tls ? TlsUrl("/ok") : plain_.Url("/ok");
    // The first list holds headers and the last argument is the query, left out here.
    Outcome out = Drain(client.Get(url, HttpPairs{{"cloudToken", "secret-token"}}, std::nullopt));
    ASSERT_TRUE(out.response) << (out.error ? out.error->message : "");
    const auto seen = c.tls ? tls_->SeenAt("/ok") : plain_.SeenAt("/ok");
    // The request itself still goes out in every row; a refused token only removes the header.
    ASSERT_FALSE(seen.empty());
    // Rows share the TLS server, so its list also holds earlier requests; the last entry is this
    // row's.
    EXPECT_EQ(seen.back().HasHeader("cloudToken"), c.sent);
  }
}

TEST_F(NetWebHttpClient, AGetReportsProgressWhileRunningAndNoAnswerIsAConnectionError) {
  tls_->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
    // Holds the answer back until the test opens the gate, so the request is certain to be
    // unfinished at the first MoveNext.
    tls_->Gate().Wait();
    response.set_content("{}", "application/json");
  });
  engine::Routine get = client_.Get(TlsUrl("/slow"), std::nullopt, std::nullopt);
  ASSERT_TRUE(get.MoveNext());
  const auto* first = get.Current().Get<engine::YieldValue>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Is<DownloadProgress>());
  // Has to come before Drain, which would otherwise wait for an answer that is still held back.
  tls_->Gate().Open();
  // Drain takes over the same routine where it stood after its first progress item.
  Outcome out = Drain(std::move(get));
  EXPECT_TRUE(out.response);

  Outcome refused = Drain(client_.Post("https://localhost:1/none", Greeting{}));
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->message, WebHttpClient::kConnectionError);
  // Status 0 tells a connection that never got an answer from a 404 or 500, which carry their own
  // code.
  EXPECT_EQ(refused.error->statusCode, 0);
}

}  // namespace
}  // namespace tapline
