#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class TabController;

// One tab: while on it shows `listObjActive`, hides `objInActive` and tints its label with
// GameConfig::mainColor; while off the reverse, with a white label. It does not listen to its button: the
// screen binds the button to setActive(true). Switching an off tab of a strip on switches every tab of the
// strip off first. Nothing is applied before the first setActive.
class TabHeader : public engine::Component {
 public:
  bool active = false;
  std::vector<engine::Ref<engine::GameObject>> listObjActive;  // every entry must be set
  engine::Ref<engine::GameObject> objInActive;
  engine::Ref<engine::UiText> text;
  engine::EventList<> onActive;
  engine::EventList<> onInActive;

  // The strip: the TabController on this object or its nearest ancestor, found when the header starts.
  void Start() override;
  void setActive(bool value);
  TabController* Controller() const { return tabController_.Get(); }

  static void Describe(engine::TypeBuilder<TabHeader>& type);

 private:
  engine::Ref<TabController> tabController_;
};

// A strip of tabs: the headers on its object and below it, inactive ones included, in hierarchy order.
class TabController : public engine::Component {
 public:
  // Derived strips that fill `tabHeaders` themselves replace it with nothing.
  void Start() override { Init(); }
  // Collects the headers again from scratch; headers added after start-up join only through this.
  void Init();
  void DisableAllTab();
  const std::vector<engine::Ref<TabHeader>>& TabHeaders() const { return tabHeaders; }

  static void Describe(engine::TypeBuilder<TabController>& type);

 protected:
  std::vector<engine::Ref<TabHeader>> tabHeaders;
};

}  // namespace tapline
