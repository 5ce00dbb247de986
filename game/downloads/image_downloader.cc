/*
 * Fetches pictures and texts by web request, keeps them in the data folder and reads them back,
 * with no state held between calls. The download functions and LoadImgFromURL start a coroutine on
 * a holder object of its own, while DownloadImageCor hands its routine to the caller to run.
 * Either way Fetch leaves a body or an error in a shared Fetched, and a picture has to decode
 * before it is written or passed to a callback. The functions that take a file name resolve it
 * inside the data folder before they touch the disk.
 */
#include "game/downloads/image_downloader.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/result.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/image/image_codec.h"
#include "engine/io/async_file_operation.h"
#include "engine/io/capped_read.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/text_encoding.h"
#include "engine/net/url.h"
#include "engine/net/web_request.h"
#include "engine/resources/text_asset.h"
#include "game/core/debug_logger.h"
#include "game/core/path_guard.h"
#include "game/net/cached_file_downloader.h"

namespace tapline {

namespace {

// Paths here carry song, banner and avatar ids from downloaded data, so they go through the path guard.
engine::Result<std::filesystem::path> InDataFolder(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // Every leading slash is gone by now: "/banners/a.png" resolves as "banners/a.png", and
  // "//a.png" as "a.png".
  return PathGuard::Resolve(engine::DataFolder::Path(), path);
}

// A picture, downloaded or kept, has the cap every picture download has; a kept text (a banner list) a
// text asset's.
const size_t kMaxPictureBytes = DownloadVerification::Picture().maxBytes;
constexpr size_t kMaxTextBytes = engine::TextAsset::kMaxBytes;

// Anything but "image", an unknown type included, gets the text cap; the unknown type itself is
// turned down later, in KeptForm.
size_t CapOfType(std::string_view type) {
  return type == "image" ? kMaxPictureBytes : kMaxTextBytes;
}

// Hosts a routine that no scene object owns; it outlives scene changes and goes when the routine ends.
struct DownloadRunner : engine::Component {};

// Resumes when the inner routine has ended and then removes the object that hosted both. The
// holder travels as a Ref and is looked up only at that point, not kept as a raw pointer over many
// frames.
engine::Routine RunThenRemove(engine::Routine inner, engine::Ref<engine::GameObject> holder) {
  co_yield std::move(inner);
  engine::Destroy(holder.Get());
}

// Each call makes its own holder, so downloads run side by side and the end of one leaves the
// others alone. The holder is marked to survive scene loads before the routine starts on it.
void RunDetached(engine::Routine routine) {
  engine::GameObject* holder = engine::GameObject::Create("ImageDownloadRunner");
  engine::DontDestroyOnLoad(holder);
  holder->AddComponent<DownloadRunner>()->StartCoroutine(
      RunThenRemove(std::move(routine), engine::Ref<engine::GameObject>(holder)));
}

// A finished GET: the body, or why there is none (no connection or an error status).
struct Fetched {
  std::vector<uint8_t> body;
  // Empty means success. Readers test this and not `body`, since a successful answer may have an
  // empty body too.
  std::string error;
};

// A body over `maxBytes` fails the request before more is read.
engine::Routine Fetch(std::string url, std::shared_ptr<Fetched> out, size_t maxBytes) {
  engine::WebRequest request = engine::WebRequest::Get(std::move(url));
  // The cap has to be on the handler before Send starts the transfer.
  request.Handler().SetMaxBytes(maxBytes);
  engine::AsyncOperationPtr sent = request.Send();
  co_yield engine::Wait::For(sent);
  // A failure always leaves a non-empty `error`: a 404 for which ErrorText is empty becomes
  // "status 404". PictureOf and KeptForm rely on that to tell failure from success.
  if (request.Succeeded())
    out->body = request.Bytes();
  else
    out->error =
        request.ErrorText().empty() ? "status " + std::to_string(request.StatusCode()) : request.ErrorText();
}

// A successful answer is not yet a picture: a web page sent with status 200 passes the first test
// and comes back as the decoder's error.
engine::Result<engine::Image> PictureOf(const Fetched& fetched) {
  if (!fetched.error.empty()) return engine::Error{fetched.error};
  return engine::DecodeImage(fetched.body);
}

// Takes the outcome of a read, not just a path, so that the asynchronous read in DownloadImageCor
// and the capped one in ReadPicture share the same checks. `path` serves only the message.
engine::Result<engine::Image> PictureIn(const engine::Result<std::vector<uint8_t>>& bytes,
                                        const std::filesystem::path& path) {
  if (!bytes) return engine::Error{bytes.ErrorMessage()};
  if (bytes.Value().empty()) return engine::Error{"empty file " + path.filename().string()};
  return engine::DecodeImage(bytes.Value());
}

engine::Result<engine::Image> ReadPicture(const std::filesystem::path& path) {
  return PictureIn(engine::ReadAllBytesCapped(path, kMaxPictureBytes), path);
}

engine::Result<engine::Image> ReadNamedPicture(std::string_view fileName) {
  engine::Result<std::filesystem::path> file = InDataFolder(fileName);
  // The error arm is spelled out as a Result so that both arms of the conditional have the same
  // type.
  return file ? ReadPicture(file.Value()) : engine::Result<engine::Image>(engine::Error{file.ErrorMessage()});
}

// The folders come first; if they cannot be made, the write is not tried and their error is
// returned in its place.
engine::Status WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  engine::Status made = engine::Files::CreateDirectories(path.parent_path(), engine::DataFolder::Path());
  return made ? engine::Files::WriteAllBytes(path, bytes, engine::DataFolder::Path()) : made;
}

// The kept form of a download: the picture as PNG for "image", the body for "json".
engine::Result<std::vector<uint8_t>> KeptForm(const Fetched& fetched, std::string_view type) {
  if (!fetched.error.empty()) return engine::Error{fetched.error};
  // The body is kept byte for byte; nothing checks here that it parses as JSON.
  if (type == "json") return fetched.body;
  if (type != "image") return engine::Error{"unknown download type " + std::string(type)};
  engine::Result<engine::Image> picture = engine::DecodeImage(fetched.body);
  if (!picture) return engine::Error{picture.ErrorMessage()};
  // Re-encoded whatever came in, so a fetched JPEG is stored as PNG even under a name ending in
  // ".jpg". DownloadImageCor differs: it stores the body as received.
  return engine::EncodePng(picture.Value());
}

// Strings, path and callback are taken by value because the coroutine frame must own them:
// StartDownload has returned long before the request ends.
engine::Routine SaveDownload(std::string url, std::filesystem::path file, std::string type,
                             std::function<void(bool)> onDone, bool replace) {
  auto fetched = std::make_shared<Fetched>();
  engine::Routine fetch = Fetch(url, fetched, CapOfType(type));
  co_yield std::move(fetch);
  engine::Result<std::vector<uint8_t>> kept = KeptForm(*fetched, type);
  if (!kept) {
    engine::Log::Error("Download of " + engine::Url::ForLog(url) + " failed: " + kept.ErrorMessage());
    co_return;
  }
  // Checked after the fetch, so a file that appeared while the request ran is kept as well.
  // `replace` is false only when there is no callback, so this early end leaves no caller waiting
  // for one.
  if (!replace && engine::Files::Exists(file)) {
    engine::Log::Info("File exists :: " + file.string());
    co_return;
  }
  if (engine::Status written = WriteFile(file, kept.Value()); !written) {
    engine::Log::Error("Download not kept: " + written.ErrorMessage());
    co_return;
  }
  // Called only once the file is written, so the callback can read it straight away.
  if (onDone) onDone(true);
  engine::Log::Info("Downloaded finish" + file.string());
}

void StartDownload(std::string url, std::string_view fileName, std::string type,
                   std::function<void(bool)> onDone) {
  engine::Log::Info("Downloading...");
  // Resolved here, not in the routine: `fileName` is only a view and may not outlive this call,
  // while the resulting path is owned.
  engine::Result<std::filesystem::path> file = InDataFolder(fileName);
  if (!file) {
    engine::Log::Error("Download refused: " + file.ErrorMessage());
    return;
  }
  // Read before the next statement moves `onDone` away; inside that call the order in which
  // arguments are evaluated is not fixed. The mere presence of a callback means "overwrite".
  const bool replace = static_cast<bool>(onDone);
  RunDetached(SaveDownload(std::move(url), file.Value(), std::move(type), std::move(onDone), replace));
}

engine::Routine LoadPicture(std::string url, ImageDownloader::TextureReady onTexture) {
  auto fetched = std::make_shared<Fetched>();
  engine::Routine fetch = Fetch(url, fetched, kMaxPictureBytes);
  co_yield std::move(fetch);
  engine::Result<engine::Image> picture = PictureOf(*fetched);
  if (!picture) {
    engine::Log::Error("Picture " + engine::Url::ForLog(url) + " not loaded: " + picture.ErrorMessage());
    co_return;
  }
  // The texture is made only when someone takes it; ownership passes to the callback.
  if (onTexture) onTexture(engine::Texture2D::FromImage(std::move(picture).Value()));
}

}  // namespace

engine::Routine ImageDownloader::DownloadImageCor(std::string imageUrl, std::string localFilePath,
                                                  TextureReady onTexture, Failed onFailed, bool allowCache) {
  if (allowCache && !localFilePath.empty() && engine::Files::Exists(localFilePath)) {
    std::shared_ptr<engine::AsyncFileOperation> read = engine::Files::ReadAllBytesAsync(localFilePath);
    co_yield engine::Wait::For(read);
    engine::Result<engine::Image> kept = PictureIn(read->GetResult(), localFilePath);
    // A readable kept picture ends the routine without a request. An unreadable one falls through
    // to the fetch, whose body then overwrites it.
    if (kept) {
      if (onTexture) onTexture(engine::Texture2D::FromImage(std::move(kept).Value()));
      co_return;
    }
    engine::Log::Error("Kept picture unreadable, fetched anew: " + kept.ErrorMessage());
  }
  auto fetched = std::make_shared<Fetched>();
  engine::Routine fetch = Fetch(imageUrl, fetched, kMaxPictureBytes);
  co_yield std::move(fetch);
  engine::Result<engine::Image> picture = PictureOf(*fetched);
  if (!picture) {
    engine::Log::Warning("Download " + engine::Url::ForLog(imageUrl) + " failed: " + picture.ErrorMessage());
    if (onFailed) onFailed();
    co_return;
  }
  DebugLogger::Log("Download " + engine::Url::ForLog(imageUrl) + " succes");
  // Written only now that the body has decoded, so an error page never replaces a kept picture. A
  // failed write is logged and the caller still gets the picture, which is already in memory.
  if (!localFilePath.empty())
    if (engine::Status written = WriteFile(localFilePath, fetched->body); !written)
      engine::Log::Error("Downloaded picture not kept: " + written.ErrorMessage());
  if (onTexture) onTexture(engine::Texture2D::FromImage(std::move(picture).Value()));
}

engine::Routine ImageDownloader::DownloadImageCor(std::string imageUrl, std::string localFilePath,
                                                  SpriteReady onSprite, Failed onFailed, bool allowCache) {
  // Declaring the wrapper as TextureReady sends the call below to the texture overload instead of
  // back to this one. This function is no coroutine itself; it returns the other overload's
  // routine.
  TextureReady toSprite = [onSprite = std::move(onSprite)](std::unique_ptr<engine::Texture2D> texture) {
    if (onSprite) onSprite(engine::Sprite::Owning(std::move(texture)));
  };
  return DownloadImageCor(std::move(imageUrl), std::move(localFilePath), std::move(toSprite),
                          std::move(onFailed), allowCache);
}

void ImageDownloader::download(std::string url, std::string fileName, std::string type) {
  // The empty callback tells StartDownload to keep a file that already exists.
  StartDownload(std::move(url), fileName, std::move(type), {});
}

void ImageDownloader::download(std::string url, std::string fileName, std::string type,
                               std::function<void(bool)> onDone) {
  engine::Log::Info("URL :: " + engine::Url::ForLog(url));
  // An empty callback is swapped for one that does nothing, because StartDownload takes a missing
  // callback as "keep the existing file" and this overload must replace it.
  if (!onDone) onDone = [](bool) {};
  StartDownload(std::move(url), fileName, std::move(type), std::move(onDone));
}

void ImageDownloader::LoadImgFromURL(std::string url, TextureReady onTexture) {
  RunDetached(LoadPicture(std::move(url), std::move(onTexture)));
}

// Reads and decodes before it returns. On failure `rawImage` is left untouched and goes on showing
// what it had.
bool ImageDownloader::loadImage(engine::RawImage& rawImage, std::string_view fileName) {
  engine::Result<engine::Image> picture = ReadNamedPicture(fileName);
  if (!picture) {
    engine::Log::Info("Picture not read: " + picture.ErrorMessage());
    return false;
  }
  rawImage.AdoptTexture(engine::Texture2D::FromImage(std::move(picture).Value()));
  return true;
}

std::unique_ptr<engine::Sprite> ImageDownloader::loadSprite(std::string_view fileName) {
  engine::Result<engine::Image> picture = ReadNamedPicture(fileName);
  if (!picture) {
    engine::Log::Info("Picture not read: " + picture.ErrorMessage());
    return nullptr;
  }
  return engine::Sprite::Owning(engine::Texture2D::FromImage(std::move(picture).Value()));
}

// False for a refused name as well as for a missing file; the two are not told apart and nothing
// is logged.
bool ImageDownloader::isFileExist(std::string_view path) {
  auto file = InDataFolder(path);
  return file && engine::Files::Exists(file.Value());
}

// A refused name and a failed read both give an empty text, so a caller that must recognise a
// missing file asks isFileExist first.
std::string ImageDownloader::loadText(std::string_view path) {
  auto file = InDataFolder(path);
  if (!file) {
    engine::Log::Info(file.ErrorMessage());
    return {};
  }
  auto bytes = engine::ReadAllBytesCapped(file.Value(), kMaxTextBytes);
  if (!bytes) {
    engine::Log::Info(bytes.ErrorMessage());
    return {};
  }
  return engine::DecodeText(bytes.Value());
}

bool ImageDownloader::writeText(std::string_view path, std::string_view text) {
  auto file = InDataFolder(path);
  // One status carries the first error through all steps: a refused name or a folder that cannot
  // be made skips the write, and `file.Value()` below is reached only when the name resolved.
  engine::Status written =
      file ? engine::Files::CreateDirectories(file.Value().parent_path(), engine::DataFolder::Path())
           : engine::Status(engine::Error{file.ErrorMessage()});
  if (written) written = engine::Files::WriteAllText(file.Value(), text, engine::DataFolder::Path());
  if (!written) engine::Log::Error("Text file not written: " + written.ErrorMessage());
  return written.Ok();
}

}  // namespace tapline
