/*
 * Checks how the desktop output gets its kind, from a name or number in an environment variable or
 * from a setter, and how it bounds the music volume. The variable and the current output are
 * shared by the whole process, so each step sets the variable before calling Use(nullptr) and the
 * test puts the default back at its end.
 */
#include "engine/audio/audio_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(AudioOutputTest, KindsParseByNameOrNumber) {
  struct Case {
    const char* text;
    std::optional<AudioOutputKind> kind;
  };
  // The whole text has to match, in its exact case: "8" is a kind while "8x" and "Bluetooth" are
  // not.
  const Case cases[] = {
      {"speaker", AudioOutputKind::Speaker},
      {"headphones", AudioOutputKind::WiredHeadphones},
      {"bluetooth-sco", AudioOutputKind::BluetoothSco},
      {"7", AudioOutputKind::BluetoothSco},
      {"bluetooth-a2dp", AudioOutputKind::BluetoothA2dp},
      {"8", AudioOutputKind::BluetoothA2dp},
      {"3", AudioOutputKind::WiredHeadset},
      {"5", std::nullopt},
      {"Bluetooth", std::nullopt},
      {"8x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopAudioOutput::ParseKind(c.text), c.kind) << c.text;
  EXPECT_TRUE(IsBluetooth(AudioOutputKind::BluetoothSco));
  EXPECT_TRUE(IsBluetooth(AudioOutputKind::BluetoothA2dp));
  EXPECT_FALSE(IsBluetooth(AudioOutputKind::WiredHeadphones));
}

TEST(AudioOutputTest, TheDesktopIsNotBluetoothUnlessTold) {
  // Cleared first, so that a value inherited from the shell cannot decide the result.
  unsetenv(DesktopAudioOutput::kEnvironmentVariable);
  AudioOutput::Use(nullptr);
  EXPECT_EQ(AudioOutput::Current().Kind(), AudioOutputKind::Speaker);
  EXPECT_FALSE(AudioOutput::Current().IsBluetooth());
  EXPECT_EQ(AudioOutput::Current().MusicVolume(), AudioOutput::Current().MaxMusicVolume());

  setenv(DesktopAudioOutput::kEnvironmentVariable, "bluetooth-a2dp", 1);
  AudioOutput::Use(nullptr);
  EXPECT_TRUE(AudioOutput::Current().IsBluetooth());
  EXPECT_EQ(static_cast<int>(AudioOutput::Current().Kind()), 8);

  setenv(DesktopAudioOutput::kEnvironmentVariable, "satellite", 1);
  {
    // Capturing starts before Use so that the warning about the unknown name falls inside it.
    LogCapture log;
    AudioOutput::Use(nullptr);
    EXPECT_EQ(AudioOutput::Current().Kind(), AudioOutputKind::Speaker);
    EXPECT_TRUE(log.Contains("satellite", LogLevel::kWarning));
  }
  unsetenv(DesktopAudioOutput::kEnvironmentVariable);

  auto desktop = std::make_unique<DesktopAudioOutput>();
  desktop->SetKind(AudioOutputKind::BluetoothSco);
  desktop->SetMusicVolume(99);
  AudioOutput::Use(std::move(desktop));
  EXPECT_TRUE(AudioOutput::Current().IsBluetooth());
  // Volumes out of range are clamped, not refused: 99 becomes 15 here and -3 becomes 0 below.
  EXPECT_EQ(AudioOutput::Current().MusicVolume(), 15);
  AudioOutput::Current().SetMusicVolume(-3);
  EXPECT_EQ(AudioOutput::Current().MusicVolume(), 0);
  AudioOutput::Use(nullptr);
}

}  // namespace
}  // namespace engine
