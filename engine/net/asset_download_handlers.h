#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_decoder.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/core/object.h"
#include "engine/image/image_codec.h"
#include "engine/net/download_handler.h"
#include "engine/render/texture.h"

namespace engine {

// The body decoded as a PNG or JPEG into a texture, on the main thread once the download is done.
// The handler owns the texture: take it to keep it beyond the request.
class DownloadHandlerTexture final : public DownloadHandler {
 public:
  explicit DownloadHandlerTexture(ImageLimits limits = {}) : limits_(limits) {}

  // Null until the request has succeeded, and after TakeTexture.
  Ref<Texture2D> Texture() const { return Ref<Texture2D>(texture_.get()); }
  std::unique_ptr<Texture2D> TakeTexture() { return std::move(texture_); }

 protected:
  Completion Complete() override;

 private:
  ImageLimits limits_;
  std::unique_ptr<Texture2D> texture_;
};

// The body decoded as an audio clip (MPEG audio, Ogg Vorbis or WAV, told apart by content) on a worker
// thread: the request is done once the clip is made. The handler owns the clip: take it to keep it beyond
// the request.
class DownloadHandlerAudioClip final : public DownloadHandler {
 public:
  explicit DownloadHandlerAudioClip(std::string clipName, AudioDecodeLimits limits = {});
  ~DownloadHandlerAudioClip() override;

  // Null until the request has succeeded, and after TakeClip.
  Ref<AudioClip> Clip() const { return Ref<AudioClip>(clip_.get()); }
  std::unique_ptr<AudioClip> TakeClip() { return std::move(clip_); }

 protected:
  Completion Complete() override;
  Completion Poll() override;

 private:
  std::string clipName_;
  AudioDecodeLimits limits_;
  std::shared_ptr<AudioClipDecode> decode_;  // while the worker decodes
  std::unique_ptr<AudioClip> clip_;
};

// The body opened as an asset bundle. Open bundles belong to the bundle registry: AssetBundle::Unload
// closes this one, as it closes any other.
class DownloadHandlerAssetBundle final : public DownloadHandler {
 public:
  explicit DownloadHandlerAssetBundle(BundleOpenOptions options = {}) : options_(std::move(options)) {}

  // Null until the request has succeeded.
  Ref<AssetBundle> Bundle() const { return bundle_; }

 protected:
  Completion Complete() override;

 private:
  BundleOpenOptions options_;
  Ref<AssetBundle> bundle_;
};

}  // namespace engine
