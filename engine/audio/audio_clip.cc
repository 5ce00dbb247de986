#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_clip_decode.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"

namespace engine {

AudioClip::AudioClip(std::string name, AudioBuffer buffer)
    : frequency_(buffer.frequency), channels_(buffer.channels), frames_(buffer.Frames()) {
  SetName(std::move(name));
  buffer_ = std::make_shared<const AudioBuffer>(std::move(buffer));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  AudioBuffer buffer{frequency, channels, std::move(samples)};
  return std::make_unique<AudioClip>(std::move(name), std::move(buffer));
}

Result<std::unique_ptr<AudioClip>> AudioClip::FromBytes(std::string name, std::span<const uint8_t> bytes,
                                                        const AudioDecodeLimits& limits) {
  auto decoded = DecodeAudio(bytes, limits);
  if (!decoded) return Error{decoded.ErrorMessage()};
  return std::make_unique<AudioClip>(std::move(name), std::move(decoded).Value());
}

Result<std::unique_ptr<AudioClip>> AudioClip::FromFile(const std::filesystem::path& path,
                                                       const AudioDecodeLimits& limits) {
  auto bytes = Files::ReadAllBytes(path);
  if (!bytes) return Error{bytes.ErrorMessage()};
  auto clip = FromBytes(path.stem().string(), bytes.Value(), limits);
  if (!clip) return Error{path.filename().string() + ": " + clip.ErrorMessage()};
  return clip;
}

std::shared_ptr<AudioClipDecode> AudioClip::DecodeAsync(std::string name, std::vector<uint8_t> bytes,
                                                        const AudioDecodeLimits& limits) {
  return std::make_shared<AudioClipDecode>(
      std::move(name),
      [bytes = std::move(bytes)]() mutable -> Result<std::vector<uint8_t>> { return std::move(bytes); },
      limits);
}

std::shared_ptr<AudioClipDecode> AudioClip::LoadFileAsync(std::filesystem::path path,
                                                          const AudioDecodeLimits& limits) {
  std::string name = path.stem().string();
  return std::make_shared<AudioClipDecode>(
      std::move(name), [path = std::move(path)] { return Files::ReadAllBytes(path); }, limits);
}

void AudioClip::RegisterResourceLoader() {
  Resources::RegisterLoader<AudioClip>(
      [](const ResourceFile& file) {
        auto clip = FromBytes(file.name, file.bytes);
        // Resources reports a throwing loader once, with the path, where a bare null would say no more.
        if (!clip) throw std::runtime_error(clip.ErrorMessage());
        return std::move(clip).Value();
      },
      {".ogg", ".wav", ".mp3"});
}

float AudioClip::Length() const {
  return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f;
}

bool AudioClip::GetData(std::span<float> destination, int offsetFrames) const {
  if (!buffer_ || offsetFrames < 0) return false;
  const size_t first = static_cast<size_t>(offsetFrames) * channels_;
  if (first + destination.size() > buffer_->samples.size()) return false;
  std::copy_n(buffer_->samples.begin() + static_cast<std::ptrdiff_t>(first), destination.size(),
              destination.begin());
  return true;
}

std::string AudioClip::ToString() const {
  return Name() + " (AudioClip)";
}

}  // namespace engine
