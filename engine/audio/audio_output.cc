/*
 * Keeps one output bridge for the whole program and supplies the desktop one. Current() hands out
 * the installed bridge and builds a desktop one when the slot is empty; Use() replaces it. The
 * desktop constructor takes its kind from the environment through ParseKind and stays on the
 * speaker when that gives none.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

std::unique_ptr<AudioOutput>& Installed() {
  static std::unique_ptr<AudioOutput> output;
  return output;
}

}  // namespace

bool IsBluetooth(AudioOutputKind kind) {
  return kind == AudioOutputKind::BluetoothSco || kind == AudioOutputKind::BluetoothA2dp;
}

AudioOutput& AudioOutput::Current() {
  auto& output = Installed();
  if (!output) output = std::make_unique<DesktopAudioOutput>();
  return *output;
}

// Destroys the bridge installed before, so a reference got from Current() must not be kept across
// this call.
void AudioOutput::Use(std::unique_ptr<AudioOutput> output) {
  Installed() = std::move(output);
}

DesktopAudioOutput::DesktopAudioOutput() {
  const char* text = std::getenv(kEnvironmentVariable);
  if (!text || !*text) return;
  if (auto kind = ParseKind(text))
    kind_ = *kind;
  else
    Log::Warning(std::string("audio: ") + kEnvironmentVariable + " names no output kind ('" + text +
                 "'); using the speaker");
}

void DesktopAudioOutput::SetMusicVolume(int volume) {
  volume_ = std::clamp(volume, 0, kMaxMusicVolume);
}

std::optional<AudioOutputKind> DesktopAudioOutput::ParseKind(std::string_view text) {
  struct Name {
    std::string_view name;
    AudioOutputKind kind;
  };
  static constexpr Name kNames[] = {
      {"speaker", AudioOutputKind::Speaker},
      {"earpiece", AudioOutputKind::Earpiece},
      {"wired-headset", AudioOutputKind::WiredHeadset},
      {"headphones", AudioOutputKind::WiredHeadphones},
      {"bluetooth-sco", AudioOutputKind::BluetoothSco},
      {"bluetooth-a2dp", AudioOutputKind::BluetoothA2dp},
  };
  for (const Name& entry : kNames)
    if (entry.name == text) return entry.kind;
  int number = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text: "7" passes, while "7x" stops at the x and gives none.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The number must also be in the table, so 5, or 0 for Unknown, gives none.
  for (const Name& entry : kNames)
    if (static_cast<int>(entry.kind) == number) return entry.kind;
  return std::nullopt;
}

}  // namespace engine
