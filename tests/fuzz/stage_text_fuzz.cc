#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/persistent_call.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "game/core/game_static_store.h"
#include "game/gameplay/animation_tool.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/stage/map_data.h"
#include "game/stage/stage_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The readers on their own: numbers come out finite, easings are curves the engine knows.
void ReadFields(std::string_view text) {
  const tapline::StageText fields(text);
  for (size_t count : {1u, 2u, 3u})
    if (const auto numbers = fields.Numbers("Fuzz", count)) {
      Check(numbers->size() == count);
      for (float number : *numbers) Check(std::isfinite(number));
    }
  for (size_t i = 0; i < 4; ++i) {
    Check(std::isfinite(fields.NumberOr(i, 1)));
    if (const auto corner = fields.Vector(i))
      Check(std::isfinite(corner->x) && std::isfinite(corner->y) && std::isfinite(corner->z));
    const int ease = static_cast<int>(fields.EaseOr(i));
    Check(ease >= 1 && ease < engine::Easing::kCount);
  }
}

// Every text operation of the scripting tool on a running game; a text a strict operation refuses leaves
// the scroll speed and the cameras as they were.
void RunToolTexts(std::string_view text) {
  static const char* const kOperations[] = {
      "ChangeScrollSpeed",   "AddScrollSpeed",      "SetMapZoom",         "SetMainCamZoom46",
      "AddCameraZoom55",     "SetCameraZoom",       "SetCameraHudZoom54", "AddCameraHudZoom54",
      "ScreenShakePosition", "ScreenShakeRotation", "ScreenShakeScale",   "RandomPosition",
      "RandomRotation"};
  if (text.empty()) return;
  const char* operation = kOperations[static_cast<unsigned char>(text[0]) % std::size(kOperations)];
  text.remove_prefix(1);

  engine::World world;
  engine::GameObject* host = engine::GameObject::Create("Game");
  host->SetActive(false);
  auto* game = host->AddComponent<tapline::GameController>();
  engine::GameObject::Create("GameStatic")->AddComponent<tapline::GameStatic>()->gameController = game;
  for (auto* camera : {&game->mainCamera, &game->mapCamera}) {
    auto* made = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    made->SetEnabled(false);
    made->SetOrthographicSize(5);
    *camera = made;
  }
  game->mapCameraSize = game->baseMapCameraSize = 5;
  game->baseMapScale = 1;
  game->mapData = engine::GameObject::Create("Stage")->AddComponent<tapline::MapData>();
  game->background = game->mapData->GetGameObject();
  auto* tool = engine::GameObject::Create("Tool")->AddComponent<tapline::AnimationTool>();

  const std::string argument(text);
  const bool strict = std::string_view(operation).find("Speed") != std::string_view::npos ||
                      std::string_view(operation) == "SetMapZoom" ||
                      std::string_view(operation) == "SetMainCamZoom46";
  const bool refused = strict && !tapline::StageText(argument).Numbers("Fuzz", 2);
  const float speed = game->boxSpeed;
  Check(engine::InvokeOperation(tool, operation, argument));
  for (int frame = 0; frame < 3; ++frame) world.Step(1.0 / 60.0);
  if (refused) {
    Check(game->boxSpeed == speed);
    Check(game->mainCamera->OrthographicSize() == 5 && game->mapCamera->OrthographicSize() == 5);
  }
}

// One row per reader of stage texts; the first input byte picks the row, the rest is the text.
struct Reader {
  const char* name;
  void (*read)(std::string_view text);
};
constexpr Reader kReaders[] = {
    {"fields", ReadFields},
    {"tool texts", RunToolTexts},
};

}  // namespace

// Stage texts come with downloaded bundles: whatever a text holds, each reader gives its values, its
// defaults or a logged refusal, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr),
       engine::PlayerPrefs::SetInt("IsCameraEffectEnable", 1), true);
  (void)ready;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  kReaders[data[0] % std::size(kReaders)].read(text);
  return 0;
}
