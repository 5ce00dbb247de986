/*
 * Opens a clip archive, checks its description against the limits, and then serves decoded frames
 * and the audio track. Raw entries are read under the mutex through ReadEntry, while the slow
 * decoding runs without it. Finished frames go into a cache ordered by last use, and audio decoded
 * ahead waits in a single slot until TakeAudioTrack collects it. The description, the audio flag
 * and the limits are const after construction, so they are read without the lock.
 */
#include "engine/video/video_archive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/data/record_json.h"
#include "engine/image/image_codec.h"

namespace engine {

namespace {

constexpr size_t kMaxInfoBytes = 64 * 1024;

Status CheckInfo(const VideoClipInfo& info, const VideoClipLimits& limits) {
  // The finite check is needed because NaN compares false with everything and would slip past both
  // range tests.
  if (!std::isfinite(info.frameRate) || info.frameRate <= 0 || info.frameRate > limits.maxFrameRate)
    return Error{"video: the frame rate must be above 0 and at most " + std::to_string(limits.maxFrameRate)};
  if (info.width < 1 || info.height < 1 || info.width > limits.maxWidth || info.height > limits.maxHeight)
    return Error{"video: a frame size of " + std::to_string(info.width) + "x" + std::to_string(info.height) +
                 " is outside 1x1.." + std::to_string(limits.maxWidth) + "x" +
                 std::to_string(limits.maxHeight)};
  if (info.frameCount < 1) return Error{"video: the clip has no frames"};
  if (info.frameCount > limits.maxFrames)
    return Error{"video: the clip has " + std::to_string(info.frameCount) + " frames, more than the " +
                 std::to_string(limits.maxFrames) + " allowed"};
  return OkStatus();
}

// Derives the archive's own caps from the clip's. The entry cap is the largest that any kind of
// entry may need; ReadEntry and Open then apply the narrower cap for the entry at hand.
BundleLimits ArchiveLimits(const VideoClipLimits& limits) {
  BundleLimits bundle;
  bundle.maxFileBytes = limits.maxFileBytes;
  // A negative maxFrames counts as 0, as the cast would otherwise turn it into a huge number. The
  // default 36000 allows 36016 entries.
  bundle.maxEntries = static_cast<size_t>(std::max(limits.maxFrames, 0)) + 16;  // info, audio, folders
  bundle.maxEntryBytes = std::max({limits.maxFrameBytes, limits.audio.maxInputBytes, kMaxInfoBytes});
  bundle.maxTotalBytes = 2 * limits.maxFileBytes;
  return bundle;
}

}  // namespace

void VideoClipInfo::Describe(RecordBuilder<VideoClipInfo>& r) {
  r.Field("frameRate", &VideoClipInfo::frameRate)
      .Field("width", &VideoClipInfo::width)
      .Field("height", &VideoClipInfo::height)
      .Field("frameCount", &VideoClipInfo::frameCount);
}

// Pads to at least six digits: 7 gives "frames/000007.png". A longer index is written in full, and
// the buffer has room for any int.
std::string VideoClipEntries::Frame(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "frames/%06d.png", index);
  return name;
}

VideoArchive::VideoArchive(std::unique_ptr<BundleArchive> archive, VideoClipInfo info, bool hasAudio,
                           const VideoClipLimits& limits)
    : archive_(std::move(archive)), info_(info), hasAudio_(hasAudio), limits_(limits) {}

Result<std::shared_ptr<VideoArchive>> VideoArchive::Open(std::vector<uint8_t> bytes,
                                                         const VideoClipLimits& limits) {
  auto archive = BundleArchive::Open(std::move(bytes), ArchiveLimits(limits));
  if (!archive) return Error{"video: " + archive.ErrorMessage()};
  // Refers to the archive object itself, not to the pointer, so it stays valid until the pointer
  // is moved into the VideoArchive at the end.
  BundleArchive& zip = *archive.Value();
  if (!zip.Contains(VideoClipEntries::kInfo)) return Error{"video: the clip has no clip.json"};
  auto text = zip.Read(VideoClipEntries::kInfo);
  if (!text) return Error{"video: " + text.ErrorMessage()};
  if (text->size() > kMaxInfoBytes) return Error{"video: clip.json is too large"};
  auto info =
      FromJson<VideoClipInfo>(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  if (!info) return Error{"video: clip.json: " + info.ErrorMessage()};
  // Must come before the loop below: it bounds frameCount, and with it the number of lookups and
  // names that the file can ask for.
  if (Status valid = CheckInfo(info.Value(), limits); !valid) return Error{valid.ErrorMessage()};
  for (int i = 0; i < info->frameCount; ++i)
    if (!zip.Contains(VideoClipEntries::Frame(i)))
      return Error{"video: the clip has no " + VideoClipEntries::Frame(i)};
  const bool hasAudio = zip.Contains(VideoClipEntries::kAudio);
  return std::shared_ptr<VideoArchive>(
      new VideoArchive(std::move(archive).Value(), info.Value(), hasAudio, limits));
}

// Takes the mutex itself, so a caller must not hold it; std::mutex cannot be locked twice by one
// thread.
Result<std::vector<uint8_t>> VideoArchive::ReadEntry(const std::string& name, size_t maxBytes) {
  std::lock_guard lock(mutex_);
  auto bytes = archive_->Read(name);
  if (!bytes) return Error{"video: " + bytes.ErrorMessage()};
  if (bytes->size() > maxBytes) return Error{"video: " + name + " is too large"};
  return bytes;
}

Result<std::shared_ptr<const Image>> VideoArchive::Frame(int index) {
  if (index < 0 || index >= info_.frameCount)
    return Error{"video: there is no frame " + std::to_string(index) + " in a clip of " +
                 std::to_string(info_.frameCount)};
  {
    std::lock_guard lock(mutex_);
    const auto hit =
        std::find_if(cache_.begin(), cache_.end(), [index](const Cached& c) { return c.index == index; });
    if (hit != cache_.end()) {
      // Moves the hit to the front and shifts those before it back by one: with A, B, C cached, a
      // hit on C leaves C, A, B.
      std::rotate(cache_.begin(), hit, hit + 1);
      return cache_.front().image;
    }
  }
  // Decoded outside the lock, so that a worker's decode never holds up the main thread's.
  auto decoded = DecodeFrame(index);
  if (!decoded) return decoded;
  std::lock_guard lock(mutex_);
  // Another thread may have decoded the same frame in the meantime. Its entry then stays, and this
  // caller still gets its own copy.
  if (std::none_of(cache_.begin(), cache_.end(), [index](const Cached& c) { return c.index == index; }))
    cache_.insert(cache_.begin(), {index, decoded.Value()});
  const size_t frameBytes = decoded.Value()->pixels.size();
  // Estimates the room from the newest frame's size, as a clip's frames share one width and
  // height. With the default 64 MiB, frames of 8 MiB keep 8 entries; a frame of 100 MiB divides to
  // 0 and is raised to 1.
  const size_t keep = std::max<size_t>(1, frameBytes > 0 ? limits_.cacheBytes / frameBytes : 1);
  // Drops the least recently used frames from the back. Images already handed out live on through
  // their shared pointers.
  if (cache_.size() > keep) cache_.resize(keep);
  return decoded;
}

Result<std::shared_ptr<const Image>> VideoArchive::DecodeFrame(int index) {
  const std::string name = VideoClipEntries::Frame(index);
  auto bytes = ReadEntry(name, limits_.maxFrameBytes);
  if (!bytes) return Error{bytes.ErrorMessage()};
  ImageLimits imageLimits;
  imageLimits.maxBytes = limits_.maxFrameBytes;
  imageLimits.maxWidth = limits_.maxWidth;
  imageLimits.maxHeight = limits_.maxHeight;
  auto image = DecodeImage(bytes.Value(), imageLimits);
  if (!image) return Error{"video: " + name + ": " + image.ErrorMessage()};
  // Holds the promise that Info() gives the size of every frame that Frame returns.
  if (image->width != info_.width || image->height != info_.height)
    return Error{"video: " + name + " is " + std::to_string(image->width) + "x" +
                 std::to_string(image->height) + ", not the clip's " + std::to_string(info_.width) + "x" +
                 std::to_string(info_.height)};
  return std::make_shared<const Image>(std::move(image).Value());
}

void VideoArchive::DecodeAudioTrack(const std::atomic<bool>* cancel) {
  {
    std::lock_guard lock(mutex_);
    // Skips work that would be thrown away. The lock is released before the decode, since
    // DecodeTrack takes it again through ReadEntry.
    if (!hasAudio_ || audioTaken_ || audio_) return;
  }
  Result<AudioBuffer> decoded = DecodeTrack(cancel);
  // A decode called off says nothing of the track: the next one tries again.
  if (cancel && cancel->load(std::memory_order_relaxed)) return;
  std::lock_guard lock(mutex_);
  // The state is checked again, as the track may have been taken or filled in during the decode. A
  // failed decode is kept too, so TakeAudioTrack reports it without trying again.
  if (!audioTaken_ && !audio_) audio_ = std::move(decoded);
}

Result<AudioBuffer> VideoArchive::TakeAudioTrack() {
  if (!hasAudio_) return Error{"video: the clip has no audio track"};
  {
    std::lock_guard lock(mutex_);
    // Set before any decoding here, so a DecodeAudioTrack still running drops its result instead
    // of storing one after the track was taken.
    audioTaken_ = true;
    if (audio_) {
      Result<AudioBuffer> kept = std::move(*audio_);
      audio_.reset();
      return kept;
    }
  }
  // Nothing was kept, so the caller's thread decodes now and cannot be called off. A second take
  // also ends here and decodes afresh.
  return DecodeTrack(nullptr);
}

Result<AudioBuffer> VideoArchive::DecodeTrack(const std::atomic<bool>* cancel) {
  auto bytes = ReadEntry(VideoClipEntries::kAudio, limits_.audio.maxInputBytes);
  if (!bytes) return Error{bytes.ErrorMessage()};
  try {
    if (DetectAudioFormat(bytes.Value()) != AudioFileFormat::Ogg)
      return Error{"video: audio.ogg: not an Ogg Vorbis file"};
    auto buffer = DecodeAudio(bytes.Value(), limits_.audio, AudioDecodeControl{nullptr, cancel});
    if (!buffer) return Error{"video: audio.ogg: " + buffer.ErrorMessage()};
    return buffer;
  } catch (const std::exception& e) {  // bad_alloc of a huge track: a failure, not a crash
    return Error{std::string("video: audio.ogg: ") + e.what()};
  }
}

}  // namespace engine
