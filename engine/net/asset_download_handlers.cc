/*
 * Turns a finished response body into a texture, an audio clip or an opened bundle. Complete
 * starts the conversion, and an empty Completion means it is still running and Poll must be asked
 * again. Texture and bundle are finished within Complete; the clip is only started there and is
 * collected by Poll.
 */
#include "engine/net/asset_download_handlers.h"

#include "engine/audio/audio_clip_decode.h"

namespace engine {

DownloadHandler::Completion DownloadHandlerTexture::Complete() {
  Result<Image> image = DecodeImage(Bytes(), limits_);
  if (!image) return Error{image.ErrorMessage()};
  texture_ = Texture2D::FromImage(image.Value());
  return OkStatus();
}

DownloadHandlerAudioClip::DownloadHandlerAudioClip(std::string clipName, AudioDecodeLimits limits)
    : clipName_(std::move(clipName)), limits_(limits) {}

// Out of line: the decode operation is complete only here.
DownloadHandlerAudioClip::~DownloadHandlerAudioClip() = default;

DownloadHandler::Completion DownloadHandlerAudioClip::Complete() {
  decode_ = AudioClip::DecodeAsync(clipName_, Bytes(), limits_);
  // Asks at once, so a decode that is already done needs no further round.
  return Poll();
}

DownloadHandler::Completion DownloadHandlerAudioClip::Poll() {
  if (!decode_->IsDone()) return std::nullopt;
  Result<std::unique_ptr<AudioClip>> clip = decode_->TakeClip();
  // Dropped before the result is checked, so a failed decode is released too. Poll must not run
  // again after this, as it dereferences decode_.
  decode_.reset();
  if (!clip) return Error{clip.ErrorMessage()};
  clip_ = std::move(clip).Value();
  return OkStatus();
}

DownloadHandler::Completion DownloadHandlerAssetBundle::Complete() {
  Result<Ref<AssetBundle>> bundle = AssetBundle::OpenFromBytes(Bytes(), options_);
  if (!bundle) return Error{bundle.ErrorMessage()};
  bundle_ = bundle.Value();
  return OkStatus();
}

}  // namespace engine
