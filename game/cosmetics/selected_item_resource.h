#pragma once

#include <string>

#include "engine/core/routine.h"

namespace tapline {

// The selectable play items other than characters and note themes: the start countdown, the touch effect,
// the health bar, the judgement text and the combo text of each turn. Each getter ends at once when no item
// of its kind is selected; otherwise it yields the built-in template "<folder><id>" of the selected id as a
// LoadedObjectResult holding the template's root, or a LoadFailedResult when no template has that name or the
// id would leave the folder ("..", "/", "\", a drive letter).
class SelectedItemResource {
 public:
  static constexpr const char* kCountDownFolder = "countdownstartgame/items/";
  static constexpr const char* kTouchEffectFolder = "toucheffects/items/";
  static constexpr const char* kHealthBarFolder = "healthbars/items/";
  static constexpr const char* kComboTextFolder = "combotexts/items/";
  static constexpr const char* kComboTextEachTurnFolder = "ComboTextEachTurns/items/";

  // The built-in template `folder` + `id`, path-guarded as above.
  static engine::Routine LoadBuiltIn(std::string folder, std::string id);
};

class SelectedCountDownStartGameResource {
 public:
  static engine::Routine GetCountDownStartGame();
};

class SelectedTouchEffectResource {
 public:
  static engine::Routine GetCustomTouchEffect();
};

class SelectedHealthBarResource {
 public:
  static engine::Routine GetCustomHealthBar();
};

class SelectedComboTextResource {
 public:
  static engine::Routine GetCustomComboText();
};

class SelectedComboTextEachTurnResource {
 public:
  static engine::Routine GetCustomComboTextEachTurn();
};

}  // namespace tapline
