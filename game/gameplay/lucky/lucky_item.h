#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "engine/math/vector.h"

namespace tapline {

enum class LuckyItemType : int32_t { DerodEded = 0, DerodEdedItemBoost = 1 };

class LuckyItem;

// What one kind of lucky item is: how often and how many come, how long one stays active once touched and
// what it grants meanwhile. Filled on the scene; nothing here has a default beyond zero.
struct LuckyItemInfo {
  LuckyItemType type = LuckyItemType::DerodEded;
  // The most generations of the kind's controller; -1 for no limit.
  int numberItemMax = 0;
  // Percent chance that a request brings an item (the plain controller's rule).
  int probabilityActive = 0;
  float timeActivating = 0;
  engine::Ref<LuckyItem> itemTemplate;
  // Added to the score multiplier while an item of the kind is active.
  float scoreBoostRate = 0;
  bool isNotLoseHpWhenTouchWrong = false;
  bool isNotLoseHPWhenMissNote = false;

  static void Describe(engine::RecordBuilder<LuckyItemInfo>& r);
};

// A lucky item on the play field: in play once started, active for its kind's time once touched. The
// active time is real time, so it runs on through a pause; its end is taken up the next frame the object
// shows.
class LuckyItem : public engine::Component {
 public:
  // Half the touch box's width and height in world units, about the item's centre.
  float offsetTouchX = 2;
  float offsetTouchY = 2;
  LuckyItemInfo itemInfo;
  bool isStarted = false;
  bool isActivated = false;
  double timeStartActivating = 0;

  static void Describe(engine::TypeBuilder<LuckyItem>& type);

  bool IsStarted() const { return isStarted; }
  float ScoreBoostRate() const { return itemInfo.scoreBoostRate; }
  bool IsNotLoseHpWhenTouchWrong() const { return itemInfo.isNotLoseHpWhenTouchWrong; }
  bool IsNotLoseHpWhenMissNote() const { return itemInfo.isNotLoseHPWhenMissNote; }

  virtual void OnFinishActivating() {}
  void Update() override;
  // Starts the active time once; a second touch never restarts it.
  virtual void OnActivate();
  virtual void End();
  virtual void Init(const LuckyItemInfo& info);
  virtual bool IsActivating() const;
  // Inside the touch box, edges included; z plays no part.
  bool IsTouched(engine::Vector3 position) const;
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::LuckyItemType> {
  static constexpr engine::EnumName<tapline::LuckyItemType> kNames[] = {
      {tapline::LuckyItemType::DerodEded, "DerodEded"},
      {tapline::LuckyItemType::DerodEdedItemBoost, "DerodEdedItemBoost"}};
};
