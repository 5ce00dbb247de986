/*
 * Switches tabs so that turning one on turns the rest of its strip off. A header looks up its
 * controller among its ancestors, and the controller collects its headers from its children.
 * Switching an off header on goes through DisableAllTab, which calls setActive(false) on the
 * collected headers, before the header applies its own state.
 */
#include "game/ui/controls/tab_controller.h"

#include "game/core/game_config.h"

namespace tapline {

void TabHeader::Start() {
  tabController_ = GetGameObject()->GetComponentInParent<TabController>(true);
}

void TabHeader::setActive(bool value) {
  // The strip goes first because it switches this header off as well, which would undo the lines
  // below. Testing value stops those nested calls from coming back here, and testing active lets a
  // repeated press leave the strip alone.
  if (TabController* strip = tabController_.Get(); strip && value && !active) strip->DisableAllTab();
  active = value;
  for (const auto& object : listObjActive)
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
  if (engine::GameObject* off = objInActive.Get()) off->SetActive(!value);
  if (engine::UiText* label = text.Get())
    label->SetColor(value ? GameConfig::mainColor : engine::Color::White());
  if (value) {
    onActive.Invoke();
  } else {
    onInActive.Invoke();
  }
}

void TabHeader::Describe(engine::TypeBuilder<TabHeader>& type) {
  type.Field("active", &TabHeader::active)
      .Field("listObjActive", &TabHeader::listObjActive)
      .Field("objInActive", &TabHeader::objInActive)
      .Field("text", &TabHeader::text)
      .Field("tabController", &TabHeader::tabController_)
      .Field("onActive", &TabHeader::onActive)
      .Field("onInActive", &TabHeader::onInActive)
      .Operation<bool>("setActive", &TabHeader::setActive);
}

void TabController::Init() {
  tabHeaders.clear();
  for (TabHeader* header : GetGameObject()->GetComponentsInChildren<TabHeader>(true))
    tabHeaders.emplace_back(header);
}

void TabController::DisableAllTab() {
  // A copy: an onInActive listener may collect the strip again.
  const std::vector<engine::Ref<TabHeader>> headers = tabHeaders;
  // Tabs that are already off are called too, so their onInActive fires again.
  for (const auto& header : headers)
    if (TabHeader* h = header.Get()) h->setActive(false);
}

void TabController::Describe(engine::TypeBuilder<TabController>& type) {
  type.Field("tabHeaders", &TabController::tabHeaders)
      .Operation("Init", &TabController::Init)
      .Operation("DisableAllTab", &TabController::DisableAllTab);
}

}  // namespace tapline
