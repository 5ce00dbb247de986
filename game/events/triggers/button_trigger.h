#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/input/key_code.h"
#include "game/ui/detection/trigger_list.h"

namespace tapline {

// Fires its actions in the frame its key goes down (not while it is held).
class ButtonTrigger : public engine::Component {
 public:
  TriggerList listTrigger;
  // The stored key number: letters by their lower-case ASCII code (97 is A), digits by theirs, the
  // arrows, function and modifier keys by the stage format's own numbers.
  int key = 97;

  static void Describe(engine::TypeBuilder<ButtonTrigger>& type);

  // The engine key of a stored key number; nothing for a number no key has, which then never fires.
  static std::optional<engine::KeyCode> KeyOf(int code);

  void Update() override;
};

}  // namespace tapline
