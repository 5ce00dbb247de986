#include "game/catalogue/html5_game_data.h"

#include "engine/io/files.h"
#include "game/net/file_downloader_client.h"

namespace tapline {

engine::DateTime Html5GameData::CreatedDate() const {
  engine::Result<engine::DateTime> parsed = engine::DateTime::Parse(createdDate);
  return parsed ? parsed.Value() : engine::DateTime();
}

std::string Html5GameData::LocalFilePath() const {
  return FileDownloaderClient().GetLocalPath(fileUrl);
}

bool Html5GameData::IsOnDevice() const {
  if (isStreamming) return true;
  const std::string path = LocalFilePath();
  return !path.empty() && engine::Files::Exists(path);
}

}  // namespace tapline
