/*
 * Registers the busy indicator reference under the field name iconLoading.
 */
#include "game/downloads/download_button_ui.h"

namespace tapline {

void DownloadButtonUI::Describe(engine::TypeBuilder<DownloadButtonUI>& type) {
  type.Field("iconLoading", &DownloadButtonUI::iconLoading);
}

}  // namespace tapline
