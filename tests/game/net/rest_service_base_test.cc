// The cached form of a client's request: a kept answer serves at once and nothing goes out; without one the
// request goes and its answer is kept first.
#include "game/net/http/rest_service_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

struct Answer {
  std::string text;
  static void Describe(engine::RecordBuilder<Answer>& r) { r.Field("text", &Answer::text); }
};

// Keeps the answer in memory. LoadCache dereferences the optional, so it may be called only when
// HasCache is true. The field is public so that a test can look at what was kept.
class KeptAnswer : public ICachableRequest<Answer> {
 public:
  bool HasCache() const override { return kept.has_value(); }
  void SaveCache(const Answer& response) override { kept = response; }
  Answer LoadCache() const override { return *kept; }

  std::optional<Answer> kept;
};

class AnswerClient : public RestServiceBase {
 public:
  explicit AnswerClient(engine::Ref<engine::Component> host) : RestServiceBase(host, "AnswerClient", {}) {}
  void Ask(const std::string& url, std::shared_ptr<KeptAnswer> cache,
           std::function<void(const Answer&)> done) {
    SendRequest<Answer>(std::move(cache), httpClient().Get(url, std::nullopt, std::nullopt), std::move(done),
                        nullptr);
  }
};

class CachedRequestTest : public testing::ServerClientTest {
 protected:
  CachedRequestTest() {
    // The handler reads served_ when a request arrives, so a test changes the next answer by
    // assigning the field. The route goes in before the servers start.
    plain_.Get("/answer", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"text": ")" + served_ + R"("})", "application/json");
    });
    StartServers();
  }
  // Asks once while the server would say "first" and once while it would say "second". The second
  // answer therefore tells where it came from: "first" again means the cache, "second" the server.
  std::vector<std::string> AskTwice(const std::shared_ptr<KeptAnswer>& cache) {
    std::vector<std::string> heard;
    AnswerClient client{engine::Ref<engine::Component>(host_)};
    for (const char* served : {"first", "second"}) {
      served_ = served;
      // Counted before the call, because a kept answer may reach the callback before Ask returns.
      const size_t before = heard.size();
      client.Ask(plain_.Url("/answer"), cache, [&](const Answer& answer) { heard.push_back(answer.text); });
      // Waiting here keeps served_ unchanged until the current request is answered.
      EXPECT_TRUE(engine::testing::StepUntil(*world_, [&] { return heard.size() > before; }));
    }
    return heard;
  }

  std::string served_;
};

TEST_F(CachedRequestTest, AKeptAnswerServesAtOnceAndSendsNothing) {
  auto cache = std::make_shared<KeptAnswer>();
  EXPECT_EQ(AskTwice(cache), (std::vector<std::string>{"first", "first"}));
  ASSERT_TRUE(cache->kept);
  EXPECT_EQ(cache->kept->text, "first") << "kept before the caller saw it";
  // The equal answers alone don't prove that nothing was sent; the server's own count does.
  EXPECT_EQ(plain_.SeenAt("/answer").size(), 1u);
}

TEST_F(CachedRequestTest, WithoutACacheEveryRequestGoes) {
  EXPECT_EQ(AskTwice(nullptr), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(plain_.SeenAt("/answer").size(), 2u);
}

}  // namespace
}  // namespace tapline
