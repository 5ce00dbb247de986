#include "engine/io/async_file_operation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

// The main thread's way of waiting: poll once per "frame".
void PollUntilDone(const AsyncOperation& operation) {
  while (!operation.IsDone()) std::this_thread::yield();
}

TEST(AsyncFileOperationTest, WriteThenReadOnWorkers) {
  TempFolder temp;
  const std::vector<uint8_t> bytes(300000, 0x5A);
  auto write = Files::WriteAllBytesAsync(temp / "big.bin", bytes, temp);
  PollUntilDone(*write);
  ASSERT_TRUE(write->GetResult().Ok()) << write->GetResult().ErrorMessage();
  EXPECT_TRUE(write->GetResult().Value().empty());
  EXPECT_FLOAT_EQ(write->Progress(), 1.0f);

  auto read = Files::ReadAllBytesAsync(temp / "big.bin");
  PollUntilDone(*read);
  ASSERT_TRUE(read->GetResult().Ok());
  EXPECT_EQ(read->GetResult().Value(), bytes);
}

TEST(AsyncFileOperationTest, FailuresComeBackAsResults) {
  TempFolder temp;
  auto read = Files::ReadAllBytesAsync(temp / "missing.bin");
  PollUntilDone(*read);
  EXPECT_FALSE(read->GetResult().Ok());

  auto write = Files::WriteAllBytesAsync(temp / "no-folder" / "x.bin", {1, 2, 3}, temp);
  EXPECT_FALSE(write->GetResult().Ok()) << "GetResult waits for the worker";
  EXPECT_TRUE(write->IsDone());

  AsyncFileOperation throwing([]() -> Result<std::vector<uint8_t>> { throw std::runtime_error("boom"); });
  EXPECT_NE(throwing.GetResult().ErrorMessage().find("boom"), std::string::npos);
}

// A process ending without its tear-down waits for the writes under way, held by nobody's wait yet.
TEST(AsyncFileOperationTest, WaitForAllReturnsOnceEveryRunningWorkerIsDone) {
  AsyncFileOperation::WaitForAll();  // none running: returns at once
  std::atomic<bool> release{false}, finished{false};
  AsyncFileOperation held([&]() -> Result<std::vector<uint8_t>> {
    while (!release.load()) std::this_thread::yield();
    finished = true;
    return std::vector<uint8_t>{};
  });
  std::thread waiter([&] {
    AsyncFileOperation::WaitForAll();
    EXPECT_TRUE(finished.load()) << "returned before the worker's work was done";
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(finished.load());
  release = true;
  waiter.join();
  EXPECT_TRUE(held.IsDone());
}

TEST(AsyncFileOperationTest, DroppingARunningOperationWaitsForIt) {
  TempFolder temp;
  const std::vector<uint8_t> bytes(1 << 20, 7);
  Files::WriteAllBytesAsync(temp / "dropped.bin", bytes, temp).reset();
  // The destructor joined the worker, so the write is complete now rather than racing this read.
  EXPECT_EQ(Files::ReadAllBytes(temp / "dropped.bin").Value(), bytes);
}

}  // namespace
}  // namespace engine
