#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "game/gameplay/game_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/stage/map_data.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

engine::Camera* MakeCamera(const char* name) {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetEnabled(false);
  return camera;
}

}  // namespace

// Stages arrive in downloaded bundles: whatever play values and objects a stage document holds, the
// difficulty and screen-fitting steps run on it without a crash and leave the main camera in its limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (engine::Log::SetMinimumLevel(engine::LogLevel::kNone),
                       engine::PlayerPrefs::Use(nullptr), tapline::RegisterGameContent(), true);
  (void)ready;
  auto json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  engine::World world;
  engine::Screen::SetResolution(720, 1560);
  auto built = engine::DataDocuments::BuildObject(*json);
  if (!built) return 0;
  tapline::MapData* map = (*built)->GetComponentInChildren<tapline::MapData>(true);
  if (!map) return 0;
  engine::GameObject* host = engine::GameObject::Create("Game");
  host->SetActive(false);  // the steps are driven here, not by the controller's own start
  auto* controller = host->AddComponent<tapline::GameController>();
  controller->mainCamera = MakeCamera("MainCamera");
  controller->mapCamera = MakeCamera("MapCamera");
  controller->mapData = map;
  controller->background = *built;
  for (int difficulty : {0, 1, 2, 3, 7}) controller->ApplyDifficultyConfig(difficulty);
  controller->FitCamerasToScreen();
  const float cameraSize = controller->mainCamera->OrthographicSize();
  Check(cameraSize >= 3.5f && cameraSize <= 10);
  return 0;
}
