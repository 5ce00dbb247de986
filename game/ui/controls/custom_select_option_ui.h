#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace tapline {

// Steps through `optionObjs` with a next and a previous button, one option shown at a time. Plain mode stops
// at both ends and hides the arrow at an end; circular mode wraps and leaves the arrows as laid out. Player
// steps report the new index; SetCurrentSelection from code does not.
class CustomSelectOptionUI : public engine::Component {
 public:
  bool isCircleLoop = false;
  std::vector<engine::Ref<engine::GameObject>> optionObjs;
  std::function<void(int)> onNextAction;
  std::function<void(int)> onPreviousAction;

  // Takes the option count, wires the buttons (replacing their code listeners) and selects option 0.
  void Start() override;
  int GetCurrentSelection() const { return currentSelection; }
  // Out-of-range indices and the current one change nothing.
  void SetCurrentSelection(int index);

  static void Describe(engine::TypeBuilder<CustomSelectOptionUI>& type);

 private:
  void SelectNext();
  void SelectPrevious();
  void ShowSelection();
  void UpdateArrowButtons();

  int currentSelection = -1;
  int optionCount = 0;
  engine::Ref<engine::Button> btnNext;
  engine::Ref<engine::Button> btnPrevious;
  engine::Ref<engine::Button> btnSelection;  // optional; steps forward
};

}  // namespace tapline
