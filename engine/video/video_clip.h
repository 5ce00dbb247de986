#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/image/image.h"
#include "engine/video/video_archive.h"

namespace engine {

// A video asset: a clip archive (see VideoArchive) of numbered PNG frames with a frame rate and an
// optional Ogg Vorbis track. Frames are decoded when asked for, by index, with a small cache; the audio
// track becomes an AudioClip on first use. Main thread only, like every Object; the archive under it
// may be worked on by a preparing player's worker at the same time.
class VideoClip : public Object {
 public:
  VideoClip(std::string name, std::shared_ptr<VideoArchive> archive);

  static Result<std::unique_ptr<VideoClip>> FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                      const VideoClipLimits& limits = {});
  // Makes clip archives (".clip") built-in resources: Resources::Load<VideoClip>("Video/intro").
  static void RegisterResourceLoader();
  // Reads a local file (refused over the size cap before reading); named after the file's stem.
  static Result<std::unique_ptr<VideoClip>> FromFile(const std::filesystem::path& path,
                                                     const VideoClipLimits& limits = {});

  double FrameRate() const { return archive_->Info().frameRate; }
  int Width() const { return archive_->Info().width; }
  int Height() const { return archive_->Info().height; }
  int FrameCount() const { return archive_->Info().frameCount; }
  // Seconds: frameCount / frameRate.
  double Length() const { return archive_->Info().Length(); }
  bool HasAudio() const { return archive_->HasAudio(); }

  Result<std::shared_ptr<const Image>> Frame(int index) const { return archive_->Frame(index); }
  // The audio track, decoded on first call (or taken from a player's preparation); an error when the
  // clip has none or it does not decode. The clip owns it.
  Result<AudioClip*> AudioTrack();

  const std::shared_ptr<VideoArchive>& Archive() const { return archive_; }
  std::string ToString() const override;

 private:
  std::shared_ptr<VideoArchive> archive_;
  std::unique_ptr<AudioClip> audio_;
};

}  // namespace engine
