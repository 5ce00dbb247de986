#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"

namespace tapline {

// A picture from an address, shown on `image` and cached as a file: the cached file is shown while it is
// younger than the cache lifetime, else the picture is downloaded (only a body that reads as a picture is
// kept) and shown. Until then, and when nothing can be had, the image keeps `defaultSprite`.
class ImageLoader : public engine::Component {
 public:
  engine::Ref<engine::UiImage> image;
  engine::Ref<engine::Sprite> defaultSprite;

  // Shows the default sprite (when there are an image and a default sprite).
  void ResetSprite();
  // An empty address hides the loader; otherwise it is shown and the picture loaded. `cacheHours` below 0
  // means GameConfig::BANNER_IMAGE_CACHE_IN_HOURS.
  engine::Routine LoadFromUrlCoroutine(std::string url, std::string cachePath, int cacheHours);

  static void Describe(engine::TypeBuilder<ImageLoader>& type);

 private:
  // Shows the picture in the file; false (logged, the file deleted) when it is no picture.
  bool ShowFile(const std::string& path);

  std::unique_ptr<engine::Texture2D> texture_;
  std::unique_ptr<engine::Sprite> sprite_;
};

}  // namespace tapline
