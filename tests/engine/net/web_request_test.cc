/*
 * Sends WebRequests to a server on loopback and checks what arrives there and what the caller gets
 * back. Run() sends a request and steps the World until it is done, as transfers advance with the
 * frames. Tests that look at a transfer under way call Send() and step by themselves, often with a
 * handler held at the server's gate. Outcomes fall into three groups: Success, ProtocolError for
 * an answer with an unwanted status, and ConnectionError when no usable answer came, which
 * includes refusals, time-outs and aborts.
 */
#include "engine/net/web_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "tests/engine/net/net_fixture.h"

namespace engine {
namespace {

using WebRequestTest = testing::NetTest;

// The reply names the method that reached the server, then a space and the body, so a request
// without a body reads back as "GET " with the space kept. The redirect test relies on this to see
// which method was used after the hop.
void Echo(const httplib::Request& request, httplib::Response& response) {
  response.set_content(request.method + " " + request.body, "text/plain");
}

TEST_F(WebRequestTest, GetSendsHeadersAndReadsStatusHeadersAndUtf8Body) {
  server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("X-Reply", "yes");
    response.set_content("\xEF\xBB\xBFh\xC3\xA9llo \xE6\x97\xA5", "text/plain; charset=utf-8");
  });
  ASSERT_TRUE(server_.Start());

  WebRequest request = WebRequest::Get(server_.Url("/hello"));
  ASSERT_TRUE(request.SetRequestHeader("X-Custom", "42"));
  ASSERT_TRUE(Run(request));

  EXPECT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
  EXPECT_EQ(request.StatusCode(), 200);
  EXPECT_EQ(request.Text(), "h\xC3\xA9llo \xE6\x97\xA5") << "the byte-order mark is dropped";
  // Bytes() keeps the byte-order mark that Text() drops: 3 bytes for the mark, 6 for "héllo" with
  // its two-byte é, 1 for the space and 3 for the last character, 13 in all.
  EXPECT_EQ(request.Bytes().size(), 3u + 6u + 1u + 3u);
  EXPECT_EQ(request.ResponseHeader("x-reply"), "yes") << "header names ignore case";
  EXPECT_EQ(request.ResponseHeader("X-Missing"), std::nullopt);
  EXPECT_FLOAT_EQ(request.Progress(), 1.0f);
  EXPECT_TRUE(request.ErrorText().empty());
  const auto seen = server_.SeenAt("/hello");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Header("X-Custom"), "42");
  // A finished transfer leaves the network's active list even though the request object still
  // exists and can be read.
  EXPECT_EQ(Net().ActiveCount(), 0u);
}

TEST_F(WebRequestTest, EachMethodSendsItsBodyAndContentType) {
  server_.Get("/echo", Echo);
  server_.Post("/echo", Echo);
  server_.Put("/echo", Echo);
  server_.Delete("/echo", Echo);
  ASSERT_TRUE(server_.Start());
  const std::string url = server_.Url("/echo");

  struct Case {
    WebRequest request;
    std::string reply;
    std::string contentType;
  };
  Case cases[] = {
      {WebRequest::Get(url), "GET ", ""},
      {WebRequest::PostJson(url, R"({"score":980,"name":"Zoë"})"), R"(POST {"score":980,"name":"Zoë"})",
       "application/json"},
      {WebRequest::Post(url, "a=1&b=2", "application/x-www-form-urlencoded"), "POST a=1&b=2",
       "application/x-www-form-urlencoded"},
      {WebRequest::Put(url, {'r', 'a', 'w', 0, 1}, "application/octet-stream"), std::string("PUT raw\0\1", 9),
       "application/octet-stream"},
      // No type named: none sent, not the transfer library's form type.
      {WebRequest::Put(url, {'b', 'a', 'r', 'e'}, ""), "PUT bare", ""},
      {WebRequest::Post(url, "a=1", ""), "POST a=1", ""},
      {WebRequest::Delete(url), "DELETE ", ""},
  };
  // The reference is not const because Run() sends the request held in the case. One request runs
  // at a time, so the last entry the server has seen belongs to this case.
  for (Case& c : cases) {
    const std::string method = MethodName(c.request.GetMethod());
    ASSERT_TRUE(Run(c.request)) << method;
    EXPECT_EQ(c.request.Outcome(), RequestOutcome::Success) << method << ": " << c.request.ErrorText();
    EXPECT_EQ(c.request.Text(), c.reply) << method;
    EXPECT_EQ(server_.Seen().back().Header("Content-Type"), c.contentType) << method;
  }

  WebRequest overridden = WebRequest::PostJson(url, "{}");
  // The lower-case name must still be recognised as Content-Type, or the JSON type set by PostJson
  // would be sent.
  ASSERT_TRUE(overridden.SetRequestHeader("content-type", "application/vnd.tapline+json"));
  ASSERT_TRUE(Run(overridden));
  EXPECT_EQ(server_.Seen().back().Header("Content-Type"), "application/vnd.tapline+json")
      << "an explicit Content-Type header wins over the body's";
}

TEST_F(WebRequestTest, StatusOutsideTwoHundredsFailsForEveryMethod) {
  const auto fail = [](const httplib::Request& request, httplib::Response& response) {
    response.status = std::stoi(request.matches[1].str());
    // HTTP gives a 304 answer no body, which is why the check of the error text further down
    // leaves that status out.
    if (response.status != 304) response.set_content(R"({"error":"nope"})", "application/json");
  };
  server_.Get(R"(/status/(\d+))", fail);
  server_.Post(R"(/status/(\d+))", fail);
  server_.Put(R"(/status/(\d+))", fail);
  server_.Delete(R"(/status/(\d+))", fail);
  ASSERT_TRUE(server_.Start());

  for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
    // 304 is not an error status in HTTP, yet it falls outside 200 to 299 and so ends as a
    // ProtocolError like the others.
    for (int status : {400, 404, 503, 304}) {
      WebRequest request(server_.Url("/status/" + std::to_string(status)), method);
      if (method != HttpMethod::Get) request.SetJsonBody("{}");
      ASSERT_TRUE(Run(request));
      const std::string what = std::string(MethodName(method)) + " " + std::to_string(status);
      EXPECT_EQ(request.Outcome(), RequestOutcome::ProtocolError) << what;
      EXPECT_EQ(request.StatusCode(), status) << what;
      EXPECT_NE(request.ErrorText().find("HTTP " + std::to_string(status)), std::string::npos) << what;
      if (status != 304) {
        EXPECT_EQ(request.Text(), R"({"error":"nope"})") << what << ": the error body stays readable";
      }
    }
  }
}

TEST_F(WebRequestTest, RedirectsAreFollowedWithTheMethodTheStatusAsksFor) {
  server_.Post(R"(/moved/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
    response.status = std::stoi(request.matches[1].str());
    response.set_header("Location", "/target");
  });
  server_.Get("/target", Echo);
  server_.Post("/target", Echo);
  server_.Get("/hop",
              [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/target"); });
  ASSERT_TRUE(server_.Start());

  WebRequest get = WebRequest::Get(server_.Url("/hop"));
  ASSERT_TRUE(Run(get));
  EXPECT_EQ(get.Outcome(), RequestOutcome::Success) << get.ErrorText();
  EXPECT_EQ(get.StatusCode(), 200);
  EXPECT_EQ(get.Text(), "GET ") << "only the final response's body is kept";

  const struct {
    int status;
    std::string reply;
  } cases[] = {{301, "GET "}, {302, "GET "}, {303, "GET "}, {307, "POST body"}, {308, "POST body"}};
  // After 301, 302 and 303 the POST is repeated as a GET without its body, while 307 and 308
  // require the same method and body again. The Location is a bare path, so it has to be resolved
  // against the address of the request.
  for (const auto& c : cases) {
    WebRequest post =
        WebRequest::Post(server_.Url("/moved/" + std::to_string(c.status)), "body", "text/plain");
    ASSERT_TRUE(Run(post));
    EXPECT_EQ(post.Outcome(), RequestOutcome::Success) << c.status << ": " << post.ErrorText();
    EXPECT_EQ(post.Text(), c.reply) << c.status;
  }
}

TEST_F(WebRequestTest, RedirectsAreBoundedAndCheckedHopByHop) {
  server_.Get("/loop",
              [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
  server_.Get("/outside", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("http://tapline.invalid/plain");
  });
  ASSERT_TRUE(server_.Start());

  WebRequest loop = WebRequest::Get(server_.Url("/loop"));
  loop.SetRedirectLimit(3);
  ASSERT_TRUE(Run(loop));
  EXPECT_EQ(loop.Outcome(), RequestOutcome::ConnectionError);
  // A limit of 3 allows the first request and three followed redirects, so the server sees four.
  // This is counted before the next request goes to the same route.
  EXPECT_EQ(server_.SeenAt("/loop").size(), 4u);

  WebRequest unfollowed = WebRequest::Get(server_.Url("/loop"));
  // With a limit of 0 the redirect itself is the final answer: the caller sees its 302 and a
  // ProtocolError, not the ConnectionError of a limit that was exceeded.
  unfollowed.SetRedirectLimit(0);
  ASSERT_TRUE(Run(unfollowed));
  EXPECT_EQ(unfollowed.Outcome(), RequestOutcome::ProtocolError);
  EXPECT_EQ(unfollowed.StatusCode(), 302);

  WebRequest outside = WebRequest::Get(server_.Url("/outside"));
  ASSERT_TRUE(Run(outside));
  EXPECT_EQ(outside.Outcome(), RequestOutcome::ConnectionError);
  // The first hop is plain http to loopback, which the fixture allows. The second leads to another
  // host and is refused, so the rule is applied again to each new address and not just to the
  // first.
  EXPECT_NE(outside.ErrorText().find("only https"), std::string::npos) << outside.ErrorText();
}

TEST_F(WebRequestTest, TimeOutIsAConnectionError) {
  server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
    // The handler is held at the gate, so no answer can come before the limit of 0.3 seconds.
    server_.Gate().Wait();
    response.set_content("late", "text/plain");
  });
  ASSERT_TRUE(server_.Start());

  WebRequest request = WebRequest::Get(server_.Url("/slow"));
  request.SetTimeout(0.3);
  ASSERT_TRUE(Run(request));
  EXPECT_EQ(request.Outcome(), RequestOutcome::ConnectionError);
  EXPECT_EQ(request.ErrorText(), "Request timeout");
  // No response arrived, so there is no status to report and the code stays 0.
  EXPECT_EQ(request.StatusCode(), 0);
}

TEST_F(WebRequestTest, PlainHttpIsRefusedExceptToLoopbackWhenAllowed) {
  ASSERT_TRUE(server_.Start());
  WebRequest outside = WebRequest::Get("http://tapline.invalid/songs?token=abc");
  ASSERT_TRUE(Run(outside));
  EXPECT_EQ(outside.Outcome(), RequestOutcome::ConnectionError);
  // The message gives the address without its query, so the token does not get into the error
  // text.
  EXPECT_EQ(outside.ErrorText(), "refused http://tapline.invalid/songs: only https is allowed");

  // The fixture's constructor switched this on; without it the loopback server is refused like any
  // other plain http address.
  Net().SetAllowLoopbackHttp(false);
  WebRequest loopback = WebRequest::Get(server_.Url("/"));
  ASSERT_TRUE(Run(loopback));
  EXPECT_EQ(loopback.Outcome(), RequestOutcome::ConnectionError);
  EXPECT_TRUE(server_.Seen().empty());

  WebRequest malformed = WebRequest::Get("not a url");
  ASSERT_TRUE(Run(malformed));
  EXPECT_EQ(malformed.Outcome(), RequestOutcome::ConnectionError);
}

TEST_F(WebRequestTest, UnreachableNetworkFailsRequestsAtOnce) {
  server_.Get("/", Echo);
  ASSERT_TRUE(server_.Start());
  EXPECT_TRUE(Network::IsReachable());

  Net().SetReachable(false);
  EXPECT_FALSE(Network::IsReachable());
  WebRequest request = WebRequest::Get(server_.Url("/"));
  request.Send();
  EXPECT_TRUE(request.IsDone()) << "no frame is needed to learn there is no network";
  EXPECT_EQ(request.Outcome(), RequestOutcome::ConnectionError);
  EXPECT_TRUE(server_.Seen().empty());

  ::setenv("TAPLINE_OFFLINE", "1", 1);
  // Passing nullopt lifts the forced value and lets the environment decide. The variable is set
  // before each such call: "1" takes the network away and "0" does not.
  Net().SetReachable(std::nullopt);
  EXPECT_FALSE(Network::IsReachable()) << "the environment can take the network away";
  ::setenv("TAPLINE_OFFLINE", "0", 1);
  Net().SetReachable(std::nullopt);
  // The variable is removed right after this check, since it belongs to the whole process and
  // would otherwise reach the tests that run later.
  EXPECT_TRUE(Network::IsReachable());
  ::unsetenv("TAPLINE_OFFLINE");
}

TEST_F(WebRequestTest, AbortAndDisposeEndATransferInFlight) {
  server_.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
    server_.Gate().Wait();
    response.set_content("late", "text/plain");
  });
  ASSERT_TRUE(server_.Start());

  WebRequest aborted = WebRequest::Get(server_.Url("/held"));
  const AsyncOperationPtr operation = aborted.Send();
  // Waiting until the server has seen the request makes sure that the abort meets a transfer
  // already under way, not one still waiting to start.
  ASSERT_TRUE(testing::StepUntil(*world_, [&] { return !server_.SeenAt("/held").empty(); }));
  EXPECT_FALSE(operation->IsDone());
  aborted.Abort();
  // No frame is stepped between the abort and this check, so Abort() itself has to complete the
  // operation.
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(aborted.Outcome(), RequestOutcome::ConnectionError);
  EXPECT_EQ(aborted.ErrorText(), "Request aborted");
  EXPECT_EQ(Net().ActiveCount(), 0u);

  AsyncOperationPtr dropped;
  {
    WebRequest request = WebRequest::Get(server_.Url("/held"));
    // The operation is kept outside the inner scope, so its state can still be read after the
    // request has been destroyed.
    dropped = request.Send();
    Step(2);
    EXPECT_EQ(Net().ActiveCount(), 1u);
  }
  EXPECT_TRUE(dropped->IsDone()) << "a request that goes out of scope is aborted";
  EXPECT_EQ(Net().ActiveCount(), 0u);
  // Frames go on after both requests have ended, which would bring out a transfer that the network
  // still tried to serve.
  Step(3);
}

TEST_F(WebRequestTest, AStepTakesInAtMostItsBudgetAndLargeBodiesStillArriveWhole) {
  // A loopback server sends as fast as it is read: without a budget one frame would read most of both.
  std::string body(12 << 20, '\0');
  // The multiplication spreads the index over the bits, and one byte is taken from the product, so
  // neighbouring bytes differ widely: indexes 0 to 3 give 0, 158, 60 and 218. A lost, repeated or
  // swapped block would therefore show in the comparison at the end.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 2654435761u) >> 24);
  server_.Get("/large", [&body](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "application/octet-stream");
  });
  ASSERT_TRUE(server_.Start());

  WebRequest first = WebRequest::Get(server_.Url("/large"));
  WebRequest second = WebRequest::Get(server_.Url("/large"));
  first.Send();
  second.Send();
  size_t received = 0;
  size_t largestStep = 0;
  int steps = 0;
  // The time limit turns a stuck transfer into a failed assertion below instead of a loop without
  // end.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(first.IsDone() && second.IsDone()) && std::chrono::steady_clock::now() < limit) {
    Step();
    ++steps;
    // Both bodies are added up because the budget holds for the whole step, not for each request.
    // The growth since the last step is what this step took in.
    const size_t now = first.Bytes().size() + second.Bytes().size();
    largestStep = std::max(largestStep, now - received);
    received = now;
  }
  ASSERT_TRUE(first.IsDone() && second.IsDone());
  EXPECT_LE(largestStep, NetworkSystem::kStepBudgetBytes);
  // The two bodies make 24 MiB, and no step may take more than the budget, so this many steps are
  // the least possible. With a budget of 1 MiB, for example, it would be 24.
  EXPECT_GE(steps, static_cast<int>(2 * body.size() / NetworkSystem::kStepBudgetBytes));
  for (WebRequest* request : {&first, &second}) {
    EXPECT_EQ(request->Outcome(), RequestOutcome::Success) << request->ErrorText();
    // The comparison is made inside EXPECT_TRUE so that a failure does not print 12 MiB of binary
    // data twice.
    EXPECT_TRUE(std::string(request->Bytes().begin(), request->Bytes().end()) == body)
        << "paused and resumed, the body arrives byte for byte";
  }
}

TEST_F(WebRequestTest, ARequestOutlivingItsWorldEndsAsAConnectionError) {
  server_.Get("/held", [this](const httplib::Request&, httplib::Response& response) {
    server_.Gate().Wait();
    response.set_content("late", "text/plain");
  });
  ASSERT_TRUE(server_.Start());
  WebRequest request = WebRequest::Get(server_.Url("/held"));
  request.Send();
  Step();
  // The World goes first, with the request still under way. Its network has to end the transfer
  // while it is torn down, because no later frame could do so. Net() reaches the network through
  // world_ and cannot be used after this line.
  world_.reset();
  EXPECT_TRUE(request.IsDone());
  EXPECT_EQ(request.Outcome(), RequestOutcome::ConnectionError);
}

TEST_F(WebRequestTest, SettingsAreFixedOnceSent) {
  server_.Get("/a", Echo);
  ASSERT_TRUE(server_.Start());
  WebRequest request = WebRequest::Get(server_.Url("/a"));
  const AsyncOperationPtr first = request.Send();
  LogCapture log;
  // No route is registered for "/b", so if this late change took effect, the request would end
  // with an error status and not with the Success expected below.
  request.SetUrl(server_.Url("/b"));
  EXPECT_FALSE(request.SetRequestHeader("X-Late", "1"));
  EXPECT_EQ(request.Send(), first) << "sending twice gives the same operation";
  EXPECT_TRUE(log.Contains("already sent", LogLevel::kWarning));
  ASSERT_TRUE(testing::StepUntil(*world_, [&] { return request.IsDone(); }));
  EXPECT_EQ(request.Outcome(), RequestOutcome::Success);
  // One entry for "/a" shows that the second Send() did not start another transfer.
  EXPECT_EQ(server_.SeenAt("/a").size(), 1u);
  EXPECT_FALSE(server_.SeenAt("/a")[0].HasHeader("X-Late"));
}

TEST_F(WebRequestTest, HeadersThatCouldInjectOrOverrideTheTransportAreRefused) {
  WebRequest request = WebRequest::Get("https://tapline.invalid/");
  // This request is never sent; refusal happens when a header is set. The rows cover values with a
  // line break or a zero byte, names that are not valid header names, and names that the transport
  // sets itself. "host" in lower case shows that case makes no difference.
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"X-Token", "a\r\nX-Evil: 1"},
           {"X-Token", "a\nb"},
           {"X-Token", std::string("a\0b", 3)},
           {"Bad Name", "v"},
           {"Bad:Name", "v"},
           {"", "v"},
           {"host", "evil.example"},
           {"Content-Length", "0"},
           {"Transfer-Encoding", "chunked"},
       }) {
    EXPECT_FALSE(request.SetRequestHeader(name, value)) << name;
    // The policy lists the request's own host, so a refusal here comes from the header and not
    // from the host.
    EXPECT_FALSE(request.SetSecretHeader(name, value, HostPolicy{"tapline.invalid"})) << name;
  }
  // An empty value is allowed, whereas an empty name is refused above.
  EXPECT_TRUE(request.SetRequestHeader("X-Empty", ""));
}

TEST_F(WebRequestTest, MultipartFormArrivesAsFieldsAndFiles) {
  server_.Post("/upload",
               [](const httplib::Request&, httplib::Response& response) { response.status = 201; });
  ASSERT_TRUE(server_.Start());

  // The file holds zero bytes and bytes above 0x7F, so it arrives whole only if it is sent by
  // length and not handled as text.
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x0D, 'J',
                                     'F',  'I',  'F',  0x00, 0xFF, 0xD9};
  MultipartForm form;
  form.AddField("player", "Zoë");
  form.AddField("score", "980");
  form.AddFile("avatar", jpeg, "me.jpg", "image/jpeg");
  WebRequest request = WebRequest::PostForm(server_.Url("/upload"), std::move(form));
  ASSERT_TRUE(Run(request));
  ASSERT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
  EXPECT_EQ(request.StatusCode(), 201);

  const auto seen = server_.SeenAt("/upload");
  ASSERT_EQ(seen.size(), 1u);
  // rfind with position 0 tests only the start of the string. The boundary after it is left open,
  // as its text is not fixed by the test.
  EXPECT_EQ(seen[0].Header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  const auto& files = seen[0].files;
  ASSERT_EQ(files.count("player"), 1u);
  EXPECT_EQ(files.find("player")->second.content, "Zoë");
  // The empty file name is what sets a plain field apart from a file part, since the test server
  // lists both in the same map.
  EXPECT_EQ(files.find("player")->second.filename, "");
  EXPECT_EQ(files.find("score")->second.content, "980");
  ASSERT_EQ(files.count("avatar"), 1u);
  const auto& avatar = files.find("avatar")->second;
  EXPECT_EQ(avatar.filename, "me.jpg");
  EXPECT_EQ(avatar.content_type, "image/jpeg");
  EXPECT_EQ(avatar.content, std::string(jpeg.begin(), jpeg.end()));
}

TEST_F(WebRequestTest, LogsNameTheFailureButNoQueryOrHeaderValue) {
  server_.Get("/private",
              [](const httplib::Request&, httplib::Response& response) { response.status = 403; });
  ASSERT_TRUE(server_.Start());
  LogCapture log;
  WebRequest request = WebRequest::Get(server_.Url("/private?playerId=PID-771&token=TOK-991"));
  ASSERT_TRUE(request.SetRequestHeader("cloudToken", "SECRET-123"));
  ASSERT_TRUE(Run(request));
  EXPECT_EQ(request.Outcome(), RequestOutcome::ProtocolError);
  // The path has to be in the warning, so the search below runs over a log that does describe this
  // request.
  EXPECT_TRUE(log.Contains("/private", LogLevel::kWarning));
  for (const auto& line : log.Lines()) {
    // The header's name is searched for along with its value, so not even the use of "cloudToken"
    // may be visible in the log.
    for (const char* secret : {"PID-771", "TOK-991", "SECRET-123", "cloudToken"}) {
      EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
  }
  EXPECT_EQ(request.ErrorText().find("TOK-991"), std::string::npos);
}

class Fetcher : public Component {
 public:
  std::string url;
  std::string text;
  bool finished = false;

  // The request is a local of the coroutine, so it lives in the coroutine's frame and survives the
  // wait. If it went out of scope earlier, the transfer would be aborted. The text is stored
  // before finished is set, so whoever sees finished can read text.
  Routine Fetch() {
    WebRequest request = WebRequest::Get(url);
    co_yield Wait::For(request.Send());
    text = request.Succeeded() ? request.Text() : "failed: " + request.ErrorText();
    finished = true;
  }
};

TEST_F(WebRequestTest, ARoutineWaitsForTheRequest) {
  server_.Get("/song", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("chart data", "text/plain");
  });
  ASSERT_TRUE(server_.Start());
  auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  // The address is set before the routine starts, because Fetch() reads it from the component when
  // its body runs.
  fetcher->url = server_.Url("/song");
  fetcher->StartCoroutine(fetcher->Fetch());
  // Starting the routine does not wait for the answer; it stops at its co_yield, and later frames
  // carry it on.
  EXPECT_FALSE(fetcher->finished);
  ASSERT_TRUE(testing::StepUntil(*world_, [&] { return fetcher->finished; }));
  EXPECT_EQ(fetcher->text, "chart data");
}

}  // namespace
}  // namespace engine
