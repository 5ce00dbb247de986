#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/core/routine.h"
#include "engine/image/image.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_image.h"

namespace tapline {

// A picture from an address, shown on `rawImage` and as a sprite on `image` (each when set) and cached as a
// file: the cached file is shown while the address's download stamp is younger than the cache lifetime,
// else the picture is downloaded, shown, kept and stamped. Only an answer that reads as a picture counts:
// an error status, a body that does not decode or no connection hides the loader's object and keeps
// nothing. Until a picture comes the image keeps what it shows (ResetSprite shows `defaultSprite`).
class ImageLoader : public engine::Component {
 public:
  engine::Ref<engine::RawImage> rawImage;
  engine::Ref<engine::UiImage> image;
  engine::Ref<engine::Sprite> defaultSprite;
  // While one of the loads runs.
  bool isLoading = false;

  // Shows the default sprite (when there are an image and a default sprite).
  void ResetSprite();
  // Colours both widgets, each when set.
  void SetBackgroundColor(engine::Color color);
  // Starts LoadFromUrlCoroutine on this component and returns.
  void LoadFromUrl(std::string url, std::string localUrl, int hours = -1);
  // An empty address hides the loader (a frame later the routine ends); otherwise it is shown and the
  // picture loaded: a file shipped with the game (LocalFileUrls::ShippedFile) as it stands, else from
  // `localUrl` while fresh. `hours` -1 means GameConfig::BANNER_IMAGE_CACHE_IN_HOURS;
  // below 1 the picture is always downloaded.
  engine::Routine LoadFromUrlCoroutine(std::string url, std::string localUrl, int hours = -1);
  // Downloads and shows the picture; no file is kept and nothing stamped.
  void LoadFromUrlWithoutCache(std::string url);

  void OnDisable() override;

  static void Describe(engine::TypeBuilder<ImageLoader>& type);

 private:
  engine::Routine DownloadImageRoutine(std::string url, std::string localPath);
  engine::Routine LoadLocalImageRoutine(std::string path, std::string url);
  engine::Routine LoadShippedImageRoutine(std::filesystem::path path, std::string url);
  static engine::Result<engine::Image> ReadPicture(const std::filesystem::path& path);
  // Shows the picture in the file; false (logged, the file deleted) when it is no picture.
  bool ShowFile(const std::string& path);
  void Show(std::unique_ptr<engine::Texture2D> texture);
  // A failed download: logged, the object hidden.
  void Fail(const std::string& url, const std::string& reason);

  std::unique_ptr<engine::Texture2D> texture_;
  std::unique_ptr<engine::Sprite> sprite_;
};

}  // namespace tapline
