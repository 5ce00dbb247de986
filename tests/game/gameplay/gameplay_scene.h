#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/song.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/scenes/game_scene.h"
#include "game/stage/map_data.h"
#include "game/stage/test_map.h"

namespace tapline::testing {

// `count` notes `gap` seconds apart from 1.5 s over the four lanes, both sides (every third the
// opponent's), every eighth one held for 0.2 s.
inline std::string DenseChart(int count, float gap) {
  std::string player;
  std::string opponent;
  for (int i = 0; i < count; ++i) {
    std::string& side = i % 3 != 0 ? player : opponent;
    if (!side.empty()) side += ",";
    side += "[" + std::to_string((1.5f + gap * static_cast<float>(i)) * 1000) + "," + std::to_string(i % 4) +
            "," + (i % 8 == 0 ? "200" : "0") + "]";
  }
  return R"({"song": {"song": "Dense", "bpm": 120, "speed": 1, "notes": [{"mustHitSection": true, "sectionNotes": [)" +
         player + R"(]}, {"mustHitSection": false, "sectionNotes": [)" + opponent + "]}]}}";
}

// The game scene as the "Game" scene composes it (ComposeGameScene), built in the running World (headless:
// the virtual audio device), without a song: the tests put their own chart and a silent clip into the
// stage. Shared by the gameplay tests and benchmark.
struct GameplayScene : GameScene {
  static constexpr float kPerfectY = GameSceneLayout::kPerfectY;
  static constexpr float kTravel = GameSceneLayout::kTravel;
  static constexpr float kBottomY = GameSceneLayout::kBottomY;
  static constexpr float kTopY = GameSceneLayout::kTopY;
  static constexpr std::array<float, 4> kLaneX = GameSceneLayout::kLaneX;
  static constexpr int kRate = 8000;

  GameplayScene() : GameplayScene(ComposeGameScene(nullptr)) {}
  // `addController`: a mode's controller in place of the base one.
  explicit GameplayScene(AddGameController addController)
      : GameplayScene(ComposeGameScene(nullptr, NoteTravel::kDown, addController)) {}
  // The same over a mode's composition of the game scene, without a song.
  explicit GameplayScene(GameScene composed) : GameScene(composed) {
    // The tests place their touches in world units, so the controller reads them as they are; and play,
    // not the picture, is what they and the benchmark look at, so nothing is drawn.
    controller->mainCamera = nullptr;
    camera->SetEnabled(false);
    mapCamera->SetEnabled(false);
    canvas->SetEnabled(false);
    // The scene's stage is the one the song loads. A test song is named so the loader neither searches
    // nor hides the stage the tests look at.
    engine::GameObject* holder = engine::GameObject::Create("TestMap");
    holder->SetActive(false);
    auto* test = holder->AddComponent<TestMap>();
    test->testSong = "scene stage";
    test->mapData = map;
    holder->SetActive(true);
    // Tests that play without a song still judge at the tap line the song would have.
    controller->LoadConfig();
    controller->StartCoroutine(controller->LoadNoteThemeCor());
  }

  // Puts the chart and a silent clip of `audioSeconds` (or `music`) into the stage and runs the song's load
  // routine to its end; the song's audio then loads and the countdown begins.
  void StartSong(Song& song, const std::string& chartText, float audioSeconds,
                 std::unique_ptr<engine::AudioClip> music = nullptr) {
    chartAsset = std::make_unique<engine::TextAsset>(
        "chart", std::vector<uint8_t>(chartText.begin(), chartText.end()));
    clip = music ? std::move(music)
                 : engine::AudioClip::Create(
                       "song", 1, kRate, std::vector<float>(static_cast<size_t>(audioSeconds * kRate), 0));
    map->noteDatas = {chartAsset.get()};
    map->musicInst = clip.get();
    // The load places its own tap area.
    if (engine::Transform* tapArea = controller->tTapArea.Get())
      engine::DestroyImmediate(tapArea->GetGameObject());
    controller->initGame(song, std::string(), false);
    for (int i = 0; i < 600 && !controller->IsLevelLoaded(); ++i) engine::World::Current().Step(1.0 / 60.0);
    // A custom stage may have replaced the scene's, and a stage's own health bar the HUD's.
    health = controller->healthBar.Get();
    if (health) health->Reset(controller->mapData.Get(), 0);
  }

  bool IsMusicPlaying() const { return controller->isPlaying() && music->GetCurrentTimePlay() > 0; }

  // The benchmarks' song: DenseChart(notes, gap) over `audioSeconds` of silence, with health that never
  // runs out, stepped at `frameSeconds` until its music runs.
  void StartDenseSong(Song& song, int notes, float gap, float audioSeconds, double frameSeconds) {
    song.id = "bench";
    StartSong(song, DenseChart(notes, gap), audioSeconds);
    health->MAX_HEALTH = 1e9f;
    health->currentHealth = health->MAX_HEALTH / 2;
    for (int i = 0; i < 1200 && !IsMusicPlaying(); ++i) engine::World::Current().Step(frameSeconds);
  }

  std::unique_ptr<engine::TextAsset> chartAsset;
  std::unique_ptr<engine::AudioClip> clip;
};

}  // namespace tapline::testing
