#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"

namespace tapline {

// The developer's check of character object templates: run over its list when its test scene starts, and
// on the previews of the select screens while the debug flag is on. Every finding is one error line.
class CharacterDataUnitTest : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> listCharacters;

  static void Describe(engine::TypeBuilder<CharacterDataUnitTest>& type);
  void Start() override { CheckAllCharacters(); }
  void CheckAllCharacters() const;

  // Returns what the object's character lacks ("idle clip", "losing icon", "icon", "animator", or
  // "character" for an object without one); none for a whole template and for a default character
  // (a name holding "default-"), which is not checked.
  static std::vector<std::string> CheckCharacter(const engine::GameObject& object);
};

}  // namespace tapline
