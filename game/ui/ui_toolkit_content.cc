#include "game/ui/ui_toolkit_content.h"

#include "engine/core/component_type.h"
#include "game/ui/controls/button_controller.h"
#include "game/ui/controls/custom_select_option_ui.h"
#include "game/ui/controls/one_time_click.h"

namespace tapline {

void RegisterUiToolkitContent() {
  engine::ComponentType::Of<ButtonController>();
  engine::ComponentType::Of<OneTimeClick>();
  engine::ComponentType::Of<CustomSelectOptionUI>();
}

}  // namespace tapline
