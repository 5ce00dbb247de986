/*
 * Runs requests against a local server to pin down how a body is received: its progress, its size
 * cap, its digest, and its way into memory or a file. Routes are registered before the server
 * starts, and the request advances only while the test steps the world. A server's error status
 * ends as ProtocolError, while trouble on the receiving side, such as an unwritable target, an
 * oversized body, a wrong digest or a throwing handler, ends as DataProcessingError.
 */
#include "engine/net/download_handler.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/bundle/sha256.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "server/digest.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/net/net_fixture.h"

namespace engine {
namespace {

using DownloadHandlerTest = testing::NetTest;

// Repeats the alphabet. Neither 500 nor 512 is a multiple of 26, so a piece that is lost or
// delivered twice changes the text that follows.
std::string Pattern(size_t size) {
  std::string body(size, '\0');
  for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
  return body;
}

TEST_F(DownloadHandlerTest, ProgressFollowsTheBodyAsItArrives) {
  const std::string body = Pattern(64 * 1024);
  server_.Get("/big", [&](const httplib::Request&, httplib::Response& response) {
    // Giving the size here sends a Content-Length, which is what progress is measured against.
    response.set_content_provider(
        body.size(), "application/octet-stream", [&](size_t offset, size_t, httplib::DataSink& sink) {
          // Half the body, then nothing until the test has seen the half.
          if (offset == body.size() / 2) server_.Gate().Wait();
          // The first call has offset 0 and writes bytes 0 to 32767. The second has offset 32768,
          // waits at the gate and then writes the rest up to 65536.
          const size_t end = offset < body.size() / 2 ? body.size() / 2 : body.size();
          sink.write(body.data() + offset, end - offset);
          return true;
        });
  });
  ASSERT_TRUE(server_.Start());

  WebRequest request = WebRequest::Get(server_.Url("/big"));
  request.Send();
  // No step has run since Send, so nothing can have been counted yet.
  EXPECT_FLOAT_EQ(request.Progress(), 0.0f);
  float last = 0;
  // The condition is checked repeatedly between steps, so it also compares each progress value
  // with the one before.
  ASSERT_TRUE(testing::StepUntil(*world_, [&] {
    EXPECT_GE(request.Progress(), last) << "progress never goes back";
    last = request.Progress();
    return last >= 0.5f;
  }));
  // With the gate shut exactly 32768 of 65536 bytes can arrive, so progress rests at 0.5 and the
  // request cannot finish.
  EXPECT_FLOAT_EQ(request.Progress(), 0.5f);
  EXPECT_FALSE(request.IsDone());

  // Has to come before the next wait, as the server's second write is blocked until then.
  server_.Gate().Open();
  ASSERT_TRUE(testing::StepUntil(*world_, [&] { return request.IsDone(); }));
  EXPECT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
  EXPECT_FLOAT_EQ(request.Progress(), 1.0f);
  EXPECT_EQ(request.Text(), body);
}

TEST_F(DownloadHandlerTest, FileDownloadReplacesTheFileOnlyOnSuccess) {
  server_.Get("/song.ogg", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("new song bytes", "audio/ogg");
  });
  server_.Get("/missing.ogg", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("not here", "text/plain");
  });
  ASSERT_TRUE(server_.Start());
  testing::TempFolder folder;
  // Neither "cache" nor "songs" exists yet; the download has to create both.
  const auto target = folder / "cache" / "songs" / "song.ogg";

  WebRequest first = WebRequest::GetFile(server_.Url("/song.ogg"), target, folder.Path());
  ASSERT_TRUE(Run(first));
  ASSERT_EQ(first.Outcome(), RequestOutcome::Success) << first.ErrorText();
  EXPECT_EQ(Files::ReadAllText(target).ValueOr(""), "new song bytes") << "missing folders are made";
  EXPECT_TRUE(first.Bytes().empty()) << "streamed to the file, not kept";

  // Aims at the file the first request wrote, so there is old content to lose. The 404 carries a
  // body of its own, which must not end up in that file.
  WebRequest failed = WebRequest::GetFile(server_.Url("/missing.ogg"), target, folder.Path());
  ASSERT_TRUE(Run(failed));
  EXPECT_EQ(failed.Outcome(), RequestOutcome::ProtocolError);
  EXPECT_EQ(Files::ReadAllText(target).ValueOr(""), "new song bytes")
      << "a failed download keeps the old file";
  // The finished song.ogg is still in this folder, so the pattern has to leave it out for the list
  // to be empty.
  EXPECT_EQ(Files::ListFiles(target.parent_path(), ".*").ValueOr({}), std::vector<std::string>{})
      << "no temporary file is left";

  // A regular file takes the name the download needs for a folder, so the folder cannot be made
  // although the server answers normally. The error has to name the path, so that the cause can be
  // found.
  ASSERT_TRUE(Files::WriteAllText(folder / "blocker", "a file where a folder should be", folder));
  WebRequest unwritable =
      WebRequest::GetFile(server_.Url("/song.ogg"), folder / "blocker" / "song.ogg", folder.Path());
  ASSERT_TRUE(Run(unwritable));
  EXPECT_EQ(unwritable.Outcome(), RequestOutcome::DataProcessingError);
  EXPECT_NE(unwritable.ErrorText().find("blocker"), std::string::npos) << unwritable.ErrorText();
}

TEST_F(DownloadHandlerTest, BodiesOverTheCapFailWithOrWithoutALength) {
  const std::string body = Pattern(4096);
  server_.Get("/sized", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(body, "application/octet-stream");
  });
  server_.Get("/chunked", [&](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/octet-stream",
                                          [&](size_t offset, httplib::DataSink& sink) {
                                            if (offset >= body.size()) {
                                              sink.done();
                                            } else {
                                              // The body is 8 * 512 = 4096 bytes, so a fixed piece
                                              // of 512 never reads past its end.
                                              sink.write(body.data() + offset, 512);
                                            }
                                            return true;
                                          });
  });
  ASSERT_TRUE(server_.Start());

  for (const char* path : {"/sized", "/chunked"}) {
    WebRequest request = WebRequest::Get(server_.Url(path));
    auto handler = std::make_unique<DownloadHandler>();
    // Set before the handler is moved into the request, after which the local pointer is null. The
    // sized route states 4096 bytes, over the cap from the start; the chunked one crosses it with
    // its second piece, at 1024 bytes.
    handler->SetMaxBytes(1000);
    request.SetDownloadHandler(std::move(handler));
    ASSERT_TRUE(Run(request)) << path;
    EXPECT_EQ(request.Outcome(), RequestOutcome::DataProcessingError) << path;
    EXPECT_NE(request.ErrorText().find("exceeds 1000 bytes"), std::string::npos) << request.ErrorText();
    // Part of the body may have been kept by then, but never more than the cap.
    EXPECT_LE(request.Bytes().size(), 1000u) << path;

    // The same route under the default cap succeeds, which shows that the small cap alone caused
    // the failure above.
    WebRequest roomy = WebRequest::Get(server_.Url(path));
    ASSERT_TRUE(Run(roomy)) << path;
    EXPECT_EQ(roomy.Outcome(), RequestOutcome::Success) << path;
    EXPECT_EQ(roomy.Text(), body) << path;
  }
}

// A body held in memory, sized or not, is delivered only when it hashes to the digest its answer announces
// and to the one a record expects.
TEST_F(DownloadHandlerTest, AMemoryBodyMustMatchTheDigestAnnouncedAndExpected) {
  const std::string body = Pattern(3000);
  // Hex is the form a record's expected digest takes; the header carries the same hash in base64
  // between colons.
  const std::string digest =
      Sha256::Hex(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
  // sha-256 of "hello", so the digest of another body.
  const std::string other = "sha-256=:LPJNul+wow4m6DsqxbninhsWHlwfp0JecwQzYpOLmCQ=:";
  // The server's own encoding of a digest, as the reference server announces it.
  const std::string own = "sha-256=:" + tapline::server::HexToBase64(digest) + ":";
  const auto serve = [&](const std::string& path, const std::string& announced, bool sized) {
    // The route runs after serve has returned, so it copies the two parameters. The body is taken
    // by reference because it lives as long as the test.
    server_.Get(path, [&, announced, sized](const httplib::Request&, httplib::Response& response) {
      if (!announced.empty()) response.set_header("Repr-Digest", announced);
      // Leaves the handler early, so a sized answer never gets the chunked provider as well.
      if (sized) return response.set_content(body, "application/octet-stream");
      response.set_chunked_content_provider("application/octet-stream",
                                            [&](size_t offset, httplib::DataSink& sink) {
                                              if (offset >= body.size()) {
                                                sink.done();
                                              } else {
                                                // 3000 bytes make exactly six pieces of 500, so the
                                                // last piece ends at the body's end.
                                                sink.write(body.data() + offset, 500);
                                              }
                                              return true;
                                            });
    });
  };
  serve("/own", own, true);
  serve("/own-chunked", own, false);
  serve("/other", other, true);
  serve("/other-chunked", other, false);
  serve("/unreadable", "sha-256=:not base64:", true);
  serve("/plain", "", true);
  ASSERT_TRUE(server_.Start());
  // The two digests are checked independently, and one mismatch is enough to refuse the body:
  // "/own" announces the right digest but still fails when the record expects another. An
  // announced digest that cannot be read is refused, not ignored. With neither digest given, the
  // body is delivered unchecked.
  const struct {
    const char* path;
    std::string expected;
    bool delivered;
  } cases[] = {
      {"/own", "", true},
      {"/own-chunked", "", true},
      {"/own", digest, true},
      {"/plain", digest, true},
      {"/plain", "", true},
      {"/other", "", false},
      {"/other-chunked", "", false},
      {"/own", std::string(64, '0'), false},
      {"/plain", std::string(64, '0'), false},
      {"/unreadable", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " expecting " + c.expected);
    WebRequest request = WebRequest::Get(server_.Url(c.path));
    // Set before the request runs, so that it is in place when the body is complete.
    request.Handler().SetExpectedSha256(c.expected);
    ASSERT_TRUE(Run(request));
    if (c.delivered) {
      EXPECT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
      EXPECT_EQ(request.Text(), body);
    } else {
      EXPECT_EQ(request.Outcome(), RequestOutcome::DataProcessingError) << request.ErrorText();
    }
  }
}

// A handler whose decoding throws, as a faulty decoder might.
class ThrowingHandler : public DownloadHandler {
 protected:
  // Called once the body has arrived, so the failure comes from the handler and not from the
  // transfer.
  Completion Complete() override { throw std::runtime_error("decoder crashed"); }
};

TEST_F(DownloadHandlerTest, AHandlerThatThrowsFailsOnlyItsRequest) {
  server_.Get("/asset", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("bytes", "application/octet-stream");
  });
  ASSERT_TRUE(server_.Start());
  // Has to exist before the request runs in order to catch the error logged during it.
  LogCapture log;
  WebRequest request = WebRequest::Get(server_.Url("/asset"));
  request.SetDownloadHandler(std::make_unique<ThrowingHandler>());
  ASSERT_TRUE(Run(request));
  // The exception must not escape from the step: it becomes this request's outcome, and its
  // message goes to the log.
  EXPECT_EQ(request.Outcome(), RequestOutcome::DataProcessingError);
  EXPECT_TRUE(log.Contains("decoder crashed", LogLevel::kError));
  // The request must leave the active list even though its completion threw; otherwise the network
  // system would go on holding it.
  EXPECT_EQ(Net().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
