#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "game/ui/animation/i_beat_tick_listener.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/audio/linked_lame.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// Records every beat it is told of: its tempo and how long before the frame's time it was heard.
class BeatRecorder : public engine::Component, public IBeatTickListener {
 public:
  void Tick(int bpm, float sinceBeat) override {
    bpms.push_back(bpm);
    sinceBeats.push_back(sinceBeat);
  }
  std::vector<int> bpms;
  std::vector<float> sinceBeats;
};

// A World on the virtual audio device with its own data and assets folders, for song audio from files.
class SongAudioTest : public engine::testing::WorldTest {
 protected:
  static constexpr int kRate = 22050;

  SongAudioTest() {
    engine::AudioSystem::Current().UseVirtualDevice();
    engine::DataFolder::SetRoot(data_.Path());
    engine::Resources::SetRoot(assets_.Path());
  }
  ~SongAudioTest() override {
    engine::DataFolder::SetRoot({});
    engine::Resources::SetRoot({});
  }

  engine::AudioClip* Clip(const std::string& name, double seconds) {
    clips_.push_back(engine::AudioClip::Create(
        name, 1, kRate, engine::testing::Tone(kRate, 1, static_cast<int64_t>(seconds * kRate), 0.25f)));
    return clips_.back().get();
  }

  // An MP3 of a tone, written as "MusicData/<name>.mp3" under `root`.
  static void WriteSong(const std::filesystem::path& root, const std::string& name, double seconds) {
    WriteBytes(
        root, name + ".mp3",
        engine::testing::EncodeMp3(engine::testing::LinkedLame(), kRate, 1,
                                   engine::testing::Tone(kRate, 1, static_cast<int64_t>(seconds * kRate))));
  }
  static void WriteBytes(const std::filesystem::path& root, const std::string& file,
                         const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(root / "MusicData");
    ASSERT_TRUE(engine::Files::WriteAllBytes(root / "MusicData" / file, bytes, root).Ok());
  }

  // Steps frames until `done` holds, at most `limit` frames; false when it never did. Song files decode
  // on a worker in real time, so each frame also gives the worker a moment.
  template <class F>
  bool StepUntil(F&& done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  engine::testing::TempFolder data_;
  engine::testing::TempFolder assets_;
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

}  // namespace tapline::testing
