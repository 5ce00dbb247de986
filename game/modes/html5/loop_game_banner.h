#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/html5_game_data.h"

namespace tapline {

class ImageLoader;
class LoopBannerListScreen;

// The banner cell of one web game: its caption, its picture loaded from the record's banner address, and
// a marker while the game still has to be downloaded. A tap hands the record to the list screen.
class LoopGameBanner : public engine::Component {
 public:
  Html5GameData html5GameData;
  engine::Ref<LoopBannerListScreen> loopBannerListScreen;
  engine::Ref<ImageLoader> imageLoader;
  engine::Ref<engine::UiText> text;
  engine::Ref<engine::GameObject> gDownloaded;

  static void Describe(engine::TypeBuilder<LoopGameBanner>& type);

  void SetData(const Html5GameData& data);
  // Ends at once without a banner address; else loads the picture (cached beside the house banners' ones)
  // and ends when the loader has.
  engine::Routine LoadImageFromUrl();
  void OnClickBanner();
};

}  // namespace tapline
