/*
 * Keeps a character's description as a JSON file named after its id, and fetches the files it
 * points to. LoadById reads through FromJson and Save writes what ToJson builds; both get the path
 * from PathOf, so one rule for ids covers reading and writing. DownloadFiles and FetchHealthIcon
 * both fetch through DownloadFile, after leaving out empty addresses and shipped files. The
 * routines report through shared pointers, whose values are final only once the routine has ended.
 */
#include "game/cosmetics/character_gif_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/local_file_urls.h"
#include "game/core/path_guard.h"
#include "game/net/application_client.h"
#include "game/net/cached_file_downloader.h"
#include "game/net/file_downloader_client.h"

namespace tapline {

namespace {

// The description's file; none for an id that is no single safe file name or holds a "," (lists of ids
// are written comma-separated).
engine::Result<std::filesystem::path> PathOf(std::string_view id) {
  // The slash is refused before the path is built, so an id cannot name a file in a subfolder of
  // "gif".
  if (id.empty() || id.find(',') != std::string_view::npos || id.find('/') != std::string_view::npos)
    return engine::Error{"character id is not a file name"};
  return PathGuard::Resolve(engine::DataFolder::Path() / "characters" / "gif", id, ".json");
}

}  // namespace

// FromJson reads by this record, while ToJson lists the same keys by hand. A field added only here
// would be read but lost at the next Save.
void CharacterGifData::Describe(engine::RecordBuilder<CharacterGifData>& record) {
  record.Field("id", &CharacterGifData::id)
      .Field("animations", &CharacterGifData::animations)
      .Field("footPosition", &CharacterGifData::footPosition)
      .Field("health_icon_url", &CharacterGifData::health_icon_url)
      .Field("health_icon_die_url", &CharacterGifData::health_icon_die_url)
      .Field("is_dorvin", &CharacterGifData::is_dorvin)
      .Field("healthbar_colors", &CharacterGifData::healthbar_colors)
      .Field("miss_colors", &CharacterGifData::miss_colors)
      .Field("camera_position", &CharacterGifData::camera_position)
      .Field("sing_duration", &CharacterGifData::sing_duration)
      .Field("scale", &CharacterGifData::scale)
      .Field("speed", &CharacterGifData::speed)
      .Field("danceEveryNumBeats", &CharacterGifData::danceEveryNumBeats);
}

engine::Result<CharacterGifData> CharacterGifData::FromJson(std::string_view text) {
  engine::Result<nlohmann::json> json = engine::ParseJson(text);
  if (!json) return engine::Error{"character description: " + json.ErrorMessage()};
  // Valid JSON of another kind, such as a list or a number, is turned away before the record is
  // filled. Every failure here carries the same prefix, so a log line shows which kind of data was
  // at fault.
  if (!json->is_object()) return engine::Error{"character description: not a JSON object"};
  engine::Result<CharacterGifData> data = engine::FromJson<CharacterGifData>(json.Value());
  if (!data) return engine::Error{"character description: " + data.ErrorMessage()};
  return data;
}

// Every failure ends in an empty result, and only the log tells them apart: a missing file is a
// warning, while a refused id, a failed read or bad content is an error.
std::optional<CharacterGifData> CharacterGifData::LoadById(std::string_view id) {
  engine::Result<std::filesystem::path> path = PathOf(id);
  if (!path) {
    DebugLogger::LogError("CharacterGifData refused id: " + path.ErrorMessage());
    return std::nullopt;
  }
  if (!engine::Files::Exists(path.Value())) {
    DebugLogger::LogWarning("CharacterGifData not found at " + path->string());
    return std::nullopt;
  }
  engine::Result<std::string> text = engine::Files::ReadAllText(path.Value());
  if (!text) {
    DebugLogger::LogError("CharacterGifData not read: " + text.ErrorMessage());
    return std::nullopt;
  }
  engine::Result<CharacterGifData> data = FromJson(text.Value());
  if (!data) {
    DebugLogger::LogError("CharacterGifData at " + path->string() + ": " + data.ErrorMessage());
    return std::nullopt;
  }
  return std::move(data).Value();
}

// Not const: writing the description also empties the loaded bytes of each animation in this
// object. Code that still needs those bytes has to take them before calling this or Save. The
// ordered JSON type keeps the keys in the order written here.
std::string CharacterGifData::ToJson() {
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (GifAnimation& animation : animations) {
    animation.bytes.clear();
    entries.push_back({{"name", animation.name},
                       {"url", animation.url},
                       {"bytes", nlohmann::ordered_json::array()},
                       {"speed", animation.speed},
                       {"scale", animation.scale},
                       {"xOffset", animation.xOffset},
                       {"yOffset", animation.yOffset},
                       {"sprites", nlohmann::ordered_json::array()}});
  }
  const nlohmann::ordered_json out = {{"id", id},
                                      {"animations", entries},
                                      {"footPosition", footPosition},
                                      {"health_icon_url", health_icon_url},
                                      {"health_icon_die_url", health_icon_die_url},
                                      {"is_dorvin", is_dorvin},
                                      {"healthbar_colors", healthbar_colors},
                                      {"miss_colors", miss_colors},
                                      {"camera_position", camera_position},
                                      {"sing_duration", sing_duration},
                                      {"scale", scale},
                                      {"speed", speed},
                                      {"danceEveryNumBeats", danceEveryNumBeats}};
  // Indents by two spaces. With the replace handler, text that is not valid UTF-8 is written with
  // replacement characters instead of making dump throw.
  return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The id is checked first, so a refused one leaves the disk untouched. The folder is created
// before the write, and the first step that fails gives the returned status.
engine::Status CharacterGifData::Save() {
  engine::Result<std::filesystem::path> path = PathOf(id);
  if (!path) {
    DebugLogger::LogError("CharacterGifData not saved: " + path.ErrorMessage());
    return engine::Error{path.ErrorMessage()};
  }
  const std::filesystem::path& root = engine::DataFolder::Path();
  if (engine::Status made = engine::Files::CreateDirectories(path->parent_path(), root); !made) return made;
  return engine::Files::WriteAllText(path.Value(), ToJson(), root);
}

// Looks at the animations only; the health icons do not count, although DownloadFiles fetches them
// too. A character without animations counts as downloaded.
bool CharacterGifData::IsAllGifDownloaded() const {
  const FileDownloaderClient& files = ApplicationClient::Instance()->FileDownloaderClient();
  for (const GifAnimation& animation : animations) {
    // Shipped files need no download.
    if (animation.url.empty() || LocalFileUrls::ShippedFile(animation.url)) continue;
    if (!files.HasValidCache(animation.url, true, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA)) return false;
  }
  return true;
}

// Animations come first, then the two icons, each address once at its first place. With animations
// at A, B and A and both icons at C, the result is A, B, C.
std::vector<std::string> CharacterGifData::FetchedAddresses() const {
  std::vector<std::string> addresses;
  const auto add = [&addresses](const std::string& url) {
    if (url.empty() || LocalFileUrls::ShippedFile(url) ||
        std::find(addresses.begin(), addresses.end(), url) != addresses.end())
      return;
    addresses.push_back(url);
  };
  for (const GifAnimation& animation : animations) add(animation.url);
  add(health_icon_url);
  add(health_icon_die_url);
  return addresses;
}

engine::Routine CharacterGifData::DownloadFiles(std::shared_ptr<bool> allLanded) const {
  // The addresses and the id are copied before the first wait, so the loop does not read this
  // object again while downloads run.
  const std::vector<std::string> addresses = FetchedAddresses();
  const std::string character = id;
  *allLanded = true;
  // One download runs at a time, and a failed one does not stop the rest; it only turns the shared
  // result false. With no addresses the result stays true.
  for (const std::string& url : addresses) {
    auto landed = std::make_shared<bool>(false);
    engine::Routine download = DownloadFile(url, character, landed);
    co_yield std::move(download);
    if (!*landed) *allLanded = false;
  }
}

engine::Routine CharacterGifData::FetchHealthIcon(std::shared_ptr<std::filesystem::path> file) const {
  const std::string url = health_icon_url;
  // Cleared first, so an empty path tells the caller there is no icon, whether the address is
  // blank or the download failed.
  file->clear();
  if (url.empty()) co_return;
  if (std::optional<std::filesystem::path> shipped = LocalFileUrls::ShippedFile(url)) {
    *file = *shipped;
    co_return;
  }
  auto landed = std::make_shared<bool>(false);
  engine::Routine download = DownloadFile(url, id, landed);
  co_yield std::move(download);
  if (*landed) *file = ApplicationClient::Instance()->FileDownloaderClient().GetLocalPath(url);
}

// Success is judged by the cache, before and after the download, so a failed request simply leaves
// `landed` false. The strings are taken by value because the routine keeps using them after the
// caller's own may be gone.
engine::Routine CharacterGifData::DownloadFile(std::string url, std::string character,
                                               std::shared_ptr<bool> landed) {
  // The same age limit as in IsAllGifDownloaded, so a file accepted here also counts there until
  // it expires.
  const int hours = GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA;
  ApplicationClient* client = ApplicationClient::Instance();
  const FileDownloaderClient& files = client->FileDownloaderClient();
  *landed = files.HasValidCache(url, true, hours);
  if (*landed) co_return;
  const std::string localPath = files.GetLocalPath(url);
  // Without a local path there is nowhere to store the file; `landed` is already false at this
  // point.
  if (localPath.empty()) {
    engine::Log::Error("Character " + character + ": " + engine::Url::ForLog(url) +
                       " has no local file; not fetched");
    co_return;
  }
  // Not loaded: the character reads its copies when it is shown. Named, as g++ 12 may destroy the
  // temporaries of a co_yield twice.
  engine::Routine download = client->AssetClient().Download(url, localPath, hours, false, {}, false);
  co_yield std::move(download);
  *landed = ApplicationClient::Instance()->FileDownloaderClient().HasValidCache(url, true, hours);
}

// Removes the animation files only and leaves the health icons cached. The results are dropped on
// purpose, so one failed deletion does not keep the others from being tried.
void CharacterGifData::DeleteDownloadedGifs() const {
  const FileDownloaderClient& files = ApplicationClient::Instance()->FileDownloaderClient();
  for (const GifAnimation& animation : animations) (void)files.DeleteCachedFile(animation.url);
}

engine::Vector3 CharacterGifData::FootPosition() const {
  // Exactly two numbers are needed: {3, -1} gives (3, -1, 0), and a list of another length gives
  // the zero vector.
  return footPosition.size() == 2 ? engine::Vector3{footPosition[0], footPosition[1], 0} : engine::Vector3{};
}

bool CharacterGifData::isSKOnly() const {
  // The name must match exactly, including case; a character with no animations also returns true.
  return FindAnimation("Sing0") == nullptr;
}

// The first match wins when names repeat. The pointer leads into `animations`, so it must not be
// kept across a change to that list.
const GifAnimation* CharacterGifData::FindAnimation(std::string_view name) const {
  for (const GifAnimation& animation : animations)
    if (animation.name == name) return &animation;
  return nullptr;
}

std::optional<engine::Color> CharacterGifData::ColorOf(const std::vector<int>& channels) {
  if (channels.size() != 3) return std::nullopt;
  // Only the low eight bits count, so values outside 0 to 255 wrap instead of clamping: 300
  // becomes 44, about 0.17, and -1 becomes 255, which is 1.
  const auto channel = [](int value) { return static_cast<float>(value & 0xFF) / 255; };
  return engine::Color{channel(channels[0]), channel(channels[1]), channel(channels[2]), 1};
}

}  // namespace tapline
