/*
 * Keeps the state shared by lucky items: Init puts an item in play, OnActivate starts its clock,
 * and Update notices that the clock has run out and calls OnFinishActivating once. Subclasses
 * extend these steps and call the base versions, which hold the flags.
 */
#include "game/gameplay/lucky/lucky_item.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace tapline {

void LuckyItemInfo::Describe(engine::RecordBuilder<LuckyItemInfo>& r) {
  r.Field("type", &LuckyItemInfo::type)
      .Field("numberItemMax", &LuckyItemInfo::numberItemMax)
      .Field("probabilityActive", &LuckyItemInfo::probabilityActive)
      .Field("timeActivating", &LuckyItemInfo::timeActivating)
      .Field("itemTemplate", &LuckyItemInfo::itemTemplate)
      .Field("scoreBoostRate", &LuckyItemInfo::scoreBoostRate)
      .Field("isNotLoseHpWhenTouchWrong", &LuckyItemInfo::isNotLoseHpWhenTouchWrong)
      .Field("isNotLoseHPWhenMissNote", &LuckyItemInfo::isNotLoseHPWhenMissNote);
}

void LuckyItem::Describe(engine::TypeBuilder<LuckyItem>& type) {
  type.Field("offsetTouchX", &LuckyItem::offsetTouchX)
      .Field("offsetTouchY", &LuckyItem::offsetTouchY)
      .Field("itemInfo", &LuckyItem::itemInfo);
}

void LuckyItem::Update() {
  if (!isActivated || IsActivating()) return;
  // Cleared before the call so that the finish runs once per activation.
  isActivated = false;
  OnFinishActivating();
}

void LuckyItem::OnActivate() {
  if (isActivated) return;
  // Clearing isStarted is left to the subclass; the pool reuses an item only when that flag is
  // down.
  isActivated = true;
  timeStartActivating = engine::Time::RealtimeSinceStartup();
}

void LuckyItem::End() {
  isStarted = false;
  GetGameObject()->SetActive(false);
}

void LuckyItem::Init(const LuckyItemInfo& info) {
  itemInfo = info;
  // The old timeStartActivating can stay, as IsActivating does not read it while isActivated is
  // false.
  isStarted = true;
  isActivated = false;
}

bool LuckyItem::IsActivating() const {
  // Started at 12.0 with a timeActivating of 5, an item is active at 16.9 and no longer at 17.0; a
  // timeActivating of 0 is never active.
  return isActivated && engine::Time::RealtimeSinceStartup() <
                            timeStartActivating + static_cast<double>(itemInfo.timeActivating);
}

bool LuckyItem::IsTouched(engine::Vector3 position) const {
  const engine::Vector3 at = GetTransform()->Position();
  return at.x - offsetTouchX <= position.x && position.x <= at.x + offsetTouchX &&
         at.y - offsetTouchY <= position.y && position.y <= at.y + offsetTouchY;
}

}  // namespace tapline
