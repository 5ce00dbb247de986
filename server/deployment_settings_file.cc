/*
 * Builds the settings JSON in memory and then replaces the file in one step. A few members come
 * from the optional base file, the tokens and callback values from the store, and the addresses
 * from the target's port. Everything that can be missing is read before the write starts, so a
 * failure there leaves an earlier settings file as it was.
 */
#include "server/deployment_settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/setting_names.h"

namespace tapline::server {
namespace {

// Only the four members named below are carried over, so other addresses or tokens in the base
// file never reach the result. The two lists exist even without a base; the other two members
// appear only if the base has them.
nlohmann::ordered_json BaseSettings(const std::optional<std::filesystem::path>& base) {
  nlohmann::ordered_json settings = {{"LIST_KEYS", nlohmann::json::array()},
                                     {"LIST_SECRETS", nlohmann::json::array()}};
  if (!base) return settings;
  std::ifstream in(*base);
  // With exceptions off, bad JSON gives a discarded value instead of throwing, so it gets the same
  // error, naming the file, as one that cannot be opened.
  const nlohmann::ordered_json shipped =
      nlohmann::ordered_json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
  if (!in || shipped.is_discarded() || !shipped.is_object())
    throw std::runtime_error("settings: " + base->string() + " is not a JSON object");
  for (const char* member : {"LIST_KEYS", "LIST_SECRETS", "LINK_HOSTS", "REMOTE_CONFIG_ENVIRONMENT"}) {
    if (shipped.contains(member)) settings[member] = shipped[member];
  }
  return settings;
}

// Throws if the setting is absent; a stored empty string is returned as it is.
std::string Required(Store& store, const char* name) {
  std::optional<std::string> value = store.Setting(name);
  if (!value) throw std::runtime_error(std::string("settings: the store has no ") + name);
  return *value;
}

// The temporary file sits beside the target, so the rename stays within one file system and
// readers see either the old text or the new, never a part.
void WriteOwnerOnly(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written = fd >= 0;
  // A write may take fewer bytes than asked, so each round continues at `done`; a result of zero
  // or less ends the loop as a failure.
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  written = written && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("settings: cannot write " + file.string());
  }
}

}  // namespace

void WriteDeploymentSettings(const std::filesystem::path& file, Store& store,
                             const DeploymentTarget& target) {
  const std::string origin = "https://localhost:" + std::to_string(target.port);
  // Read once, as three of the services below share it.
  const std::string clientToken = Required(store, setting::kClientToken);
  auto service = [&](const char* path, const std::string& token) {
    return nlohmann::ordered_json{{"url", origin + path}, {"token", token}};
  };
  nlohmann::ordered_json settings = BaseSettings(target.base);
  settings["SERVICES"] = {
      {"supporter", service("/supporter", Required(store, setting::kSupporterToken))},
      {"clientData", service("/clientData", clientToken)},
      {"adsBanners", service("/adsBanners", clientToken)},
      {"leaderboard", service("/leaderboard", clientToken)},
      {"songLeaderboard", service("/songLeaderboard", Required(store, setting::kSongLeaderboardToken))},
      {"userAsset", service("/userAsset", Required(store, setting::kUserAssetToken))},
  };
  settings["REMOTE_CONFIG_URL"] = origin + "/remote-config";
  settings["FILES_URL"] = origin + "/files";
  // A template, as the backend's callback hosts are named: the client puts its api key in place of
  // "{api_key}" (and may name the other stage); the certificate covers "*.LIVE.localhost" and
  // "*.PREVIEW.localhost".
  settings["CALLBACK"] = {{"url", "https://{api_key}.LIVE.localhost:" + std::to_string(target.port)},
                          {"apiKey", Required(store, setting::kCallbackApiKey)},
                          {"credential", Required(store, setting::kCallbackCredential)},
                          {"secret", Required(store, setting::kCallbackSecret)}};
  settings["PING_URL"] = origin + "/ping";
  settings["COUNTRY_URL"] = origin + "/country";
  settings["TIME_URL"] = origin;
  settings["HIT_COUNTER_URL"] = origin;
  // Absolute, so the path holds whatever working directory the settings' reader has.
  settings["CA_CERTIFICATE"] = std::filesystem::absolute(target.certificate).string();
  WriteOwnerOnly(file, settings.dump(2) + "\n");
}

}  // namespace tapline::server
