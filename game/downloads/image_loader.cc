#include "game/downloads/image_loader.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "engine/text/date_time.h"
#include "game/core/game_config.h"
#include "game/net/application_client.h"
#include "game/net/cached_file_downloader.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void ImageLoader::Describe(engine::TypeBuilder<ImageLoader>& type) {
  type.Field("image", &ImageLoader::image).Field("defaultSprite", &ImageLoader::defaultSprite);
}

void ImageLoader::ResetSprite() {
  engine::UiImage* target = image.Get();
  if (target && defaultSprite) target->SetSprite(defaultSprite.Get());
}

engine::Routine ImageLoader::LoadFromUrlCoroutine(std::string url, std::string cachePath, int cacheHours) {
  if (url.empty()) {
    GetGameObject()->SetActive(false);
    co_return;
  }
  GetGameObject()->SetActive(true);
  if (cacheHours < 0) cacheHours = GameConfig::BANNER_IMAGE_CACHE_IN_HOURS;
  IDownloadTimeStore& stamps = StorageRegistry::Instance().DownloadTimes();
  if (!cachePath.empty() && engine::Files::Exists(cachePath) && !stamps.IsExpired(url, cacheHours) &&
      ShowFile(cachePath))
    co_return;
  // Made before the co_yield: g++ 12 mishandles owning captures inside a co_yield expression.
  auto downloaded = std::make_shared<bool>(false);
  engine::Routine download = ApplicationClient::Instance()->AssetClient().Download(
      url, cachePath, [downloaded](bool) { *downloaded = true; }, nullptr, nullptr, false, {},
      DownloadVerification::Picture());
  co_yield std::move(download);
  if (*downloaded) stamps.SetDownloadTime(engine::DateTime::UtcNow(), url);
  if (*downloaded)
    ShowFile(cachePath);
  else
    engine::Log::Warning("Picture not loaded: " + engine::Url::ForLog(url));
}

bool ImageLoader::ShowFile(const std::string& path) {
  engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path);
  engine::Result<engine::Image> picture =
      bytes ? engine::DecodeImage(bytes.Value())
            : engine::Result<engine::Image>(engine::Error{bytes.ErrorMessage()});
  if (!picture) {
    engine::Log::Error("Cached picture unreadable, dropped: " + picture.ErrorMessage());
    (void)engine::Files::Delete(path, engine::DataFolder::Path());
    return false;
  }
  engine::UiImage* target = image.Get();
  if (!target) return true;
  // The shown sprite and its texture go only once the new ones are on the image.
  std::unique_ptr<engine::Texture2D> texture = engine::Texture2D::FromImage(picture.Value());
  std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(texture.get());
  target->SetSprite(sprite.get());
  texture_ = std::move(texture);
  sprite_ = std::move(sprite);
  return true;
}

}  // namespace tapline
