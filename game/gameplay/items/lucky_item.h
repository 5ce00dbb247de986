#pragma once

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"

namespace tapline {

enum class LuckyItemType { DerodEded, DerodEdedItemBoost };

// A lucky item on the play field; a touch activates it once, and what it grants listens to `onActivated`.
class LuckyItem : public engine::Component {
 public:
  LuckyItemType type = LuckyItemType::DerodEded;
  bool isActivated = false;
  engine::EventList<> onActivated;

  void Activate() {
    if (isActivated) return;
    isActivated = true;
    onActivated.Invoke();
  }
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::LuckyItemType> {
  static constexpr engine::EnumName<tapline::LuckyItemType> kNames[] = {
      {tapline::LuckyItemType::DerodEded, "DerodEded"},
      {tapline::LuckyItemType::DerodEdedItemBoost, "DerodEdedItemBoost"}};
};
