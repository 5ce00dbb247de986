#include "game/catalogue/html5_game_data.h"

#include "engine/io/files.h"
#include "engine/net/url.h"
#include "engine/services/services.h"
#include "engine/services/url_opener.h"
#include "game/net/file_downloader_client.h"

namespace tapline {

engine::DateTime Html5GameData::CreatedDate() const {
  engine::Result<engine::DateTime> parsed = engine::DateTime::Parse(createdDate);
  return parsed ? parsed.Value() : engine::DateTime();
}

std::string Html5GameData::LocalFilePath() const {
  return FileDownloaderClient().GetLocalPath(fileUrl);
}

void Html5GameData::TakeServedAddresses(std::string_view listUrl) {
  const auto isPath = [](const std::string& address) {
    return address.starts_with('/') && !address.starts_with("//");
  };
  // Most entries name whole addresses: the list's own address is read only for one that is a path, so a
  // start that reads the list need not load the URL parser's library.
  if (isStreamming || (!isPath(fileUrl) && !isPath(bannerUrl))) return;
  const engine::Result<engine::Uri> list = engine::Url::Parse(listUrl);
  if (!list || list.Value().host.empty()) return;
  const engine::Uri& uri = list.Value();
  const std::string host = uri.host.find(':') == std::string::npos ? uri.host : "[" + uri.host + "]";
  const std::string authority = uri.port > 0 ? host + ":" + std::to_string(uri.port) : host;
  for (std::string* address : {&fileUrl, &bannerUrl})
    if (isPath(*address)) *address = uri.scheme + "://" + authority + *address;
  engine::Services::Urls().AllowHost(authority);
}

bool Html5GameData::IsOnDevice() const {
  if (isStreamming) return true;
  const std::string path = LocalFilePath();
  return !path.empty() && engine::Files::Exists(path);
}

}  // namespace tapline
