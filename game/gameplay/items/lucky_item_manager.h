#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "game/gameplay/items/lucky_item.h"

namespace tapline {

// The lucky items active in the running play. Optional: the game scene runs without one, and every caller
// looks up `ins` first.
class LuckyItemManager : public engine::Component {
 public:
  inline static engine::Ref<LuckyItemManager> ins;

  // The summed score-boost rates of the active items.
  float scoreBoostRate = 0;
  bool notLoseHpWhenMissNote = false;
  bool notLoseHpWhenTouchWrong = false;
  // The items on the play field; each is touched through the 2D collider on its object.
  std::vector<engine::Ref<LuckyItem>> items;
  // The templates items are made from, one per type.
  std::vector<engine::Ref<LuckyItem>> prefabs;

  void Awake() override { ins = this; }

  float GetScoreBoost() const { return 1 + scoreBoostRate; }
  bool IsNotLoseHpWhenMissNote() const { return notLoseHpWhenMissNote; }
  bool IsNotLoseHpWhenTouchWrong() const { return notLoseHpWhenTouchWrong; }
  // Activates the first item not yet activated under the point, the lowest first (the highest for notes
  // moving up), and answers whether there was one.
  bool HandleTouch(engine::Vector3 point, bool isNoteDownToUp);
  // Places a copy of the type's template under the manager; a logged no-op without one.
  LuckyItem* GenerateLuckyItem(LuckyItemType type);
};

}  // namespace tapline
