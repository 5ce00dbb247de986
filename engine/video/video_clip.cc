/*
 * Wraps a shared VideoArchive as an engine object that can be built from bytes, from a local file
 * or by the resource system. FromFile and the loader both go through FromBytes, so the same checks
 * apply whichever way a clip comes in.
 */
#include "engine/video/video_clip.h"

#include <stdexcept>

#include "engine/resources/resources.h"
#include "engine/video/local_media.h"

namespace engine {

// The archive must not be null: the getters dereference it unchecked.
VideoClip::VideoClip(std::string name, std::shared_ptr<VideoArchive> archive) : archive_(std::move(archive)) {
  SetName(std::move(name));
}

Result<std::unique_ptr<VideoClip>> VideoClip::FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                        const VideoClipLimits& limits) {
  auto archive = VideoArchive::Open(std::move(bytes), limits);
  if (!archive) return Error{archive.ErrorMessage()};
  return std::make_unique<VideoClip>(std::move(name), std::move(archive).Value());
}

Result<std::unique_ptr<VideoClip>> VideoClip::FromFile(const std::filesystem::path& path,
                                                       const VideoClipLimits& limits) {
  auto bytes = ReadLocalMedia(path, limits.maxFileBytes);
  if (!bytes) return Error{"video: " + bytes.ErrorMessage()};
  // The stem drops the folder and the last extension: "video/intro.clip" is named "intro".
  return FromBytes(path.stem().string(), std::move(bytes).Value(), limits);
}

void VideoClip::RegisterResourceLoader() {
  Resources::RegisterLoader<VideoClip>(
      [](const ResourceFile& file) {
        // Resources are opened with the default limits.
        auto clip = FromBytes(file.name, file.bytes);
        // Resources reports a throwing loader once, with the path, where a bare null would say no more.
        if (!clip) throw std::runtime_error(clip.ErrorMessage());
        return std::move(clip).Value();
      },
      {".clip"});
}

// The clip keeps the AudioClip, so later calls return the same pointer, valid as long as the clip
// lives. A failure is not kept, and the next call tries again.
Result<AudioClip*> VideoClip::AudioTrack() {
  if (!audio_) {
    auto buffer = archive_->TakeAudioTrack();
    if (!buffer) return Error{buffer.ErrorMessage()};
    audio_ = std::make_unique<AudioClip>(Name(), std::move(buffer).Value());
  }
  return audio_.get();
}

std::string VideoClip::ToString() const {
  return Name() + " (VideoClip " + std::to_string(Width()) + "x" + std::to_string(Height()) + ", " +
         std::to_string(FrameCount()) + " frames)";
}

}  // namespace engine
