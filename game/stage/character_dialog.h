#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Marks a story-dialogue character; `dialogue_pos` names where its dialogue box stands.
class CharacterDialog : public engine::Component {
 public:
  std::string dialogue_pos;

  static void Describe(engine::TypeBuilder<CharacterDialog>& type) {
    type.Field("dialogue_pos", &CharacterDialog::dialogue_pos);
  }
};

}  // namespace tapline
