/*
 * Registers the tab's fields and sets its icon, doing nothing when the tab has no image.
 */
#include "game/menus/browse/freeplay/free_play_tab_header.h"

#include "game/ui/layout/image_util.h"

namespace tapline {

void FreePlayTabHeader::Describe(engine::TypeBuilder<FreePlayTabHeader>& type) {
  type.Inherit<TabHeader>()
      .Field("icon", &FreePlayTabHeader::icon)
      .Field("week", &FreePlayTabHeader::week)
      .Field("modId", &FreePlayTabHeader::modId);
}

void FreePlayTabHeader::SetIcon(engine::Sprite* sprite) {
  engine::UiImage* image = icon.Get();
  if (!image) return;
  if (sprite) image->SetSprite(sprite);
  // The fit receives only the image, so a new sprite must already be on it.
  ImageUtil::FitHeightToSpriteAspect(image);
}

}  // namespace tapline
