#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"

namespace tapline {

// Pictures and small text files from addresses, kept in the app's data folder. Names are relative to
// the folder and kept inside it: one that would leave it (an absolute remainder, "..", a backslash) names
// no file. A leading "/" is allowed, as callers join "/" and a name. DownloadImageCor takes a full path.
class ImageDownloader {
 public:
  using TextureReady = std::function<void(std::unique_ptr<engine::Texture2D>)>;
  // The sprite covers the whole picture, pivot in the centre, and owns its texture.
  using SpriteReady = std::function<void(std::unique_ptr<engine::Sprite>)>;
  using Failed = std::function<void()>;

  // The picture at `localFilePath` when it exists and `allowCache` holds (however old; no request), else
  // the one at `imageUrl`, whose body is then written to `localFilePath` when that is not empty. Only a
  // body that decodes as a picture counts: no connection, an error status or another body calls
  // `onFailed` (when set), keeps nothing and is logged; a kept file that is no picture is fetched anew.
  static engine::Routine DownloadImageCor(std::string imageUrl, std::string localFilePath,
                                          TextureReady onTexture, Failed onFailed, bool allowCache = true);
  static engine::Routine DownloadImageCor(std::string imageUrl, std::string localFilePath,
                                          SpriteReady onSprite, Failed onFailed, bool allowCache = true);

  // Fetches `url` into the named file on a runner of its own (which outlives scene changes and goes when
  // done): type "image" keeps the picture as PNG, "json" keeps the body; any other type keeps nothing.
  // Without a callback an existing file is kept; with one it is replaced and `onDone(true)` follows.
  // Failures (no connection, an error status, no picture, a refused name) are only logged.
  static void download(std::string url, std::string fileName, std::string type);
  static void download(std::string url, std::string fileName, std::string type,
                       std::function<void(bool)> onDone);
  // The picture at `url` on a runner of its own; a failure is only logged.
  static void LoadImgFromURL(std::string url, TextureReady onTexture);

  // Shows the named file's picture on `rawImage`, which keeps the texture; false (logged) when there is
  // no such file, it is empty or no picture.
  static bool loadImage(engine::RawImage& rawImage, std::string_view fileName);
  // The named file's picture; null (logged) when there is none.
  static std::unique_ptr<engine::Sprite> loadSprite(std::string_view fileName);

  static bool isFileExist(std::string_view path);
  // The file's whole text; when it cannot be read, the reason is logged and the text is empty.
  static std::string loadText(std::string_view path);
  // Creates or replaces the file (atomically, missing folders made); false, with the reason logged, when
  // the path is refused or the write fails.
  static bool writeText(std::string_view path, std::string_view text);
};

}  // namespace tapline
