/*
 * Shows a picture on the component's widgets from one of three sources: a file shipped with the
 * game, a kept file or the web. LoadFromUrlCoroutine picks the source and yields one private
 * routine for it, which ends in Show on success or in Fail, which hides the object. The routines
 * raise `isLoading` at their start and lower it when they finish, and OnDisable lowers it for
 * those it stops. Download stamps live in StorageRegistry under the picture's address; the texture
 * and sprite on show are owned by the component.
 */
#include "game/downloads/image_loader.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/image/image_codec.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/asset_download_handlers.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/text/date_time.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/local_file_urls.h"
#include "game/net/application_client.h"
#include "game/net/cached_file_downloader.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void ImageLoader::Describe(engine::TypeBuilder<ImageLoader>& type) {
  type.Field("rawImage", &ImageLoader::rawImage)
      .Field("image", &ImageLoader::image)
      .Field("defaultSprite", &ImageLoader::defaultSprite)
      .Operation("ResetSprite", &ImageLoader::ResetSprite);
}

void ImageLoader::ResetSprite() {
  engine::UiImage* target = image.Get();
  if (target && defaultSprite) target->SetSprite(defaultSprite.Get());
}

void ImageLoader::SetBackgroundColor(engine::Color color) {
  if (engine::RawImage* raw = rawImage.Get()) raw->SetColor(color);
  if (engine::UiImage* target = image.Get()) target->SetColor(color);
}

void ImageLoader::OnDisable() {
  // A stopped routine never reaches the line that would clear the flag, so it is cleared here.
  isLoading = false;
  StopAllCoroutines();
}

void ImageLoader::LoadFromUrl(std::string url, std::string localUrl, int hours) {
  StartCoroutine(LoadFromUrlCoroutine(std::move(url), std::move(localUrl), hours));
}

void ImageLoader::LoadFromUrlWithoutCache(std::string url) {
  isLoading = true;
  // The empty path selects the branch of DownloadImageRoutine that works in memory, without file
  // or stamp.
  StartCoroutine(DownloadImageRoutine(std::move(url), {}));
}

engine::Routine ImageLoader::LoadFromUrlCoroutine(std::string url, std::string localUrl, int hours) {
  // Must come before the `hours < 1` test below, which would otherwise take -1 for "always
  // download".
  if (hours == -1) hours = GameConfig::BANNER_IMAGE_CACHE_IN_HOURS;
  if (url.empty()) {
    GetGameObject()->SetActive(false);
    co_yield engine::Wait::NextFrame();
    co_return;
  }
  // Brings back an object that an earlier failure or empty address has hidden.
  GetGameObject()->SetActive(true);
  if (std::optional<std::filesystem::path> shipped = LocalFileUrls::ShippedFile(url)) {
    // A picture that comes with the game is neither downloaded nor cached.
    engine::Routine load = LoadShippedImageRoutine(std::move(*shipped), std::move(url));
    co_yield std::move(load);
    co_return;
  }
  // The stamp belongs to the address, not to the file.
  const bool expired = hours < 1 || StorageRegistry::Instance().DownloadTimes().IsExpired(url, hours);
  // The kept file needs all three: a path, an existing file and a fresh stamp. With `hours` 24 and
  // a stamp 3 hours old the file is shown; with `hours` 0 the stamp is not even looked up and the
  // picture is downloaded; with an empty `localUrl` it is downloaded and not kept.
  engine::Routine load = !localUrl.empty() && engine::Files::Exists(localUrl) && !expired
                             ? LoadLocalImageRoutine(std::move(localUrl), std::move(url))
                             : DownloadImageRoutine(std::move(url), std::move(localUrl));
  co_yield std::move(load);
}

// `url` is needed only for the fallback, when the kept file turns out to be no picture. The
// download then takes over `isLoading` and clears it itself.
engine::Routine ImageLoader::LoadLocalImageRoutine(std::string path, std::string url) {
  isLoading = true;
  DebugLogger::Log("LOAD FROM LOCAL: " + path);
  if (!ShowFile(path)) {
    // A kept file that is no picture went; the address serves it anew.
    engine::Routine download = DownloadImageRoutine(std::move(url), std::move(path));
    co_yield std::move(download);
    co_return;
  }
  co_yield engine::Wait::NextFrame();
  isLoading = false;
}

engine::Routine ImageLoader::LoadShippedImageRoutine(std::filesystem::path path, std::string url) {
  isLoading = true;
  // Read directly and not through ShowFile, which deletes a file that does not decode; a shipped
  // file must stay.
  engine::Result<engine::Image> picture = ReadPicture(path);
  if (!picture) {
    Fail(url, picture.ErrorMessage());
    co_return;
  }
  Show(engine::Texture2D::FromImage(std::move(picture).Value()));
  co_yield engine::Wait::NextFrame();
  isLoading = false;
}

engine::Routine ImageLoader::DownloadImageRoutine(std::string url, std::string localPath) {
  isLoading = true;
  if (localPath.empty()) {
    engine::WebRequest request = engine::WebRequest::GetTexture(url);
    engine::AsyncOperationPtr sent = request.Send();
    co_yield engine::Wait::For(sent);
    std::unique_ptr<engine::Texture2D> texture =
        request.Succeeded() ? request.HandlerAs<engine::DownloadHandlerTexture>()->TakeTexture() : nullptr;
    // A failed request and an answer without a texture both arrive here as null; the second may
    // have no error text, hence the fallback reason.
    if (!texture) {
      Fail(url, request.ErrorText().empty() ? "no picture" : request.ErrorText());
      co_return;
    }
    DebugLogger::Log("Download " + engine::Url::ForLog(url) + " succes");
    Show(std::move(texture));
    isLoading = false;
    co_return;
  }
  // Made before the co_yield: g++ 12 mishandles owning captures inside a co_yield expression.
  auto downloaded = std::make_shared<bool>(false);
  // The callback shares ownership of the flag, so it stays valid for as long as either the
  // callback or this routine holds it.
  engine::Routine download = ApplicationClient::Instance()->AssetClient().Download(
      url, localPath, [downloaded](bool) { *downloaded = true; }, nullptr, nullptr, false, {},
      DownloadVerification::Picture());
  co_yield std::move(download);
  // The order matters: after a failed download ShowFile is not run, so an older file at
  // `localPath` is neither shown as the new picture nor deleted.
  if (!*downloaded || !ShowFile(localPath)) {
    Fail(url, "no picture");
    co_return;
  }
  DebugLogger::Log("Download " + engine::Url::ForLog(url) + " succes");
  // Stamped only after the file has decoded and been shown; a stamp set earlier would mark the
  // address fresh without a usable picture. The key is the same address that LoadFromUrlCoroutine
  // checks.
  StorageRegistry::Instance().DownloadTimes().SetDownloadTime(engine::DateTime::UtcNow(), url);
  isLoading = false;
}

// Ends the load's visible state only; the calling routine still has to return by itself.
void ImageLoader::Fail(const std::string& url, const std::string& reason) {
  engine::Log::Warning("Picture not loaded: " + engine::Url::ForLog(url) + ": " + reason);
  GetGameObject()->SetActive(false);
  isLoading = false;
}

engine::Result<engine::Image> ImageLoader::ReadPicture(const std::filesystem::path& path) {
  engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadAllBytes(path);
  return bytes ? engine::DecodeImage(bytes.Value())
               : engine::Result<engine::Image>(engine::Error{bytes.ErrorMessage()});
}

bool ImageLoader::ShowFile(const std::string& path) {
  engine::Result<engine::Image> picture = ReadPicture(path);
  if (!picture) {
    engine::Log::Error("Cached picture unreadable, dropped: " + picture.ErrorMessage());
    (void)engine::Files::Delete(path, engine::DataFolder::Path());
    return false;
  }
  Show(engine::Texture2D::FromImage(std::move(picture).Value()));
  return true;
}

void ImageLoader::Show(std::unique_ptr<engine::Texture2D> texture) {
  GetGameObject()->SetActive(true);
  // The shown sprite and its texture go only once the new ones are on the widgets.
  std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(texture.get());
  // The widgets get plain pointers. `texture_` and `sprite_` keep both objects alive until the
  // next Show or the end of the component.
  if (engine::RawImage* raw = rawImage.Get()) raw->SetTexture(texture.get());
  if (engine::UiImage* target = image.Get()) target->SetSprite(sprite.get());
  texture_ = std::move(texture);
  sprite_ = std::move(sprite);
}

}  // namespace tapline
