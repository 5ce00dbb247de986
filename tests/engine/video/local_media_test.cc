/*
 * Checks two functions: LocalMediaPath, which turns a string into a file path or refuses it, and
 * ReadLocalMedia, which reads that path under a byte cap. The first is driven by a table of
 * accepted and refused spellings. The second gets a plain file first, then a pipe shared by
 * several threads, where the cap and the cancel flag must each be able to end a read that sees no
 * end of data.
 */
#include "engine/video/local_media.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/video/video_fixtures.h"

namespace engine {
namespace {

TEST(LocalMediaTest, PathsAndFileUrlsAreLocalAndEverythingElseIsNot) {
  struct Case {
    const char* url;
    const char* path;  // null: refused
  };
  // Percent escapes are decoded and the query and fragment dropped, so "My%20Song.ogg?x=1#t" gives
  // "My Song.ogg". A colon inside a plain path does not make it a URL, as "/tmp/odd:name.zip"
  // shows.
  const Case cases[] = {
      {"clips/intro.zip", "clips/intro.zip"},
      {"/tmp/a b.zip", "/tmp/a b.zip"},
      {"/tmp/odd:name.zip", "/tmp/odd:name.zip"},
      {"file:///tmp/intro.zip", "/tmp/intro.zip"},
      {"FILE:///tmp/intro.zip", "/tmp/intro.zip"},
      {"file://localhost/tmp/intro.zip", "/tmp/intro.zip"},
      {"file:/tmp/intro.zip", "/tmp/intro.zip"},
      {"file:///tmp/My%20Song.ogg?x=1#t", "/tmp/My Song.ogg"},
      {"", nullptr},
      {"https://videos.example.com/watch?v=1", nullptr},
      {"http://127.0.0.1/song.ogg", nullptr},
      {"rtmp://live.example.com/stream", nullptr},
      {"file://elsewhere/tmp/intro.zip", nullptr},
      {"file:relative.zip", nullptr},
      {"file:///tmp/bad%2", nullptr},
      {"file:///tmp/nul%00.zip", nullptr},
  };
  for (const Case& c : cases) {
    auto path = LocalMediaPath(c.url);
    if (c.path) {
      ASSERT_TRUE(path) << c.url << ": " << path.ErrorMessage();
      EXPECT_EQ(path.Value(), std::filesystem::path(c.path)) << c.url;
    } else {
      EXPECT_FALSE(path) << c.url;
    }
  }
  // A refused URL may carry private values in its query, so the message must not repeat them.
  EXPECT_EQ(LocalMediaPath("https://h.example/p?token=secret").ErrorMessage().find("secret"),
            std::string::npos);
}

TEST(LocalMediaTest, ReadsFilesAndPipesWithinTheCap) {
  testing::TempFolder folder;
  const std::vector<uint8_t> bytes(1000, 7);
  ASSERT_TRUE(Files::WriteAllBytes(folder / "file.bin", bytes, folder));
  // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999.
  EXPECT_EQ(ReadLocalMedia(folder / "file.bin", 1000).Value(), bytes);
  auto over = ReadLocalMedia(folder / "file.bin", 999);
  ASSERT_FALSE(over);
  EXPECT_NE(over.ErrorMessage().find("more than the 999"), std::string::npos);
  EXPECT_FALSE(ReadLocalMedia(folder / "missing.bin", 1000));
  EXPECT_FALSE(ReadLocalMedia(folder.Path(), 1000)) << "a folder";

  // A pipe delivers late, and its end is the end of the data.
  testing::StalledPipe pipe(folder / "pipe");
  // The delay makes it likely that the reader is already waiting on an empty pipe when the data
  // comes.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    ASSERT_EQ(::write(pipe.Writer(), bytes.data(), bytes.size()), 1000);
  });
  std::atomic<bool> cancel{false};
  std::thread reader([&] {
    // The fixture keeps its own write end open, so no end of data arrives here. The read finishes
    // because 1000 bytes exceed the cap of 600.
    auto read = ReadLocalMedia(pipe.Path(), 600, &cancel);
    ASSERT_FALSE(read);
    EXPECT_NE(read.ErrorMessage().find("more than the 600"), std::string::npos) << read.ErrorMessage();
  });
  writer.join();
  reader.join();

  std::thread stalled([&] {
    // At least 601 of the 1000 bytes were taken above, so at most 399 are left in the pipe. That
    // is under the cap, and the read goes on waiting until the flag is set.
    auto read = ReadLocalMedia(pipe.Path(), 600, &cancel);
    ASSERT_FALSE(read);
    EXPECT_NE(read.ErrorMessage().find("called off"), std::string::npos) << read.ErrorMessage();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  cancel = true;
  stalled.join();
}

}  // namespace
}  // namespace engine
