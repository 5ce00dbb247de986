/*
 * Implements an on/off switch and the group that links several of them. An enabled toggle
 * registers with its group and leaves it when disabled, so the group deals with enabled members.
 * Toggle::Set asks the group whether the last member may go off, stores the new state, has
 * NotifyOn turn the others off, then updates its own mark and calls its listeners. The group
 * writes isOn_ of its members directly, which keeps it from running back through Set.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMarkFadeSeconds = 0.1f;
}

void Toggle::Describe(TypeBuilder<Toggle>& type) {
  type.Inherit<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("group", &Toggle::group_)
      .Field("graphic", &Toggle::graphic_)
      .Field("toggleTransition", &Toggle::toggleTransition_)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation<bool>("SetIsOn", &Toggle::SetIsOn)
      .Operation<bool>("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = group_.Get()) group->Register(*this);
  ShowMark(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = group_.Get()) group->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  // The old group is left before group_ is overwritten, as the reference to it is needed for that.
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  // An inactive toggle just remembers the group; OnEnable registers it later. One that arrives
  // switched on turns the others off.
  if (group && IsActiveAndEnabled()) {
    group->Register(*this);
    if (isOn_) group->NotifyOn(*this, true);
  }
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowMark(true);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* group = group_.Get();
  // Group rules apply while both the group and this toggle are active; otherwise the toggle acts
  // on its own.
  const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
  // The last member on stays on unless the group lets it go.
  if (!on && grouped && !group->AllowSwitchOff() && group->ActiveToggles() == std::vector<Toggle*>{this})
    return;
  // Stored before NotifyOn, so listeners of the toggles going off already see this one on. The
  // notify flag is passed along, so a silent change is silent for them too.
  isOn_ = on;
  if (on && grouped) group->NotifyOn(*this, notify);
  ShowMark(false);
  if (notify) onValueChanged.Invoke(isOn_);
}

// Changes the mark's alpha and leaves the graphic enabled; a duration of zero is used for an
// instant change or without the Fade transition.
void Toggle::ShowMark(bool instant) {
  Graphic* mark = graphic_.Get();
  if (!mark) return;
  const bool fade = toggleTransition_ == ToggleTransition::Fade && !instant;
  mark->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, fade ? kMarkFadeSeconds : 0.0f, true);
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Goes through Set, so clicking the last member on leaves it on when the group does not allow
  // switching off.
  SetIsOn(!isOn_);
}

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type) {
  // The operation's bool is the notify argument, not a state to set.
  type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_)
      .Operation<bool>("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
}

// Returns a new list in registration order, leaving out references whose toggle is gone. Callers
// loop over this copy, so a change to toggles_ meanwhile does not disturb their iteration.
std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : toggles_)
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  return out;
}

void ToggleGroup::Register(Toggle& toggle) {
  // SetGroup and OnEnable can both register the same toggle; the search keeps it from being listed
  // twice.
  if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end())
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Also sweeps out references to toggles that no longer exist.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->IsOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyOn(Toggle& on, bool notify) {
  for (Toggle* t : Members()) {
    if (t == &on || !t->isOn_) continue;
    t->isOn_ = false;
    t->ShowMark(false);
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  for (Toggle* t : Members()) {
    if (!t->isOn_) continue;
    // Written directly because Set would refuse to turn off the last member when switching off is
    // not allowed.
    t->isOn_ = false;
    t->ShowMark(false);
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::Start() {
  if (allowSwitchOff_ || AnyTogglesOn()) return;
  const std::vector<Toggle*> members = Members();
  // Uses SetIsOn, so the listeners of the chosen toggle are called.
  if (!members.empty()) members.front()->SetIsOn(true);
}

}  // namespace engine
