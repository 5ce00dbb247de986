/*
 * Checks character templates for the parts they need and logs an error for each one absent. The
 * list check passes every live entry to CheckCharacter, which also returns its findings for
 * callers that want them. Nothing is changed on the objects.
 */
#include "game/devtools/character_data_unit_test.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/stage/character.h"
#include "game/stage/character_gif.h"

namespace tapline {
namespace {

// A GIF character idles on its description's "Idle" animation, any other on its idle clip.
bool HasIdle(const Character& character) {
  // The cast picks the rule by the object's real type; the animation name must match "Idle"
  // exactly, case included.
  if (const auto* gif = dynamic_cast<const CharacterGif*>(&character)) {
    const std::vector<GifAnimation>& animations = gif->characterData.animations;
    return std::any_of(animations.begin(), animations.end(),
                       [](const GifAnimation& animation) { return animation.name == "Idle"; });
  }
  // Either frames or a sheet is enough.
  return !character.idleClip.frames.empty() || character.idleClip.sheet;
}

}  // namespace

void CharacterDataUnitTest::Describe(engine::TypeBuilder<CharacterDataUnitTest>& type) {
  type.Field("listCharacters", &CharacterDataUnitTest::listCharacters);
}

void CharacterDataUnitTest::CheckAllCharacters() const {
  // Empty entries are passed over, and the result is dropped because CheckCharacter has already
  // logged it.
  for (const engine::Ref<engine::GameObject>& character : listCharacters)
    if (const engine::GameObject* object = character.Get()) (void)CheckCharacter(*object);
}

std::vector<std::string> CharacterDataUnitTest::CheckCharacter(const engine::GameObject& object) {
  const std::string& name = object.Name();
  if (name.find("default-") != std::string::npos) return {};
  engine::Log::Info("START Checking character " + name);
  const Character* character = object.GetComponent<Character>();
  // The later checks read through this pointer, so an object without a character ends here with a
  // single finding.
  if (!character) {
    engine::Log::Error(name + " :: thieu class Character");
    return {"character"};
  }
  std::vector<std::string> missing;
  // Records the short part name for the caller and logs the longer message, so the list and the
  // log stay in step.
  const auto check = [&](bool present, const char* part, const char* message) {
    if (present) return;
    missing.emplace_back(part);
    engine::Log::Error(name + message);
  };
  check(HasIdle(*character), "idle clip", " :: Character thieu idleClip");
  check(static_cast<bool>(character->iconDie), "losing icon", " :: Character thieu iconDie");
  check(static_cast<bool>(character->icon), "icon", " :: Character thieu icon");
  check(static_cast<bool>(character->animator), "animator", " :: Character thieu animator");
  return missing;
}

}  // namespace tapline
