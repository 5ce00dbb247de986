/*
 * Steps through a list of option objects and keeps just the selected one active. Start wires the
 * buttons to SelectNext and SelectPrevious and then asks for option 0. Each accepted change
 * updates `currentSelection`, the options and the arrows, and the two step methods then report the
 * new index through their callbacks.
 */
#include "game/ui/controls/custom_select_option_ui.h"

#include <string>

#include "engine/core/log.h"

namespace tapline {

void CustomSelectOptionUI::Start() {
  // Taken once. ShowSelection indexes `optionObjs` up to this count, so the list must not shrink
  // afterwards.
  optionCount = static_cast<int>(optionObjs.size());
  const engine::Ref<CustomSelectOptionUI> self(this);
  const auto wire = [&](const engine::Ref<engine::Button>& button, void (CustomSelectOptionUI::*step)(),
                        bool required, const char* name) {
    engine::Button* widget = button.Get();
    if (!widget) {
      if (required)
        engine::Log::Error("CustomSelectOptionUI '" + GetGameObject()->Name() + "': " + name + " is not set");
      return;
    }
    // Drops listeners added in code before this point, so a click makes exactly one step.
    widget->onClick.RemoveAllListeners();
    widget->onClick.AddListener([self, step] {
      if (CustomSelectOptionUI* selector = self.Get()) (selector->*step)();
    });
  };
  wire(btnNext, &CustomSelectOptionUI::SelectNext, true, "btnNext");
  wire(btnPrevious, &CustomSelectOptionUI::SelectPrevious, true, "btnPrevious");
  wire(btnSelection, &CustomSelectOptionUI::SelectNext, false, "btnSelection");
  SetCurrentSelection(0);
}

// An index out of range, or equal to the current one, is ignored without any refresh. No callback
// is raised here, unlike in the step methods.
void CustomSelectOptionUI::SetCurrentSelection(int index) {
  if (index < 0 || index == currentSelection || index >= optionCount) return;
  currentSelection = index;
  ShowSelection();
  UpdateArrowButtons();
}

void CustomSelectOptionUI::SelectNext() {
  // Needed even though the next arrow is hidden at the end, because `btnSelection` also steps
  // forward.
  if (!isCircleLoop && currentSelection >= optionCount - 1) return;
  // With three options and looping on, 2 goes to 0; SelectPrevious goes from 0 through -1 back to
  // 2.
  currentSelection = currentSelection + 1 == optionCount ? 0 : currentSelection + 1;
  UpdateArrowButtons();
  ShowSelection();
  // Called last, so the callback already finds the new option and arrows in place.
  if (onNextAction) onNextAction(currentSelection);
}

void CustomSelectOptionUI::SelectPrevious() {
  if (!isCircleLoop && currentSelection <= 0) return;
  --currentSelection;
  if (currentSelection < 0) currentSelection = optionCount - 1;
  UpdateArrowButtons();
  ShowSelection();
  if (onPreviousAction) onPreviousAction(currentSelection);
}

// An empty slot is skipped but keeps its index, so selecting it shows no option at all.
void CustomSelectOptionUI::ShowSelection() {
  for (int k = 0; k < optionCount; ++k)
    if (engine::GameObject* option = optionObjs[static_cast<size_t>(k)].Get())
      option->SetActive(k == currentSelection);
}

// When looping, both arrows are left as they are. Otherwise, with three options, index 0 hides
// previous, index 2 hides next and index 1 shows both.
void CustomSelectOptionUI::UpdateArrowButtons() {
  if (isCircleLoop) return;
  if (engine::Button* next = btnNext.Get())
    next->GetGameObject()->SetActive(currentSelection < optionCount - 1);
  if (engine::Button* previous = btnPrevious.Get())
    previous->GetGameObject()->SetActive(currentSelection > 0);
}

void CustomSelectOptionUI::Describe(engine::TypeBuilder<CustomSelectOptionUI>& type) {
  type.Field("currentSelection", &CustomSelectOptionUI::currentSelection)
      .Field("optionCount", &CustomSelectOptionUI::optionCount)
      .Field("isCircleLoop", &CustomSelectOptionUI::isCircleLoop)
      .Field("optionObjs", &CustomSelectOptionUI::optionObjs)
      .Field("btnNext", &CustomSelectOptionUI::btnNext)
      .Field("btnPrevious", &CustomSelectOptionUI::btnPrevious)
      .Field("btnSelection", &CustomSelectOptionUI::btnSelection)
      .Operation<int>("SetCurrentSelection", &CustomSelectOptionUI::SetCurrentSelection);
}

}  // namespace tapline
