#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "game/modes/maker/character_maker_controller.h"
#include "game/modes/maker/character_maker_game_controller.h"
#include "game/modes/maker/list_character_maker_loader.h"
#include "game/scenes/game_scenes.h"

namespace tapline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The maker's scene drawn on a phone screen, on a data folder of its own, its figure built from the
// first part of every kind.
struct MakerScene {
  engine::World world;
  std::filesystem::path folder;
  CharacterMakerGameController* maker = nullptr;
  CharacterMakerData record;

  MakerScene() {
    char pattern[] = "/tmp/tapline-maker-bench-XXXXXX";
    folder = mkdtemp(pattern);
    engine::DataFolder::SetRoot(folder);
    engine::PlayerPrefs::Use(nullptr);
    engine::Screen::SetResolution(360, 640);
    world.Service<engine::Renderer>();
    RegisterGameContent();
    engine::SceneManager::LoadScene("CharacterMaker");
    world.Step(kFrame);
    world.Step(kFrame);
    maker = CharacterMakerGameController::instance.Get();
    for (int kind = 0; kind < 6; ++kind) {
      const std::string& id =
          maker->CatalogueOf(static_cast<CharacterPartType>(kind))->listCharacterPartData.back().id;
      std::string* fields[] = {&record.headId, &record.eyesId,      &record.mouthId,
                               &record.bodyId, &record.accessoryId, &record.musicId};
      *fields[kind] = id;
    }
    maker->OnClickMakeOneMoreCharacter();
    maker->characterMakerData = record;
    maker->characterMakerController->MakeCharacterForPreview(record);
    world.Step(kFrame);
  }
  ~MakerScene() {
    engine::DataFolder::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// One Make: the figure captured into a 256 × 256 target, the darkened copy, both PNGs written and the
// record appended to a stored list of one.
void BM_MakeOneCharacter(benchmark::State& state) {
  MakerScene scene;
  for (auto _ : state) {
    state.PauseTiming();
    (void)CharacterMakerStore::Save({});
    scene.maker->characterMakerData = scene.record;
    state.ResumeTiming();
    scene.maker->OnClickMakeCharacter();
  }
  state.SetLabel(std::to_string(CharacterMakerStore::Load().size()) + " stored");
}
BENCHMARK(BM_MakeOneCharacter)->Unit(benchmark::kMillisecond);

// Mix beat with 50 made characters stored: the old set destroyed, 50 figures built from their records
// with both avatars loaded, and their icons placed, up to the loader's callback.
void BM_MixBeatRebuildOf50(benchmark::State& state) {
  MakerScene scene;
  scene.maker->OnClickMakeCharacter();
  std::vector<CharacterMakerData> fifty(50, CharacterMakerStore::Load().front());
  (void)CharacterMakerStore::Save(fifty);
  size_t built = 0;
  for (auto _ : state) {
    scene.maker->OnClickMixBeat();
    for (int i = 0; i < 4; ++i) scene.world.Step(kFrame);
    built = scene.maker->listCharacterMakerLoader->madeCharacters.size();
    state.PauseTiming();
    scene.maker->OnClickHomeButton();
    scene.world.Step(kFrame);
    state.ResumeTiming();
  }
  state.SetLabel(std::to_string(built) + " made characters");
}
BENCHMARK(BM_MixBeatRebuildOf50)->Unit(benchmark::kMillisecond);

// A drawn frame with 50 figures dancing to their own loops.
void BM_FrameWith50FiguresLooping(benchmark::State& state) {
  MakerScene scene;
  // Copies of the empty figure the loader copies for each made character.
  const CharacterMakerController* figure =
      scene.maker->listCharacterMakerLoader->characterMakerControllerTemplate.Get();
  for (int i = 0; i < 50; ++i) {
    CharacterMakerController* copy = engine::Instantiate(figure);
    copy->GetTransform()->SetPosition(
        {static_cast<float>(i % 10) * 0.5f - 2.25f, static_cast<float>(i / 10) - 2, 0});
    copy->MakeCharacterForPreview(scene.record);
  }
  scene.world.Step(kFrame);
  for (auto _ : state) scene.world.Step(kFrame);
}
BENCHMARK(BM_FrameWith50FiguresLooping)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapline
