#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/input_field.h"
#include "game/catalogue/level_controller.h"
#include "game/core/scene_names.h"
#include "game/menus/browse/freeplay/recorded_preview_popup.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/storage/player_data_store.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// An icon is selected with a slot exactly when that slot names it, and a slot names only selected icons.
void CheckStage(const tapline::MusicLoopGameController& stage) {
  for (const auto& icon : stage.loopCharacterIcons) {
    const tapline::LoopCharacterIcon* live = icon.Get();
    if (!live) continue;
    const tapline::LoopCharacterSlot* slot = live->slot.Get();
    Check(live->IsSelected() == (slot != nullptr));
    if (slot) Check(slot->icon.Get() == live);
  }
  for (const auto& slot : stage.loopCharacterSlots) {
    const tapline::LoopCharacterIcon* held = slot.Get() ? slot->icon.Get() : nullptr;
    if (held) Check(held->IsSelected() && held->slot.Get() == slot.Get());
  }
}

// The game from its first scene, kept across inputs as a player keeps it open between pastes.
struct Game {
  engine::World world;
  Game() {
    engine::Screen::SetResolution(360, 640);
    // Nothing here looks at pixels.
    world.Service<engine::Renderer>().SetEnabled(false);
    tapline::PlayerDataStore::isFirstHomeStart = false;
    tapline::PlayerDataStore::IsLoginBonusShown = true;
    engine::SceneManager::LoadScene(tapline::SceneNames::SCENE_HOME);
    Steps(60, 1.0 / 30);
  }
  void Steps(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) world.Step(seconds);
  }
};

}  // namespace

// A mix pasted into the preview popup is whatever the player put on the clipboard: any text is refused
// with a message or opens its song, whose loop stage replays it to its end, and at every frame of the
// replay the icons and the slots agree on who holds whom.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game* game = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    tapline::RegisterGameContent();
    return new Game;
  }();
  // Back where the popup lives, away from the last input's stage.
  engine::SceneManager::LoadScene(tapline::SceneNames::SCENE_MODE_SELECT());
  game->Steps(10, 1.0 / 30);

  engine::GameObject* object = engine::GameObject::Create("RecordedPreviewPopup");
  auto* popup = object->AddComponent<tapline::RecordedPreviewPopup>();
  popup->recordDataInputField = object->AddComponent<engine::InputField>();
  popup->recordDataInputField->SetTextWithoutNotify(std::string(reinterpret_cast<const char*>(data), size));
  popup->OnPreview();

  // The stage opens and its slots start (a refused text opens nothing), then the replay runs, at most one
  // action a frame, to its end.
  const auto stage = [] {
    const tapline::MusicLoopGameController* live = tapline::MusicLoopGameController::instance.Get();
    return live && live->IsPlaying() ? live : nullptr;
  };
  for (int frame = 0; frame < 90 && !stage(); ++frame) game->world.Step(1.0 / 20);
  for (int frame = 0; frame < 900 && stage(); ++frame) {
    CheckStage(*stage());
    const tapline::LoopGameActionTrackingController* recorder =
        tapline::LoopGameActionTrackingController::Instance();
    if (!recorder || !recorder->isReplaying) break;
    game->world.Step(1.0 / 20);
  }
  return 0;
}
