#include "game/downloads/image_downloader.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/result.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "game/core/path_guard.h"

namespace tapline {

namespace {

// Paths here carry song file ids from downloaded catalogues, so they go through the path guard.
engine::Result<std::filesystem::path> InDataFolder(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return PathGuard::Resolve(engine::DataFolder::Path(), path);
}

}  // namespace

bool ImageDownloader::isFileExist(std::string_view path) {
  auto file = InDataFolder(path);
  return file && engine::Files::Exists(file.Value());
}

std::string ImageDownloader::loadText(std::string_view path) {
  auto file = InDataFolder(path);
  if (!file) {
    engine::Log::Info(file.ErrorMessage());
    return {};
  }
  auto text = engine::Files::ReadAllText(file.Value());
  if (!text) {
    engine::Log::Info(text.ErrorMessage());
    return {};
  }
  return std::move(text).Value();
}

bool ImageDownloader::writeText(std::string_view path, std::string_view text) {
  auto file = InDataFolder(path);
  engine::Status written = file ? engine::Files::CreateDirectories(file.Value().parent_path())
                                : engine::Status(engine::Error{file.ErrorMessage()});
  if (written) written = engine::Files::WriteAllText(file.Value(), text, engine::DataFolder::Path());
  if (!written) engine::Log::Error("Text file not written: " + written.ErrorMessage());
  return written.Ok();
}

}  // namespace tapline
