#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/core/async_operation.h"
#include "engine/core/result.h"
#include "engine/video/video_archive.h"

namespace engine {

// The worker half of preparing a video: open the archive (when it comes from a file), decode the first
// frame and the audio track, so that the main thread only has to show them. Cancel calls the work off
// between steps and inside the read and the audio decode; destroying the operation cancels and waits
// for the worker.
class VideoPreparation : public AsyncOperation {
 public:
  // A clip already open.
  explicit VideoPreparation(std::shared_ptr<VideoArchive> archive);
  // A local file, read and opened on the worker.
  VideoPreparation(std::filesystem::path path, VideoClipLimits limits);
  ~VideoPreparation() override;
  VideoPreparation(const VideoPreparation&) = delete;
  VideoPreparation& operator=(const VideoPreparation&) = delete;

  bool IsDone() const override { return done_.load(std::memory_order_acquire); }
  void Cancel() { cancel_.store(true, std::memory_order_relaxed); }

  // Once done: the archive with its first frame cached and its audio decoded, or why not.
  const Result<std::shared_ptr<VideoArchive>>& Prepared() const { return result_; }

 private:
  void Run(std::shared_ptr<VideoArchive> archive, const std::filesystem::path& path,
           const VideoClipLimits& limits);

  Result<std::shared_ptr<VideoArchive>> result_{Error{"video: still preparing"}};
  std::atomic<bool> cancel_{false};
  std::atomic<bool> done_{false};
  std::thread worker_;  // last: it starts once the state it writes exists
};

}  // namespace engine
