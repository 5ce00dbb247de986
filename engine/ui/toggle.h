#pragma once

#include <vector>

#include "engine/core/event_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

enum class ToggleTransition { None, Fade };

// An on/off switch: a click flips it; its graphic (the check mark) shows while on. In a group, turning one
// on turns the others off, and unless the group allows switching off the last one on stays on.
// onValueChanged runs on every change of isOn, with the new value.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  EventList<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* graphic);
  ToggleTransition GetToggleTransition() const { return toggleTransition_; }
  void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }

  void OnPointerClick(PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Toggle>& type);

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowMark(bool instant);

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
  ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

// Toggles of which at most one is on.
class ToggleGroup : public Component {
 public:
  ToggleGroup() = default;
  // The members register themselves; a copy starts with none.
  ToggleGroup(const ToggleGroup& other) : Component(other), allowSwitchOff_(other.allowSwitchOff_) {}

  bool AllowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every member off, notifying, whether or not switching off is allowed.
  void SetAllTogglesOff(bool notify = true);

  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);

  // Without switching off, one member must be on: the first registered, when none is.
  void Start() override;
  static void Describe(TypeBuilder<ToggleGroup>& type);

 private:
  friend class Toggle;
  void NotifyOn(Toggle& on, bool notify);
  std::vector<Toggle*> Members() const;

  bool allowSwitchOff_ = false;
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ToggleTransition> {
  static constexpr engine::EnumName<engine::ToggleTransition> kNames[] = {
      {engine::ToggleTransition::None, "None"}, {engine::ToggleTransition::Fade, "Fade"}};
};
