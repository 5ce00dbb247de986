#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"

namespace tapline {

class LoopCharacter;

// One deck entry: the character the player may put into the selected slot during a prepare phase. It is
// used (dark) from the start until the battle offers it a character, and again once that is placed.
class MusicBattleCharacterDeckUI : public engine::Component {
 public:
  engine::Ref<engine::UiImage> icon;
  engine::Ref<LoopCharacter> character;
  bool isUsed = true;

  static void Describe(engine::TypeBuilder<MusicBattleCharacterDeckUI>& type);

  // Offers the character: its icon, bright.
  void SetCharacter(LoopCharacter* offered);
  void UpdateIconState();
  // Places the character into the battle's selected slot when the battle allows it.
  void OnClick();
};

}  // namespace tapline
