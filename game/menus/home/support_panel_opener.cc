/*
 * Passes a button's click on to CustomerSupportController::Open and ignores what that returns.
 */
#include "game/menus/home/support_panel_opener.h"

#include "game/menus/home/customer_support_controller.h"

namespace tapline {

void SupportPanelOpener::OnClick() {
  (void)CustomerSupportController::Open();
}

void SupportPanelOpener::Describe(engine::TypeBuilder<SupportPanelOpener>& type) {
  type.Operation("OnClick", &SupportPanelOpener::OnClick);
}

}  // namespace tapline
