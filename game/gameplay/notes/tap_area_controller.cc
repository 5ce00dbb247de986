/*
 * Drives a tap area's lane animations and its sprites' draw order and transparency. Trigger names
 * join an optional prefix, an action and a lane digit. Awake captures the sprites' sorting orders;
 * the offset calls add to that captured base, while the absolute calls overwrite the sprites'
 * orders and leave the base alone. A separate component at the end toggles two object groups.
 */
#include "game/gameplay/notes/tap_area_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/core/game_config.h"
#include "game/core/game_helper.h"

namespace tapline {

namespace {

// A null entry still takes a slot, as 0, so index i of the result belongs to renderer i in
// ApplyOffset.
std::vector<int32_t> CaptureOrders(const TapAreaController::RendererList& group) {
  std::vector<int32_t> orders;
  orders.reserve(group.size());
  for (const auto& ref : group) orders.push_back(ref ? ref->SortingOrder() : 0);
  return orders;
}

// The empty case comes first because min_element would return end(), which must not be
// dereferenced. The 0 of a null slot takes part in the minimum.
int LowestOrder(const std::vector<int32_t>& orders) {
  return orders.empty() ? 0 : *std::min_element(orders.begin(), orders.end());
}

// Adds to the captured base, not the current order, so repeated calls do not pile up: base 5 with
// offset 10 gives 15 each time. Renderers beyond the captured count are left as they are.
void ApplyOffset(const TapAreaController::RendererList& group, const std::vector<int32_t>& base, int offset) {
  for (size_t i = 0; i < group.size() && i < base.size(); ++i)
    if (engine::SpriteRenderer* renderer = group[i].Get()) renderer->SetSortingOrder(base[i] + offset);
}

// Puts the whole group on one order, which drops its relative depths until ApplyOffset rebuilds
// them from the base.
void ApplyOrder(const TapAreaController::RendererList& group, int order) {
  for (const auto& ref : group)
    if (engine::SpriteRenderer* renderer = ref.Get()) renderer->SetSortingOrder(order);
}

}  // namespace

void TapAreaController::Awake() {
  PrepareSortingOrderLayer();
  for (const RendererList* group : {&sNotesLayer1, &sNotesLayer2})
    for (const auto& ref : *group)
      if (engine::SpriteRenderer* renderer = ref.Get()) {
        engine::Transform* t = renderer->GetTransform();
        const engine::Vector3 s = t->LocalScale();
        // The ratio multiplies the current scale, so a second run would compound it.
        t->SetLocalScale(
            engine::Vector3(s.x * GameConfig::NOTE_SCALE_RATIO, s.y * GameConfig::NOTE_SCALE_RATIO, s.z));
      }
}

void TapAreaController::Start() {
  if (!animator) animator = GetGameObject()->GetComponent<engine::Animator>();
}

void TapAreaController::SetLaneTrigger(const char* action, int lane, bool noteUp) {
  engine::Animator* target = animator.Get();
  if (!target) return;
  // The remainder keeps the dividend's sign in C++, so 4 is added before the second one: lane -1
  // gives -1, then 3, and lane 6 gives 2. "Touch" on lane 6 with noteUp thus sets "NoteUpTouch2".
  const int digit = ((lane % 4) + 4) % 4;
  target->SetTrigger(std::string(noteUp ? "NoteUp" : "") + action + std::to_string(digit));
}

void TapAreaController::ResetLongTouchTriggers(int lane) {
  engine::Animator* target = animator.Get();
  if (!target) return;
  for (const char* name : {"LongTouch", "EndLongTouch", "NoteUpLongTouch", "NoteUpEndLongTouch"}) {
    const std::string trigger = name + std::to_string(lane);
    // The check keeps ResetTrigger away from names this animator does not define, such as the
    // NoteUp forms.
    if (GameHelper::AnimatorHasParameter(trigger, target)) target->ResetTrigger(trigger);
  }
}

void TapAreaController::PlayTouchAnim(int lane, bool noteUp) {
  SetLaneTrigger("Touch", lane, noteUp);
}

void TapAreaController::PlayMissAnim(int lane, bool noteUp) {
  SetLaneTrigger("Miss", lane, noteUp);
}

void TapAreaController::StartLongTouchAnim(int lane, bool noteUp) {
  ResetLongTouchTriggers(lane);
  SetLaneTrigger("LongTouch", lane, noteUp);
}

void TapAreaController::EndLongTouchAnim(int lane, bool noteUp) {
  ResetLongTouchTriggers(lane);
  SetLaneTrigger("EndLongTouch", lane, noteUp);
}

void TapAreaController::UpdateTransparent(float alpha) {
  for (const RendererList* group : {&sNotesLayer1, &sNotesLayer2})
    for (const auto& ref : *group)
      if (engine::SpriteRenderer* renderer = ref.Get()) {
        engine::Color color = renderer->GetColor();
        color.a = alpha;
        renderer->SetColor(color);
      }
}

// Takes the orders now on the sprites as the new base. Called after an offset, it makes that
// offset permanent: base 5 shifted by 10 is captured as 15, and the next offset of 10 gives 25.
void TapAreaController::PrepareSortingOrderLayer() {
  baseOrdersLayer1 = CaptureOrders(sNotesLayer1);
  baseOrdersLayer2 = CaptureOrders(sNotesLayer2);
}

// Answers from the captured base, so later offset or ChangeLayer1 calls do not alter the result.
int TapAreaController::SortingOrderLayer1() const {
  return LowestOrder(baseOrdersLayer1);
}

int TapAreaController::SortingOrderLayer2() const {
  return LowestOrder(baseOrdersLayer2);
}

void TapAreaController::ChangeSortingOrderLayer1ByOffset(int offset) {
  ApplyOffset(sNotesLayer1, baseOrdersLayer1, offset);
}

void TapAreaController::ChangeSortingOrderLayer2ByOffset(int offset) {
  ApplyOffset(sNotesLayer2, baseOrdersLayer2, offset);
}

void TapAreaController::ChangeLayer1(int order) {
  ApplyOrder(sNotesLayer1, order);
}

void TapAreaController::ChangeLayer2(int order) {
  ApplyOrder(sNotesLayer2, order);
}

void TapAreaController::Describe(engine::TypeBuilder<TapAreaController>& type) {
  type.Field("animator", &TapAreaController::animator)
      .Field("sNotesLayer1", &TapAreaController::sNotesLayer1)
      .Field("sNotesLayer2", &TapAreaController::sNotesLayer2)
      .Operation<float>("UpdateTransparent", &TapAreaController::UpdateTransparent)
      .Operation("PrepareSortingOrderLayer", &TapAreaController::PrepareSortingOrderLayer)
      .Operation<int>("ChangeSortingOrderLayer1ByOffset",
                      &TapAreaController::ChangeSortingOrderLayer1ByOffset)
      .Operation<int>("ChangeSortingOrderLayer2ByOffset",
                      &TapAreaController::ChangeSortingOrderLayer2ByOffset)
      .Operation<int>("ChangeLayer1", &TapAreaController::ChangeLayer1)
      .Operation<int>("ChangeLayer2", &TapAreaController::ChangeLayer2);
}

void TapAreaGroupButton::Awake() {
  // The component that awoke last is the one found through ins.
  ins = this;
  SetGroupLeftActive(false);
  SetGroupRightActive(false);
}

void TapAreaGroupButton::SetGroupLeftActive(bool active) {
  if (engine::GameObject* group = groupButtonLeft.Get()) group->SetActive(active);
}

void TapAreaGroupButton::SetGroupRightActive(bool active) {
  if (engine::GameObject* group = groupButtonRight.Get()) group->SetActive(active);
}

void TapAreaGroupButton::Describe(engine::TypeBuilder<TapAreaGroupButton>& type) {
  type.Field("groupButtonLeft", &TapAreaGroupButton::groupButtonLeft)
      .Field("groupButtonRight", &TapAreaGroupButton::groupButtonRight)
      .Operation<bool>("SetGroupLeftActive", &TapAreaGroupButton::SetGroupLeftActive)
      .Operation<bool>("SetGroupRightActive", &TapAreaGroupButton::SetGroupRightActive);
}

}  // namespace tapline
