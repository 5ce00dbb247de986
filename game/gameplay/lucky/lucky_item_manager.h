#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/gameplay/lucky/lucky_item_controller.h"

namespace tapline {

// What play asks of the lucky items: generation by kind, the score multiplier and the two protections of
// the items active now, and the first look at a press on the line. Optional: the game scene runs without
// one, and every caller looks up `ins` first.
class LuckyItemManager : public engine::Component {
 public:
  inline static engine::Ref<LuckyItemManager> ins;

  // Only a kind's first controller generates; all of them count for the queries and touches.
  std::vector<engine::Ref<LuckyItemController>> luckyItemsController;

  static void Describe(engine::TypeBuilder<LuckyItemManager>& type);
  void Awake() override { ins = this; }

  void GenerateLuckyItem(LuckyItemType type);
  LuckyItemController* GetListLuckyItemsByType(LuckyItemType type) const;
  // 1 plus the rates of every active item; recomputed on each call.
  float GetScoreBoost() const;
  bool IsNotLoseHpWhenTouchWrong() const;
  bool IsNotLoseHpWhenMissNote() const;
  // Activates the lowest item in play under the point (the highest when notes rise), never an active one,
  // and answers whether there was one.
  bool HandleTouch(engine::Vector3 position, bool isNoteDownToUp);

 private:
  template <class Visit>
  void ForEachActive(Visit visit) const;
};

}  // namespace tapline
