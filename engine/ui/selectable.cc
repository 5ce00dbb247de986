/*
 * Turns pointer, selection and interactability changes into one visible state and shows it on the
 * target graphic. Event handlers only set flags and call ApplyTransition, which asks
 * CurrentSelectionState for the state and then tints the graphic or swaps its sprite. Flags are
 * tracked even while the control is blocked, so the right look appears once it is usable again.
 * Selection itself belongs to the EventSystem: Select asks for it, and selected_ is set when
 * OnSelect arrives.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {
Color Scaled(Color c, float multiplier) {
  return {c.r * multiplier, c.g * multiplier, c.b * multiplier, c.a * multiplier};
}

// What a transition shows in each state.
template <class T>
T PerState(Selectable::SelectionState state, T normal, T highlighted, T pressed, T selected, T disabled) {
  // Normal leaves the switch and shares the final return with a value outside the enum.
  switch (state) {
    case Selectable::SelectionState::Normal:
      break;
    case Selectable::SelectionState::Highlighted:
      return highlighted;
    case Selectable::SelectionState::Pressed:
      return pressed;
    case Selectable::SelectionState::Selected:
      return selected;
    case Selectable::SelectionState::Disabled:
      return disabled;
  }
  return normal;
}
}  // namespace

void ColorBlock::Describe(RecordBuilder<ColorBlock>& r) {
  r.Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier)
      .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void SpriteState::Describe(RecordBuilder<SpriteState>& r) {
  r.Field("highlightedSprite", &SpriteState::highlightedSprite)
      .Field("pressedSprite", &SpriteState::pressedSprite)
      .Field("selectedSprite", &SpriteState::selectedSprite)
      .Field("disabledSprite", &SpriteState::disabledSprite);
}

Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      spriteState_(other.spriteState_),
      targetGraphic_(other.targetGraphic_) {}

void Selectable::Describe(TypeBuilder<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable_)
      .Field("transition", &Selectable::transition_)
      .Field("colors", &Selectable::colors_)
      .Field("spriteState", &Selectable::spriteState_)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Operation<bool>("SetInteractable", &Selectable::SetInteractable)
      .Operation("Select", &Selectable::Select);
}

void Selectable::Awake() {
  // A graphic that was assigned explicitly is kept; otherwise one on the same object is used, if
  // there is one.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Instant, so a control appears in its proper state instead of fading into it.
  ApplyTransition(true);
}

// Drops the flags, so a control disabled while pressed or hovered does not come back that way. The
// look is reset directly because ApplyTransition does nothing on an inactive component: the
// override sprite is removed, or the tint returns to white.
void Selectable::OnDisable() {
  pointerInside_ = pointerDown_ = selected_ = false;
  if (transition_ == SelectableTransition::SpriteSwap) SwapSprite(SelectionState::Normal);
  if (Graphic* g = targetGraphic_.Get(); g && transition_ == SelectableTransition::ColorTint)
    g->CrossFadeColor(Color::White(), 0, true, true);
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // A control that stops being interactable gives up the selection if it holds it. The world is
  // checked first, so the EventSystem is not asked for without one.
  if (!interactable_ && World::HasCurrent() &&
      EventSystem::Current().CurrentSelectedGameObject() == GetGameObject())
    EventSystem::Current().SetSelectedGameObject(nullptr);
  ApplyTransition(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic_ = graphic;
  ApplyTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  ApplyTransition(true);
}

void Selectable::SetSpriteState(const SpriteState& sprites) {
  spriteState_ = sprites;
  ApplyTransition(true);
}

// The order decides which state wins when several flags are set. Pressed has to come before
// Selected, since a press also selects; Selected comes before Highlighted, so hovering over the
// selected control changes nothing.
Selectable::SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::SwapSprite(SelectionState state) {
  // Does nothing when the target is unset or is not a UiImage. The template type is spelled out
  // because the nullptr for Normal could not be deduced as a Sprite pointer.
  if (auto* image = dynamic_cast<UiImage*>(targetGraphic_.Get()))
    image->SetOverrideSprite(PerState<Sprite*>(
        state, nullptr, spriteState_.highlightedSprite.Get(), spriteState_.pressedSprite.Get(),
        spriteState_.selectedSprite.Get(), spriteState_.disabledSprite.Get()));
}

void Selectable::ApplyTransition(bool instant) {
  // Flags changed while inactive are not lost; OnEnable applies them.
  if (!IsActiveAndEnabled()) return;
  if (transition_ == SelectableTransition::SpriteSwap) {
    SwapSprite(CurrentSelectionState());
    return;
  }
  if (transition_ != SelectableTransition::ColorTint) return;
  Graphic* g = targetGraphic_.Get();
  if (!g) return;
  const Color color = PerState(CurrentSelectionState(), colors_.normalColor, colors_.highlightedColor,
                               colors_.pressedColor, colors_.selectedColor, colors_.disabledColor);
  // The multiplier scales alpha as well as the colour: 0.5 on a disabled alpha of 0.502 gives
  // 0.251.
  g->CrossFadeColor(Scaled(color, colors_.colorMultiplier), instant ? 0 : colors_.fadeDuration, true, true);
}

void Selectable::RefreshState() {
  // The canvas groups are consulted only when the state is read, so a change in one needs this
  // call to become visible.
  ApplyTransition(true);
}

void Selectable::Select() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  EventSystem::Current().SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
  // A press on a blocked control leaves pointerDown_ alone, so the control does not turn Pressed
  // when it is allowed again.
  if (!IsInteractable()) return;
  Select();
  pointerDown_ = true;
  ApplyTransition(false);
}

// There is no interactable test here, so a press is released even if the control was blocked in
// the meantime.
void Selectable::OnPointerUp(PointerEventData& /*data*/) {
  pointerDown_ = false;
  ApplyTransition(false);
}

// Also recorded while blocked: a control enabled under the pointer goes straight to Highlighted,
// unless it is pressed or selected.
void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
  pointerInside_ = true;
  ApplyTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
  pointerInside_ = false;
  ApplyTransition(false);
}

void Selectable::OnSelect(BaseEventData& /*data*/) {
  selected_ = true;
  ApplyTransition(false);
}

void Selectable::OnDeselect(BaseEventData& /*data*/) {
  selected_ = false;
  ApplyTransition(false);
}

}  // namespace engine
