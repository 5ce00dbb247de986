#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/io/files.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "tapline_test_paths.h"
#include "tests/game/gameplay/gameplay_scene.h"
#include "tests/game/gameplay/heard_beat_support.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// One chart note for a section-layout chart.
struct ChartNote {
  float seconds;
  int lane;
  float lengthSeconds = 0;
  bool player = true;
};

// A section-layout chart of 2-second sections (4 beats at 120 bpm): the player's notes in the first, the
// opponent's in the second, then empty sections; with `changeSection` above 1, that section changes the
// tempo to `changedBpm`.
inline std::string SectionChart(const std::vector<ChartNote>& notes, int changeSection = -1,
                                int changedBpm = 0, int sectionCount = 40) {
  auto entries = [&](bool player) {
    std::string out;
    for (const ChartNote& n : notes) {
      if (n.player != player) continue;
      if (!out.empty()) out += ",";
      out += "[" + std::to_string(n.seconds * 1000) + "," + std::to_string(n.lane) + "," +
             std::to_string(n.lengthSeconds * 1000) + "]";
    }
    return out;
  };
  std::string sections = R"({"mustHitSection": true, "sectionNotes": [)" + entries(true) + "]}," +
                         R"({"mustHitSection": false, "sectionNotes": [)" + entries(false) + "]}";
  for (int i = 2; i < sectionCount; ++i) {
    sections += i == changeSection ? R"(,{"mustHitSection": true, "changeBPM": true, "bpm": )" +
                                         std::to_string(changedBpm) + R"(, "sectionNotes": []})"
                                   : std::string(R"(,{"mustHitSection": true, "sectionNotes": []})");
  }
  return R"({"song": {"song": "Test", "bpm": 120, "speed": 1, "notes": [)" + sections + "]}}";
}

// A built-in chart of the content (normal difficulty), else the fixture: 60 player notes 0.3 s apart over
// the four lanes from 1.5 s and 15 opponent notes between them.
inline std::string AutoplayChart() {
  if (engine::Ref<engine::TextAsset> builtIn = engine::Resources::Load<engine::TextAsset>("Level/week1_dawn"))
    return builtIn->Text();
  auto text = engine::Files::ReadAllText(TAPLINE_TEST_DATA_DIR "/gameplay/autoplay_chart.json");
  EXPECT_TRUE(text.Ok());
  return text.Ok() ? text.Value() : std::string();
}

// When the chart's last note ends; 0 when it does not load.
inline float ChartEndSeconds(const std::string& chart) {
  auto asset = std::make_unique<engine::TextAsset>("probe", std::vector<uint8_t>(chart.begin(), chart.end()));
  LevelData* loaded = engine::GameObject::Create("Probe")->AddComponent<LevelData>();
  const bool ok = loaded->Init(asset.get()).Ok();
  EXPECT_TRUE(ok) << "the chart does not load";
  float end = 0;
  if (ok)
    for (const BoxBaseData& record : loaded->boxes) end = std::max(end, record.EndTime());
  return end;
}

// A World holding the game scene (GameplayScene), stepped a frame at a time.
class GameplayTest : public engine::testing::WorldTest {
 protected:
  static constexpr float kPerfectY = GameplayScene::kPerfectY;
  static constexpr float kTravel = GameplayScene::kTravel;
  static constexpr float kBottomY = GameplayScene::kBottomY;
  static constexpr float kTopY = GameplayScene::kTopY;
  static constexpr std::array<float, 4> kLaneX = GameplayScene::kLaneX;

  explicit GameplayTest(AddGameController addController = nullptr)
      : device_(CapturingDevice()),
        listener_(device_),
        scene_(addController),
        controller_(scene_.controller),
        music_(scene_.music),
        player_(scene_.player),
        map_(scene_.map),
        health_(scene_.health) {
    GameConfig::AUTO_PLAY = false;
    song_.id = "test";
    Step();
  }
  ~GameplayTest() override {
    GameConfig::AUTO_PLAY = savedAutoPlay_;
    BoostItemState::ResetAll();
  }

  void StartSong(const std::string& chartText, float audioSeconds,
                 std::unique_ptr<engine::AudioClip> music = nullptr) {
    scene_.StartSong(song_, chartText, audioSeconds, std::move(music));
  }
  // Steps frames until the controller plays and the music runs.
  void StepUntilMusicPlays(double limit = 10) {
    for (int i = 0; i < static_cast<int>(limit / kFrame) && !scene_.IsMusicPlaying(); ++i) Step();
    ASSERT_TRUE(scene_.IsMusicPlaying()) << "the song never started";
  }
  float SongTime() const { return music_->GetCurrentTimePlay(); }

  // Notes of the controller's pools now in use.
  std::vector<BoxBase*> InUseNotes() const {
    std::vector<BoxBase*> out;
    auto add = [&out](const GameObjectPool* pool) {
      if (!pool) return;
      for (const auto& object : pool->InUseList())
        if (object && object->ActiveSelf())
          if (BoxBase* note = object->GetComponent<BoxBase>()) out.push_back(note);
    };
    add(controller_->boxSquarePool.get());
    add(controller_->boxSquareLongPool.get());
    return out;
  }
  // A finger at the lane's column on the press line, through the controller's candidate search and hit.
  BoxBase* PressLane(int lane) {
    const engine::Vector3 column(kLaneX[static_cast<size_t>(lane)], 0, 0);
    const std::vector<BoxBase*> candidates = controller_->FindTouchableNotes(column, false, false);
    if (candidates.empty()) return nullptr;
    controller_->TouchBoxAtLine(candidates.front(), 0, column, engine::Vector2(column.x, -1));
    return candidates.front();
  }

  // The default output, keeping what it plays so that a test can tell what was heard when.
  static engine::VirtualAudioDevice& CapturingDevice() {
    engine::VirtualAudioDevice::Config config;
    config.capture = true;
    return engine::AudioSystem::Current().UseVirtualDevice(config);
  }
  // Steps a frame and listens to it.
  void StepHeard(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Step();
      listener_.Scan();
    }
  }

  engine::VirtualAudioDevice& device_;
  PulseListener listener_;
  GameplayScene scene_;
  GameController* controller_ = nullptr;
  MusicController* music_ = nullptr;
  MusicPlayer* player_ = nullptr;
  MapData* map_ = nullptr;
  HealthBar* health_ = nullptr;
  Song song_;

 private:
  bool savedAutoPlay_ = GameConfig::AUTO_PLAY;
};

// The controller playing with its clocks held (the start clock below its threshold), so notes stay where
// a test puts them and refresh their positions each frame.
class HeldPlay : public GameplayTest {
 protected:
  explicit HeldPlay(AddGameController addController = nullptr) : GameplayTest(addController) {
    controller_->baseBoxSpeed = GameConfig::DEFAULT_BOX_SPEED;
    controller_->distanceMoving = kTravel;
    controller_->ChangeSpeed(GameConfig::DEFAULT_BOX_SPEED);
    controller_->bottomLinePosition = {0, kBottomY, 0};
    controller_->topLinePosition = {0, kTopY, 0};
    controller_->gameState = GameController::GameState::PLAYING;
    health_->Reset(map_, 0);
    // As a song's load ties the bar in play to the game over.
    health_->onDie.AddListener([game = engine::Ref<GameController>(controller_)] {
      if (GameController* live = game.Get()) live->PreGameOver();
    });
  }

  // A player note of `lane` at `distance` below the perfect line (long for a length in seconds above 0),
  // settled for a few frames.
  BoxBase* NoteAt(int lane, float distance, float length = 0) {
    records_.push_back(std::make_unique<BoxBaseData>());
    records_.back()->note_id = lane;
    records_.back()->mustHitSection = true;
    const float size = std::max(GameConfig::DEFAULT_BOX_SIZE, length * controller_->boxSpeed);
    BoxBase* note = controller_->SpawnNote(records_.back().get(), 0, length, size, true, lane, true, "", 0);
    note->GetTransform()->SetPosition({kLaneX[static_cast<size_t>(lane)], kPerfectY - distance, 0});
    Step(3);
    return note;
  }

  std::vector<std::unique_ptr<BoxBaseData>> records_;
};

}  // namespace tapline::testing
