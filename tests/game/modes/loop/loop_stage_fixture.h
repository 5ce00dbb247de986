#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/catalogue/level_controller.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/loop_music_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/screens/scene_controller.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {

// `count` one-second clips ("<name>0", …) made for `timeLoop` seconds, kept alive by `owner`.
inline MusicLoopData TestLoopMusic(const std::string& name, int count, float timeLoop,
                                   std::vector<std::unique_ptr<engine::AudioClip>>& owner) {
  MusicLoopData music;
  music.timeLoop = timeLoop;
  for (int i = 0; i < count; ++i) {
    owner.push_back(
        engine::AudioClip::Create(name + std::to_string(i), 1, 8000, std::vector<float>(8000, 0.1f)));
    music.musicLoops.emplace_back(owner.back().get());
  }
  return music;
}

// A loop character that notes the animations it plays, with the game time of each.
class TimelineCharacter : public LoopCharacter {
 public:
  std::vector<std::pair<std::string, float>> played;
  void PlayAnimationByName(const std::string& name) override {
    played.emplace_back(name, engine::Time::GameTime());
  }
};

// A loop stage built in code: a controller with its clock and `kSlots` slots along x (slot i at
// x = 1.6i - 4.8, each 1.4 × 6 units: 45 × 192 pixels), each showing the template "Empty", under an
// orthographic camera of size 10 (the fitted portrait size) on a 360 × 640 screen. Characters are inactive
// templates without parent, which slots copy; icons are plain objects with a button bound to their tap.
class LoopStageTest : public engine::testing::WorldTest {
 protected:
  static constexpr int kSlots = 7;

  LoopStageTest() {
    engine::Screen::SetResolution(360, 640);
    engine::Input::Reset();
    camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10);
    camera->GetGameObject()->SetTag("MainCamera");
    empty = Template("Empty", 0);
    stage = engine::GameObject::Create("Stage");
    stage->SetActive(false);
    controller = stage->AddComponent<MusicLoopGameController>();
    engine::GameObject* clockObject = engine::GameObject::Create("Clock");
    clockObject->GetTransform()->SetParent(stage->GetTransform(), false);
    clock = clockObject->AddComponent<LoopMusicController>();
    controller->loopMusicController = clock;
    for (int i = 0; i < kSlots; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Slot" + std::to_string(i));
      object->GetTransform()->SetParent(stage->GetTransform(), false);
      object->GetTransform()->SetLocalPosition({1.6f * static_cast<float>(i) - 4.8f, 0, 0});
      object->AddComponent<engine::BoxCollider2D>()->SetSize({1.4f, 6.0f});
      auto* slot = object->AddComponent<LoopCharacterSlot>();
      slot->defaultCharacter = empty;
      engine::GameObject* marker = engine::GameObject::Create("Selected");
      marker->GetTransform()->SetParent(object->GetTransform(), false);
      marker->SetActive(false);
      slot->gSelected = marker;
      controller->loopCharacterSlots.emplace_back(slot);
      slots.push_back(slot);
    }
    previousAds_ = SceneController::showAdsAndLoading;
    // Counts the interstitials asked for; none is shown.
    SceneController::showAdsAndLoading = [this](bool isMain, std::function<void(bool)> onResult,
                                                std::function<void()>) {
      if (isMain) ++interstitials;
      if (onResult) onResult(false);
    };
  }
  ~LoopStageTest() override {
    SceneController::showAdsAndLoading = previousAds_;
    engine::Input::Reset();
    engine::Screen::Reset();
  }

  // Wakes the stage and runs its start-up until the player may act.
  void StartStage() {
    stage->SetActive(true);
    for (int i = 0; i < 200 && !controller->IsPlaying(); ++i) Step();
    ASSERT_TRUE(controller->IsPlaying());
  }

  // An inactive character template with `clips` one-second clips made for `timeLoop` seconds.
  template <class T = LoopCharacter>
  T* Template(const std::string& name, int clips, float timeLoop = 4.8f) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    object->AddComponent<engine::SpriteRenderer>();
    auto* character = object->AddComponent<T>();
    if (clips > 0) character->musicLoop = TestLoopMusic(name, clips, timeLoop, clips_);
    return character;
  }

  // An icon for the character, listed by the controller, with a button whose click is its tap (what a
  // replay and a drop run).
  LoopCharacterIcon* Icon(LoopCharacter* character) {
    engine::GameObject* object =
        engine::GameObject::Create("Icon" + std::to_string(controller->loopCharacterIcons.size()));
    auto* icon = object->AddComponent<LoopCharacterIcon>();
    icon->character = character;
    Bind(object->AddComponent<engine::Button>(), icon, "OnClick");
    controller->loopCharacterIcons.emplace_back(icon);
    return icon;
  }

  // Puts `character` into slot `index` through a new icon, as a tap with that slot as target does.
  LoopCharacterIcon* Place(LoopCharacter* character, int index) {
    LoopCharacterIcon* icon = Icon(character);
    icon->tempSlot = slots[static_cast<size_t>(index)];
    icon->OnClick();
    return icon;
  }
  // A level controller playing a song of this id, as the stage and its recorder read it.
  static LevelController* MakeLevel(const std::string& songId = "loop-song") {
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    auto song = std::make_shared<Song>();
    song->id = songId;
    level->listSong = {song};
    level->currentSongId = 0;
    return level;
  }
  static LoopGameActionTrackingController& Recorder() {
    return *LoopGameActionTrackingController::Instance();
  }

  // Where slot i's centre shows on screen.
  engine::Vector2 ScreenOf(int slot) const {
    const engine::Vector3 at =
        camera->WorldToScreenPoint(slots[static_cast<size_t>(slot)]->GetTransform()->Position());
    return {at.x, at.y};
  }

  engine::Camera* camera = nullptr;
  LoopCharacter* empty = nullptr;
  engine::GameObject* stage = nullptr;
  MusicLoopGameController* controller = nullptr;
  LoopMusicController* clock = nullptr;
  std::vector<LoopCharacterSlot*> slots;
  int interstitials = 0;

 private:
  std::vector<std::unique_ptr<engine::AudioClip>> clips_;
  SceneController::ShowAdsAndLoadingHook previousAds_;
};

}  // namespace tapline::testing
