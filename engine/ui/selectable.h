#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

// The state colours of a selectable, multiplied into its target graphic.
struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color selectedColor{0.961f, 0.961f, 0.961f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // real seconds

  bool operator==(const ColorBlock&) const = default;
  static void Describe(RecordBuilder<ColorBlock>& r);
};

// The state pictures of a selectable, shown on its target image in place of its own sprite; a state
// without one shows the image's own.
struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;

  bool operator==(const SpriteState&) const = default;
  static void Describe(RecordBuilder<SpriteState>& r);
};

enum class SelectableTransition { None, ColorTint, SpriteSwap };

// Base of the widgets the player operates (buttons, toggles, sliders, fields). It is usable while it is
// interactable and every canvas group above allows interaction, and shows its state (normal, highlighted
// under the pointer, pressed, selected, disabled) by tinting its target graphic or by swapping the picture
// of its target image.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Selectable() = default;
  // Copies the settings, not the pointer state.
  Selectable(const Selectable& other);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, and allowed by the canvas groups above.
  bool IsInteractable() const;
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  SelectableTransition Transition() const { return transition_; }
  void SetTransition(SelectableTransition transition) { transition_ = transition; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  const SpriteState& GetSpriteState() const { return spriteState_; }
  void SetSpriteState(const SpriteState& sprites);

  SelectionState CurrentSelectionState() const;
  // Makes it the EventSystem's selection.
  void Select();
  // Re-reads the state and tints at once (after a canvas group changed).
  void RefreshState();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnSelect(BaseEventData& data) override;
  void OnDeselect(BaseEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Selectable>& type);

 private:
  void ApplyTransition(bool instant);
  void SwapSprite(SelectionState state);

  bool interactable_ = true;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool selected_ = false;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::SelectableTransition> {
  static constexpr engine::EnumName<engine::SelectableTransition> kNames[] = {
      {engine::SelectableTransition::None, "None"},
      {engine::SelectableTransition::ColorTint, "ColorTint"},
      {engine::SelectableTransition::SpriteSwap, "SpriteSwap"}};
};
