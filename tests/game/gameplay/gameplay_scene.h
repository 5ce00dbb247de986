#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/song.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/text_score_bonus_effect.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/stage/map_data.h"

namespace tapline::testing {

// The game scene as play needs it, built in the running World (headless: the virtual audio device): a
// perfect line at kPerfectY, four lane spawn points kTravel above it (one second of travel at the base
// speed), a note container at the origin, short and long note templates, a judgement text, a health bar, a
// stage, and the song clock with its player. Shared by the gameplay tests and benchmark.
struct GameplayScene {
  static constexpr float kPerfectY = -2.5f;
  static constexpr float kTravel = 6.25f;
  static constexpr float kBottomY = -7.0f;
  static constexpr float kTopY = 6.0f;
  static constexpr std::array<float, 4> kLaneX{-2.4f, -0.8f, 0.8f, 2.4f};
  static constexpr int kRate = 8000;

  GameplayScene() {
    container = engine::GameObject::Create("Notes");
    engine::GameObject* lanes = engine::GameObject::Create("Lanes");
    controller = engine::GameObject::Create("Game")->AddComponent<GameController>();
    controller->boxsContainer = container;
    for (float x : kLaneX) {
      engine::GameObject* lane = engine::GameObject::Create("Lane");
      lane->GetTransform()->SetParent(lanes->GetTransform(), false);
      lane->GetTransform()->SetLocalPosition({x, kPerfectY + kTravel, 0});
      controller->defaulBoxPos.push_back(lane->GetTransform());
    }
    controller->tTapArea = Placed("TapArea", kPerfectY);
    controller->bottom1Transform = Placed("Bottom", kBottomY);
    controller->topTransform = Placed("Top", kTopY);
    controller->boxSquarePrefab = Template("ShortNote");
    controller->boxSquareLongPrefab = Template("LongNote");
    engine::GameObject* text = engine::GameObject::Create("JudgementText");
    controller->defaultTextScoreBonusEffect = text->AddComponent<TextScoreBonusEffect>();
    text->SetActive(false);
    health = engine::GameObject::Create("HealthBar")->AddComponent<HealthBar>();
    controller->healthBar = health;
    map = engine::GameObject::Create("Stage")->AddComponent<MapData>();
    controller->mapData = map;
    engine::GameObject* clock = engine::GameObject::Create("MusicController");
    player = clock->AddComponent<MusicPlayer>();
    music = clock->AddComponent<MusicController>();
    music->musicPlayer = player;
    controller->musicController = music;
  }

  // Puts the chart and a silent clip of `audioSeconds` into the stage and starts the song as the load
  // routine would; the song's audio then loads and the countdown begins.
  void StartSong(Song& song, const std::string& chartText, float audioSeconds) {
    chartAsset = std::make_unique<engine::TextAsset>(
        "chart", std::vector<uint8_t>(chartText.begin(), chartText.end()));
    clip = engine::AudioClip::Create("song", 1, kRate,
                                     std::vector<float>(static_cast<size_t>(audioSeconds * kRate), 0));
    map->noteDatas = {chartAsset.get()};
    map->musicInst = clip.get();
    controller->initGame(song, std::string(), false);
    health->Reset(map, 0);
  }

  bool IsMusicPlaying() const { return controller->isPlaying() && music->GetCurrentTimePlay() > 0; }

  static engine::Transform* Placed(const char* name, float y) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetPosition({0, y, 0});
    return object->GetTransform();
  }
  static engine::GameObject* Template(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<BoxBase>();
    object->SetActive(false);
    return object;
  }

  GameController* controller = nullptr;
  MusicController* music = nullptr;
  MusicPlayer* player = nullptr;
  MapData* map = nullptr;
  HealthBar* health = nullptr;
  engine::GameObject* container = nullptr;
  std::unique_ptr<engine::TextAsset> chartAsset;
  std::unique_ptr<engine::AudioClip> clip;
};

}  // namespace tapline::testing
