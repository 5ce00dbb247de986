#include "game/devtools/character_data_unit_test.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/stage/character.h"
#include "game/stage/character_gif.h"

namespace tapline {
namespace {

// A GIF character idles on its description's "Idle" animation, any other on its idle clip.
bool HasIdle(const Character& character) {
  if (const auto* gif = dynamic_cast<const CharacterGif*>(&character)) {
    const std::vector<GifAnimation>& animations = gif->characterData.animations;
    return std::any_of(animations.begin(), animations.end(),
                       [](const GifAnimation& animation) { return animation.name == "Idle"; });
  }
  return !character.idleClip.frames.empty() || character.idleClip.sheet;
}

}  // namespace

std::vector<std::string> CharacterDataUnitTest::CheckCharacter(const engine::GameObject& object) {
  std::vector<std::string> missing;
  if (const Character* character = object.GetComponent<Character>()) {
    if (!HasIdle(*character)) missing.emplace_back("idle clip");
    if (!character->icon) missing.emplace_back("icon");
    if (!character->iconDie) missing.emplace_back("losing icon");
    if (!character->animator) missing.emplace_back("animator");
  } else {
    missing.emplace_back("character");
  }
  if (missing.empty()) return missing;
  std::string parts;
  for (const std::string& part : missing) parts += (parts.empty() ? "" : ", ") + part;
  engine::Log::Warning("Character template " + object.Name() + " lacks: " + parts);
  return missing;
}

}  // namespace tapline
