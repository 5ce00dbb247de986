/*
 * Switches a kept indicator object on and off, creating it on the first request.
 */
#include "game/ui/popups/loading/small_loading_ui.h"

#include "game/ui/popups/util/kept_template.h"

namespace tapline {

SmallLoadingUI* SmallLoadingUI::Instance() {
  static engine::Ref<SmallLoadingUI> instance;
  // Tested on each call, so a failed creation is tried again next time.
  if (!instance) instance = InstantiateKeptComponent<SmallLoadingUI>(kTemplatePath);
  return instance.Get();
}

void SmallLoadingUI::ShowLoading(bool showBackground) {
  GetGameObject()->SetActive(true);
  // Set on every showing, because the background keeps its state from the last one.
  if (engine::GameObject* dim = bg.Get()) dim->SetActive(showBackground);
}

void SmallLoadingUI::HideLoading() {
  GetGameObject()->SetActive(false);
}

void SmallLoadingUI::Describe(engine::TypeBuilder<SmallLoadingUI>& type) {
  type.Field("bg", &SmallLoadingUI::bg)
      .Operation<bool>("ShowLoading", &SmallLoadingUI::ShowLoading)
      .Operation("HideLoading", &SmallLoadingUI::HideLoading);
}

}  // namespace tapline
