/*
 * Runs one preparation on its own thread, started by the constructor. Both constructors lead to
 * Run, which opens a file if no archive was given and then decodes; it writes result_ and finally
 * done_, and the owner reads the result only after IsDone.
 */
#include "engine/video/video_preparation.h"

#include <exception>
#include <string>

#include "engine/video/local_media.h"

namespace engine {

VideoPreparation::VideoPreparation(std::shared_ptr<VideoArchive> archive)
    : worker_([this, archive = std::move(archive)] { Run(archive, {}, archive->Limits()); }) {}

VideoPreparation::VideoPreparation(std::filesystem::path path, VideoClipLimits limits)
    : worker_([this, path = std::move(path), limits] { Run(nullptr, path, limits); }) {}

// The flag is set before the join so that the wait is short; the join is required because the
// worker uses this object's members.
VideoPreparation::~VideoPreparation() {
  Cancel();
  if (worker_.joinable()) worker_.join();
}

void VideoPreparation::Run(std::shared_ptr<VideoArchive> archive, const std::filesystem::path& path,
                           const VideoClipLimits& limits) {
  const Error cancelled{"video: the preparation was called off"};
  try {
    if (!archive) {
      auto bytes = ReadLocalMedia(path, limits.maxFileBytes, &cancel_);
      if (!bytes) {
        result_ = Error{"video: " + bytes.ErrorMessage()};
      } else if (auto opened = VideoArchive::Open(std::move(bytes).Value(), limits); !opened) {
        result_ = Error{opened.ErrorMessage()};
      } else {
        archive = std::move(opened).Value();
      }
    }
    // Cancellation wins over a successful open, before any decoding starts.
    if (archive && cancel_.load(std::memory_order_relaxed)) {
      result_ = cancelled;
    } else if (archive) {
      auto first = archive->Frame(0);
      if (!first) {
        result_ = Error{first.ErrorMessage()};
      } else {
        archive->DecodeAudioTrack(&cancel_);
        result_ = cancel_.load(std::memory_order_relaxed) ? Result<std::shared_ptr<VideoArchive>>(cancelled)
                                                          : Result<std::shared_ptr<VideoArchive>>(archive);
      }
    }
  } catch (const std::exception& e) {  // bad_alloc of a huge clip: a failure, not a crash
    result_ = Error{std::string("video: the preparation failed: ") + e.what()};
  }
  // Reached on success, failure and cancellation alike. The release store pairs with the acquire
  // load in IsDone, so a thread that sees true also sees the finished result_.
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
