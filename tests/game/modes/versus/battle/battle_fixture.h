#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/music_battle_character.h"
#include "game/modes/versus/battle/battle_character_slot.h"
#include "game/modes/versus/battle/music_battle_character_deck_ui.h"
#include "game/modes/versus/battle/music_battle_controller.h"
#include "game/modes/versus/battle/music_battle_game_controller.h"
#include "game/modes/versus/battle/music_battle_game_ui.h"
#include "tests/game/modes/loop/loop_stage_fixture.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// Fighter values in the order of the record: maxHp, hp, attack, defense, speed.
struct Stats {
  int maxHp, hp, attack, defense, speed;
};

// A battle built in code: `kSlots` slots a side (the player's at y -2, the enemy's at y 2), `kDeck` deck
// entries, a HUD with its texts, timers and popups, the battle clock and a camera of size 5 on a 360 × 640
// screen. Characters are inactive templates without parent, which slots copy; the stage starts inactive so
// that a test can set it up before the controller's start-up.
class BattleTest : public engine::testing::WorldTest {
 protected:
  static constexpr int kSlots = 3;
  static constexpr int kDeck = 3;

  BattleTest() {
    engine::Screen::SetResolution(360, 640);
    engine::Input::Reset();
    engine::Random::InitState(7);
    camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    camera->GetGameObject()->SetTag("MainCamera");
    stage = engine::GameObject::Create("Battle");
    stage->SetActive(false);
    controller = stage->AddComponent<MusicBattleGameController>();
    engine::GameObject* clockObject = Child("Clock", stage);
    clock = clockObject->AddComponent<MusicBattleController>();
    controller->battleMusicLoopController = clock;
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < kSlots; ++i) {
        engine::GameObject* object = Child((side == 0 ? "Player" : "Enemy") + std::to_string(i), stage);
        object->GetTransform()->SetLocalPosition(
            {2.0f * static_cast<float>(i) - 2, side == 0 ? -2.0f : 2.0f, 0});
        auto* slot = object->AddComponent<BattleCharacterSlot>();
        engine::GameObject* bar = Child("Health", object);
        slot->healthSlider = bar->AddComponent<engine::Slider>();
        bar->SetActive(false);
        engine::GameObject* text = Child("Damage", object);
        slot->damageReceivedText = text->AddComponent<engine::UiText>();
        text->SetActive(false);
        (side == 0 ? controller->listPlayerCharacterSlots : controller->listEnemyCharacterSlots)
            .emplace_back(slot);
        (side == 0 ? player : enemy).push_back(slot);
      }
    for (int i = 0; i < kDeck; ++i) {
      engine::GameObject* object = Child("Deck" + std::to_string(i), stage);
      auto* entry = object->AddComponent<MusicBattleCharacterDeckUI>();
      entry->icon = object->AddComponent<engine::UiImage>();
      controller->listCharacterDeckUI.emplace_back(entry);
      deck.push_back(entry);
    }
    engine::GameObject* hud = Child("Hud", stage);
    ui = hud->AddComponent<MusicBattleGameUI>();
    ui->preparePhaseStatus = Child("Prepare", hud);
    ui->attackPhaseStatus = Child("Attack", hud);
    ui->preparePhaseImage = ui->preparePhaseStatus->AddComponent<engine::UiImage>();
    ui->attackPhaseImage = ui->attackPhaseStatus->AddComponent<engine::UiImage>();
    ui->numPlayerCharacterAvailableText = Child("PlayerCount", hud)->AddComponent<engine::UiText>();
    ui->numEnemyCharacterAvailableText = Child("EnemyCount", hud)->AddComponent<engine::UiText>();
    ui->gameOverPopup = Child("GameOver", hud);
    ui->winPopup = Child("Win", ui->gameOverPopup.Get());
    ui->losePopup = Child("Lose", ui->gameOverPopup.Get());
    for (engine::GameObject* hidden : {ui->gameOverPopup.Get(), ui->winPopup.Get(), ui->losePopup.Get()})
      hidden->SetActive(false);
    controller->gameUI = ui;
    controller->iconHand = Child("Hand", stage);
  }
  ~BattleTest() override {
    engine::Input::Reset();
    engine::Screen::Reset();
  }

  static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    return object;
  }

  // An inactive character template with `clips` one-second clips made for `timeLoop` seconds and, unless
  // `stats` is null, fighter values set as scene data does.
  LoopCharacter* Fighter(const std::string& name, const Stats* stats, int clips = 2, float timeLoop = 4.8f) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    object->AddComponent<engine::SpriteRenderer>();
    auto* character = object->AddComponent<LoopCharacter>();
    if (stats) {
      auto* fighter = object->AddComponent<MusicBattleCharacter>();
      fighter->maxHp = stats->maxHp;
      fighter->hp = stats->hp;
      fighter->attack = stats->attack;
      fighter->defense = stats->defense;
      fighter->speed = stats->speed;
      character->musicBattleCharacter = fighter;
    }
    if (clips > 0) character->musicLoop = TestLoopMusic(name, clips, timeLoop, clips_);
    return character;
  }
  LoopCharacter* Fighter(const std::string& name, Stats stats, int clips = 2, float timeLoop = 4.8f) {
    return Fighter(name, &stats, clips, timeLoop);
  }

  // Wakes the stage and runs its first frame: the controller's and the clock's start-ups number the
  // slots, and loop 1, a prepare phase, begins.
  void StartBattle() {
    stage->SetActive(true);
    Step();
  }

  // The fighter standing in the slot; null for an empty one.
  static MusicBattleCharacter* FighterIn(const BattleCharacterSlot* slot) { return slot->Fighter(); }
  static std::string NameIn(const BattleCharacterSlot* slot) {
    return slot->character.Get() ? slot->character->GetGameObject()->Name() : "-";
  }
  std::vector<std::string> Field(const std::vector<BattleCharacterSlot*>& side) const {
    std::vector<std::string> names;
    for (const BattleCharacterSlot* slot : side) names.push_back(NameIn(slot));
    return names;
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* stage = nullptr;
  MusicBattleGameController* controller = nullptr;
  MusicBattleController* clock = nullptr;
  MusicBattleGameUI* ui = nullptr;
  std::vector<BattleCharacterSlot*> player;
  std::vector<BattleCharacterSlot*> enemy;
  std::vector<MusicBattleCharacterDeckUI*> deck;

 private:
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
};

}  // namespace tapline::testing
