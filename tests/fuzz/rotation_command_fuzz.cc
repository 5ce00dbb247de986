/*
 * Parses the input as a rotation command, then passes the same text to an animation component and
 * requires both to agree: one active tween for a parsed command, none for a rejected one. A single
 * world and component serve all inputs, so leftover tweens are killed before each count.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/tweens.h"
#include "game/ui/animation/game_object_animation.h"
#include "game/ui/animation/rotation_command.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Dial {
  Dial() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    animation = engine::GameObject::Create("dial")->AddComponent<tapline::GameObjectAnimation>();
    world->Step(1.0 / 60.0);
  }
  std::unique_ptr<engine::World> world;
  tapline::GameObjectAnimation* animation = nullptr;
};

}  // namespace

// A rotation command from scene data or a bundle: a command with finite values, or a rejection that starts
// no tween; never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Dial dial;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const engine::Result<tapline::RotationCommand> command = tapline::RotationCommand::Parse(text);
  if (command) {
    Check(std::isfinite(command->angles.x) && std::isfinite(command->angles.y) &&
          std::isfinite(command->angles.z));
    // Infinity would pass the sign test alone, hence the finite test; a duration of 0 is accepted.
    Check(std::isfinite(command->duration) && command->duration >= 0);
  } else {
    Check(!command.ErrorMessage().empty());
  }
  engine::Tweens::KillAll();
  dial.animation->RotateObject(text);
  // Counted before the world steps, so even a zero-duration command must show its tween here.
  Check(engine::Tweens::ActiveCount() == (command ? 1 : 0));
  dial.world->Step(1.0 / 60.0);
  return 0;
}
