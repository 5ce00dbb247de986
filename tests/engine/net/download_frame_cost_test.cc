// The network's own work per frame while a body of the full cap arrives: no frame may lose more than a
// 60 Hz frame to it, whatever the body's size, its stated length or where it goes.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>

#include "engine/io/files.h"
#include "engine/net/download_handler.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/net/net_fixture.h"

namespace engine {
namespace {

// Exactly the default cap, which a body may reach but not exceed, so this is the largest download
// a default handler accepts.
constexpr size_t kBody = DownloadHandler::kDefaultMaxBytes;
// The server writes pieces of this size, and PatternAt uses it to tell one piece from the next.
constexpr size_t kPiece = 64 * 1024;
// The budget is a release build's; the address sanitizer makes every copy and allocation several times
// dearer.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kFrameBudgetMs = 3 * 1000.0 / 60.0;
#else
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
#endif

// The body's byte at `offset`: a pattern that a shifted or dropped piece would break.
uint8_t PatternAt(size_t offset) {
  // The first term repeats every 256 bytes and so is the same in each piece; the second adds one
  // per piece. Offset 0 gives 0, offset 1 gives 131 and offset 65536 gives 0 + 1 = 1, so a lost
  // piece shifts the values after it.
  return static_cast<uint8_t>((offset * 131 + offset / kPiece) & 0xff);
}

// CPU time of the calling thread, which other processes on a loaded machine do not inflate.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Seconds and nanoseconds are both brought to milliseconds. Only differences between two calls
  // on the same thread mean anything.
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Case {
  const char* name;
  bool statedLength;
  bool toFile;
  // GoogleTest finds this by argument lookup and prints the name instead of the struct's raw
  // bytes.
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

class DownloadFrameCost : public testing::NetTest, public ::testing::WithParamInterface<Case> {
 protected:
  DownloadFrameCost() {
    auto piece = [](size_t offset, httplib::DataSink& sink) {
      // The subtraction is unsigned, so offset must not exceed kBody; the chunked route checks
      // that before calling.
      std::string bytes(std::min(kPiece, kBody - offset), '\0');
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(PatternAt(offset + i));
      // Passing on the result of write lets a closed connection stop the transfer.
      return sink.write(bytes.data(), bytes.size());
    };
    server_.Get("/sized", [piece](const httplib::Request&, httplib::Response& response) {
      // The provider holds its own copy of piece, since it runs long after this constructor has
      // returned.
      response.set_content_provider(
          kBody, "application/octet-stream",
          [piece](size_t offset, size_t, httplib::DataSink& sink) { return piece(offset, sink); });
    });
    server_.Get("/chunked", [piece](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/octet-stream",
                                            [piece](size_t offset, httplib::DataSink& sink) {
                                              if (offset >= kBody) {
                                                // Without a stated length, only done() tells the
                                                // client that the body has ended.
                                                sink.done();
                                                return true;
                                              }
                                              return piece(offset, sink);
                                            });
    });
  }
};

TEST_P(DownloadFrameCost, NoFrameSpendsMoreThanItsBudgetOnTheNetwork) {
  const Case& c = GetParam();
  ASSERT_TRUE(server_.Start());
  // Declared before the request, so the folder is removed after the request has been destroyed.
  testing::TempFolder folder;
  const auto target = folder / "staging" / "body.bin";
  const std::string url = server_.Url(c.statedLength ? "/sized" : "/chunked");
  WebRequest request = c.toFile ? WebRequest::GetFile(url, target, folder.Path()) : WebRequest::Get(url);
  request.Send();

  double worst = 0;
  int frames = 0;
  // Turns a stalled download into a failed assertion below instead of an endless loop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
    // Taken before the step, so the sleep fills up the rest of a 60 Hz frame and data gathers
    // between steps as it would in a game. A step that overruns is followed by no sleep.
    const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(16'667);
    const double before = ThreadMilliseconds();
    Step();
    // The worst frame counts, not the average, because one long frame is already a visible
    // stutter.
    worst = std::max(worst, ThreadMilliseconds() - before);
    ++frames;
    std::this_thread::sleep_until(frameEnd);
  }
  // Puts the figure in the test report even when the test passes.
  RecordProperty("worst_frame_ms", std::to_string(worst));
  ASSERT_TRUE(request.IsDone()) << "the download did not end in time";
  ASSERT_EQ(request.Outcome(), RequestOutcome::Success) << request.ErrorText();
  EXPECT_LT(worst, kFrameBudgetMs) << "over " << frames << " frames";

  if (c.toFile) {
    EXPECT_TRUE(request.Bytes().empty()) << "streamed, not kept";
    Result<std::vector<uint8_t>> written = Files::ReadAllBytes(target);
    ASSERT_TRUE(written) << written.ErrorMessage();
    ASSERT_EQ(written->size(), kBody);
    // A step of 4093 lands at least 16 times in each 64 KiB piece, since 16 * 4093 = 65488, and at
    // shifting positions within it. ASSERT stops at the first wrong byte.
    for (size_t offset = 0; offset < kBody; offset += 4093) ASSERT_EQ((*written)[offset], PatternAt(offset));
  } else {
    ASSERT_EQ(request.Bytes().size(), kBody);
    for (size_t offset = 0; offset < kBody; offset += 4093)
      ASSERT_EQ(request.Bytes()[offset], PatternAt(offset)) << offset;
  }
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, DownloadFrameCost,
                         ::testing::Values(Case{"MemoryOfStatedLength", true, false},
                                           Case{"MemoryOfNoStatedLength", false, false},
                                           Case{"FileOfStatedLength", true, true}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
