#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// Where the sound goes, numbered as the phone's audio service numbers its output types, so values the
// game stores or compares keep their meaning.
enum class AudioOutputKind {
  Unknown = 0,
  Earpiece = 1,
  Speaker = 2,
  WiredHeadset = 3,
  WiredHeadphones = 4,
  BluetoothSco = 7,
  BluetoothA2dp = 8,
};

bool IsBluetooth(AudioOutputKind kind);

// The OS bridge's audio part: the kind of output in use (the game adds latency for Bluetooth) and the
// music stream's volume with its maximum.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  virtual AudioOutputKind Kind() const = 0;
  virtual int MusicVolume() const = 0;
  virtual int MaxMusicVolume() const = 0;
  // Kept within [0, MaxMusicVolume()].
  virtual void SetMusicVolume(int volume) = 0;
  bool IsBluetooth() const { return engine::IsBluetooth(Kind()); }

  // The bridge in use: a DesktopAudioOutput unless another was put in.
  static AudioOutput& Current();
  // Null goes back to a fresh desktop bridge.
  static void Use(std::unique_ptr<AudioOutput> output);
};

// The desktop has no output routing to ask: it reports the speaker, unless SetKind or the environment
// variable TAPLINE_AUDIO_OUTPUT says otherwise ("speaker", "earpiece", "wired-headset", "headphones",
// "bluetooth-sco", "bluetooth-a2dp", or the kind's number). The music volume is a step of 0 to 15, full
// at start.
class DesktopAudioOutput : public AudioOutput {
 public:
  static constexpr int kMaxMusicVolume = 15;
  static constexpr const char* kEnvironmentVariable = "TAPLINE_AUDIO_OUTPUT";

  DesktopAudioOutput();

  AudioOutputKind Kind() const override { return kind_; }
  void SetKind(AudioOutputKind kind) { kind_ = kind; }
  int MusicVolume() const override { return volume_; }
  int MaxMusicVolume() const override { return kMaxMusicVolume; }
  void SetMusicVolume(int volume) override;

  // A kind by its name or number, as the environment variable gives it; none for other text.
  static std::optional<AudioOutputKind> ParseKind(std::string_view text);

 private:
  AudioOutputKind kind_ = AudioOutputKind::Speaker;
  int volume_ = kMaxMusicVolume;
};

}  // namespace engine
