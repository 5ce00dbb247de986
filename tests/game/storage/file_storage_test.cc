/*
 * Runs FileStorage on a temporary data folder, both through its direct calls and through the
 * routines that read and write bytes. The direct calls return their result at once. The routines
 * hand theirs over as a yielded value, which LastValue collects by stepping them by hand, while
 * one test runs them under a component and the world's frames. Failures are provoked with real
 * obstacles, such as a file where a folder is needed, a folder as the target, or a link that leads
 * outside.
 */
#include "game/storage/file_storage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Steps a routine by hand until it ends and returns the last value of type T it yielded.
template <class T>
std::optional<T> LastValue(engine::Routine routine, int* steps = nullptr) {
  std::optional<T> last;
  int count = 0;
  // The bound turns a routine that never ends into a failed test instead of a hang.
  while (routine.MoveNext() && count < 100'000) {
    ++count;
    if (const T* value = routine.Current().Value().As<T>()) {
      last = *value;
    } else {
      // A step without a T is taken as waiting, and the short sleep gives the work behind it time
      // to move on.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  if (steps) *steps = count;
  // Stays empty if the routine never yielded a T, which is why the callers check it before use.
  return last;
}

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Has no behaviour of its own. It gives StartCoroutine a component to run on.
struct RoutineHost : engine::Component {};

// The temporary folder is the data folder: the storage writes only inside it.
class StorageFiles : public engine::testing::WorldTest {
 protected:
  StorageFiles() { engine::DataFolder::SetRoot(folder_.Path()); }
  ~StorageFiles() override {
    // The flag is static, so a test that turns it on would otherwise change the logging of the
    // tests after it.
    PlayerDataStore::IsDebugMode = false;
    engine::DataFolder::SetRoot({});
  }
  engine::testing::TempFolder folder_;
  FileStorage files_;
};

TEST_F(StorageFiles, WriteTextCreatesTheFolderOnceAndTellsTheDebugLog) {
  PlayerDataStore::IsDebugMode = true;
  engine::LogCapture log;
  const auto path = folder_ / "a/b/c.txt";
  EXPECT_EQ(files_.WriteText(path, "héllo"), path.string());
  EXPECT_TRUE(log.Contains("[DEBUG] Create directory: " + (folder_ / "a/b").string()));
  EXPECT_EQ(files_.ReadText(path).Value(), "héllo");

  log.Clear();
  EXPECT_EQ(files_.WriteText(folder_ / "a/b/d.txt", "x"), (folder_ / "a/b/d.txt").string());
  // The folder exists from the first write, so nothing is created and nothing is logged.
  EXPECT_FALSE(log.Contains("Create directory"));

  const std::vector<uint8_t> raw = engine::Files::ReadAllBytes(path).Value();
  // A UTF-8 byte-order mark would put 0xEF in front of the h.
  EXPECT_EQ(raw.front(), static_cast<uint8_t>('h')) << "no byte-order mark";
}

TEST_F(StorageFiles, WriteTextFailureIsTheEmptyTextAndAnErrorInEveryMode) {
  // A plain file named "file" stands where the next path needs a folder, so that folder cannot be
  // made. Debug mode is off here, and the error must be logged all the same.
  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "file", "x", folder_));
  engine::LogCapture log;
  EXPECT_EQ(files_.WriteText(folder_ / "file/inside.txt", "y"), "");
  EXPECT_TRUE(log.Contains("WriteText failed", engine::LogLevel::kError));
}

TEST_F(StorageFiles, WriteBytesReplacesTheFileAndReportsSuccess) {
  const auto path = folder_ / "deep/cache.bin";
  ASSERT_TRUE(engine::Files::CreateDirectories(folder_ / "deep", folder_));
  // The old content is longer on purpose: writing over it without cutting the file would leave
  // "newuch longer old content".
  ASSERT_TRUE(engine::Files::WriteAllText(path, "a much longer old content", path.parent_path()));
  auto result = LastValue<FileWriteResult>(files_.WriteBytes(path, Bytes("new")));
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->success) << result->error;
  EXPECT_EQ(engine::Files::ReadAllText(path).Value(), "new");

  // Neither x nor x/y exists, so WriteBytes has to make both folders itself.
  auto fresh = LastValue<FileWriteResult>(files_.WriteBytes(folder_ / "x/y/z.bin", Bytes("z")));
  ASSERT_TRUE(fresh && fresh->success);
  EXPECT_TRUE(files_.Exists(folder_ / "x/y/z.bin"));
}

TEST_F(StorageFiles, WriteBytesReportsAFailedWriteAndKeepsTheOldFile) {
  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "file", "x", folder_));
  engine::LogCapture log;
  auto blocked = LastValue<FileWriteResult>(files_.WriteBytes(folder_ / "file/inside.bin", Bytes("y")));
  ASSERT_TRUE(blocked);
  EXPECT_FALSE(blocked->success);
  EXPECT_FALSE(blocked->error.empty());

  // The target is a folder: the write fails at the rename, after the bytes went to a temporary file.
  ASSERT_TRUE(engine::Files::CreateDirectories(folder_ / "taken/keep", folder_));
  auto refused = LastValue<FileWriteResult>(files_.WriteBytes(folder_ / "taken", Bytes("y")));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->success);
  // The folder that stood at the target must survive with its content.
  EXPECT_TRUE(engine::Files::DirectoryExists(folder_ / "taken/keep"));
  EXPECT_TRUE(log.Contains("taken", engine::LogLevel::kError));
}

// A folder swapped for a link to elsewhere, or a path outside the data folder, never receives a write.
TEST_F(StorageFiles, WritesStayInTheDataFolderAndFollowNoLink) {
  engine::testing::TempFolder outside;
  // The path lies inside the data folder by its text, but the link leads out of it, so comparing
  // path prefixes alone would let the write through.
  std::filesystem::create_directory_symlink(outside.Path(), folder_ / "linked");
  engine::LogCapture log;
  EXPECT_EQ(files_.WriteText(folder_ / "linked/a.txt", "x"), "");
  auto linked = LastValue<FileWriteResult>(files_.WriteBytes(folder_ / "linked/deep/b.bin", Bytes("y")));
  ASSERT_TRUE(linked);
  EXPECT_FALSE(linked->success);
  EXPECT_EQ(files_.WriteText(outside / "c.txt", "x"), "");
  auto beyond = LastValue<FileWriteResult>(files_.WriteBytes(outside / "d.bin", Bytes("y")));
  ASSERT_TRUE(beyond);
  EXPECT_FALSE(beyond->success);
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path())) << "nothing landed outside";
  EXPECT_TRUE(log.Contains("WriteText failed", engine::LogLevel::kError));
}

TEST_F(StorageFiles, ReadBytesGivesTheFileOrTheFailureAsItsLastValue) {
  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "small", "abc", folder_));
  int steps = 0;
  auto read = LastValue<FileReadResult>(files_.ReadBytes(folder_ / "small"), &steps);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->success);
  EXPECT_EQ(read->bytes, Bytes("abc"));
  // The count only has to show that the result came from a step. How many waiting steps come
  // before it depends on timing.
  EXPECT_GE(steps, 1);

  auto missing = LastValue<FileReadResult>(files_.ReadBytes(folder_ / "missing"));
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->success);
  EXPECT_TRUE(missing->bytes.empty());
}

TEST_F(StorageFiles, HostedRoutinesRunToTheirEndWithoutBlockingTheFrame) {
  auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
  std::optional<FileReadResult> got;
  const auto path = folder_ / "hosted.bin";
  // The values are passed as parameters, not captured, because the lambda object is gone after
  // this statement while the routine still runs. Parameters live in the routine's own frame: path
  // as a copy, the other two as references to objects of the test.
  host->StartCoroutine([](FileStorage& files, std::filesystem::path path,
                          std::optional<FileReadResult>& got) -> engine::Routine {
    // Yielding the write makes the host wait for its end, and the read below needs the finished
    // file.
    co_yield files.WriteBytes(path, Bytes("hosted"));
    engine::Routine read = files.ReadBytes(path);
    // The read is stepped by hand because its result is one of the yielded values. Yielding a
    // frame after each step lets the world go on meanwhile.
    while (read.MoveNext()) {
      if (const auto* value = read.Current().Value().As<FileReadResult>()) got = *value;
      co_yield engine::Wait::NextFrame();
    }
  }(files_, path, got));
  // The worker may be slow on a loaded machine: wait on real time, not on a frame count.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Each Step runs a frame, which moves the routine on, and the sleep leaves the worker time
  // between frames.
  while (!got && std::chrono::steady_clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(got->bytes, Bytes("hosted"));
}

TEST_F(StorageFiles, SimpleOperationsTolerateMissingPaths) {
  // Deleting something that is not there counts as done, while reading it is a failure.
  EXPECT_TRUE(files_.DeleteFile(folder_ / "none"));
  EXPECT_TRUE(files_.DeleteDirectory(folder_ / "none"));
  EXPECT_FALSE(files_.ReadText(folder_ / "none"));

  ASSERT_TRUE(engine::Files::CreateDirectories(folder_ / "tree/a/b", folder_));
  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "tree/a/b/f", "x", folder_));
  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "tree/g", "x", folder_));
  EXPECT_FALSE(files_.Exists(folder_ / "tree")) << "a folder is not a file";
  EXPECT_TRUE(files_.Exists(folder_ / "tree/g"));
  // Removes the whole tree, with the nested folders and the files in them.
  EXPECT_TRUE(files_.DeleteDirectory(folder_ / "tree"));
  EXPECT_FALSE(engine::Files::DirectoryExists(folder_ / "tree"));

  ASSERT_TRUE(engine::Files::WriteAllText(folder_ / "f", "x", folder_));
  EXPECT_TRUE(files_.DeleteFile(folder_ / "f"));
  EXPECT_FALSE(files_.Exists(folder_ / "f"));
}

}  // namespace
}  // namespace tapline
