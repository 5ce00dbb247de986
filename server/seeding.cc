/*
 * Fills the store from a folder of seed files and makes the secrets the store lacks. Seed runs one
 * step per file; the remote values and callback replies must be present, the other parts may be
 * missing. A fault throws, so the steps after it are not reached. EnsureSecrets fills only the
 * gaps, so running it after Seed keeps a credential name that service.json supplied.
 */
#include "server/seeding.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/request_parsing.h"
#include "server/secrets.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are on disk, with no line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("seed: cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The object in a seed file, or none when the file is optional and missing.
std::optional<nlohmann::ordered_json> ReadObject(const std::filesystem::path& path, bool required) {
  // Only absence is excused: an optional file that exists but is unreadable or malformed still
  // throws.
  if (!required && !std::filesystem::exists(path)) return std::nullopt;
  // With exceptions off, bad JSON comes back as a discarded value, which lets the error below name
  // the file. The ordered type keeps the keys in file order, which shows when an object is dumped
  // back to text.
  nlohmann::ordered_json json =
      nlohmann::ordered_json::parse(ReadFile(path), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object())
    throw std::runtime_error("seed: " + path.string() + " is not a JSON object");
  return json;
}

void SeedRemoteValues(Store& store, const std::filesystem::path& path) {
  std::map<std::string, std::string> values;
  // A required file gives an object or throws, so the dereference always has a value. The object
  // needs a name of its own because items() only refers to it; a temporary would be gone while the
  // loop runs.
  const nlohmann::ordered_json seeded = *ReadObject(path, true);
  for (const auto& [key, value] : seeded.items()) {
    if (!value.is_string())
      throw std::runtime_error("seed: " + path.string() + ": the value of " + key + " is not a text");
    values[key] = value.get<std::string>();
  }
  // Reached only when every value proved to be a text, so a bad one throws before the old values
  // are replaced.
  store.ReplaceRemoteValues(values);
}

void SeedCallbackReplies(Store& store, const std::filesystem::path& path) {
  std::map<std::string, std::string> replies;
  const nlohmann::ordered_json seeded = *ReadObject(path, true);
  // The reply "ok" is stored as the two letters without quotes, while {"a": 1} is stored as
  // {"a":1}.
  for (const auto& [function, reply] : seeded.items())
    replies[function] = reply.is_string() ? reply.get<std::string>() : reply.dump();
  store.ReplaceCallbackReplies(replies);
}

void SeedRouteBehaviour(Store& store, const std::filesystem::path& path) {
  const std::optional<nlohmann::ordered_json> routes = ReadObject(path, false);
  if (!routes) return;
  for (const auto& [route, record] : routes->items()) {
    // The empty test has to come before front(), which is undefined on an empty text. "/x" passes,
    // "x" is refused.
    if (!record.is_object() || route.empty() || route.front() != '/')
      throw std::runtime_error("seed: " + path.string() + ": " + route + " is no route with a record");
    RouteBehaviour behaviour;
    behaviour.delayMs = record.value("delayMs", 0);
    behaviour.status = record.value("status", 0);
    behaviour.emptyBody = record.value("emptyBody", false);
    // -1 marks a missing field, since 0 is itself a possible byte count. The int64_t matters:
    // value() returns the type of its default, so a plain -1 would read the number as an int.
    behaviour.cutAfterBytes = record.value("cutAfterBytes", int64_t{-1});
    store.SetRouteBehaviour(route, behaviour);
  }
}

void SeedService(Store& store, const std::filesystem::path& path) {
  const std::optional<nlohmann::ordered_json> service = ReadObject(path, false);
  if (!service) return;
  // Each key is optional by itself; a missing one leaves the stored setting alone.
  if (auto credential = service->find("callbackCredential"); credential != service->end()) {
    if (!credential->is_string() || credential->get<std::string>().empty())
      throw std::runtime_error("seed: " + path.string() + ": callbackCredential must be a name");
    store.SetSetting(setting::kCallbackCredential, credential->get<std::string>());
  }
  // Unlike the credential, an empty text is accepted here: it stands for a failed lookup.
  if (auto country = service->find("countryCode"); country != service->end()) {
    if (!country->is_string())
      throw std::runtime_error("seed: " + path.string() + ": countryCode must be a text");
    store.SetSetting(setting::kCountryCode, country->get<std::string>());
  }
}

// Optional: the house-banner list, a JSON object with a "banners" array, stored as it is written.
void SeedBannerList(Store& store, const std::filesystem::path& path) {
  const std::optional<nlohmann::ordered_json> list = ReadObject(path, false);
  if (!list) return;
  // Only the list itself is checked; its entries are stored unexamined.
  if (auto banners = list->find("banners"); banners == list->end() || !banners->is_array())
    throw std::runtime_error("seed: " + path.string() + ": banners must be a list");
  store.SetBannerList(list->dump());
}

// Optional: a seed without it leaves the stored table as it is.
void SeedSongLimits(Store& store, const std::filesystem::path& path) {
  if (!std::filesystem::exists(path)) return;
  // Read outside the try, because ReadFile's own error already names the path and would otherwise
  // carry it twice.
  const std::string table = ReadFile(path);
  std::vector<SongLimit> limits;
  try {
    // The parser knows no file name, so its error is caught and thrown again with the path in
    // front.
    limits = ParseSongLimits(table);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("seed: " + path.string() + ": " + e.what());
  }
  store.ReplaceSongLimits(limits);
}

void SeedFiles(Store& store, const std::filesystem::path& folder) {
  if (!std::filesystem::is_directory(folder)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Subfolders and names that IsPlainFileName turns down are passed over without an error.
    if (!entry.is_regular_file() || !IsPlainFileName(name)) continue;
    // This loop only adds or updates: a file taken out of the folder is not removed from the store
    // here.
    store.PutFile(name, ReadFile(entry.path()));
  }
}

// The value comes as a function so that nothing is drawn for a setting that already exists. This
// is what lets EnsureSecrets run again without changing a secret.
void EnsureSetting(Store& store, const char* name, const std::function<std::string()>& make) {
  if (!store.Setting(name)) store.SetSetting(name, make());
}

}  // namespace

void Seed(Store& store, const std::filesystem::path& folder) {
  // The two required files come first, so a folder lacking either fails before an optional part is
  // written.
  SeedRemoteValues(store, folder / "remote_config.json");
  SeedCallbackReplies(store, folder / "callback_replies.json");
  SeedRouteBehaviour(store, folder / "route_behaviour.json");
  SeedService(store, folder / "service.json");
  SeedSongLimits(store, folder / "song_limits.json");
  SeedBannerList(store, folder / "ads_banners.json");
  SeedFiles(store, folder / "files");
}

void EnsureSecrets(Store& store) {
  EnsureSetting(store, setting::kSupporterToken, RandomUuid);
  EnsureSetting(store, setting::kClientToken, RandomUuid);
  EnsureSetting(store, setting::kSongLeaderboardToken, RandomUuid);
  EnsureSetting(store, setting::kUserAssetToken, RandomUuid);
  EnsureSetting(store, setting::kCallbackApiKey, [] { return RandomAlphanumeric(12); });
  EnsureSetting(store, setting::kCallbackCredential, [] { return "device-" + RandomAlphanumeric(8); });
  EnsureSetting(store, setting::kCallbackSecret, [] { return RandomAlphanumeric(32); });
}

}  // namespace tapline::server
