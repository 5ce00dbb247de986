/*
 * Turns a deployment's JSON file into a DeploymentSettings value and holds the one the game uses.
 * Load checks the size, reads the text, passes it to Parse and then checks the file's permissions
 * if list secrets were found; the small readers above do the work for single members. Errors
 * travel up as Result values, and the first one rejects the whole file. Shipped() keeps its
 * outcome for the life of the process, while Current() prefers a value set through Override().
 */
#include "game/core/deployment_settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/data/json_value.h"
#include "engine/io/files.h"
#include "engine/net/url.h"
#include "tapline_assets_dir.h"

namespace tapline {
namespace {

using engine::Error;
using engine::Result;

// Parse errors of the JSON library quote the text around the fault, which may be a secret, so only the
// name of the entry at fault goes into a message.
Result<std::vector<std::string>> ReadTextList(const nlohmann::json& root, const char* key) {
  auto it = root.find(key);
  if (it == root.end()) return Error{std::string(key) + " is missing"};
  if (!it->is_array()) return Error{std::string(key) + " must be an array of texts"};
  std::vector<std::string> out;
  // A single entry that is not a text rejects the whole list; an empty array is accepted and gives
  // an empty list.
  for (const auto& entry : *it) {
    if (!entry.is_string()) return Error{std::string(key) + " must be an array of texts"};
    out.push_back(entry.get<std::string>());
  }
  return out;
}

// A non-empty text member of `object`; `name` is how a message calls it.
Result<std::string> ReadText(const nlohmann::json& object, const char* key, const std::string& name) {
  auto it = object.find(key);
  if (it == object.end()) return Error{name + " is missing"};
  // An empty text is an error, not a way to say "none": an optional member has to be left out
  // altogether.
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) return Error{name + " must be a text"};
  return it->get<std::string>();
}

Result<std::string> ReadHttpsUrl(const nlohmann::json& object, const char* key, const std::string& name) {
  auto url = ReadText(object, key, name);
  if (!url) return url;
  auto parsed = engine::Url::Parse(url.Value());
  if (!parsed || parsed->scheme != "https") return Error{name + " must be an https address"};
  // The text is returned as it was written; the parsed form serves only for the check.
  return url;
}

// The callback address carries "{api_key}" in its host, which no URL parser accepts, so only its scheme
// is checked here; the client checks the address it builds.
Result<CallbackSettings> ReadCallback(const nlohmann::json& object) {
  if (!object.is_object()) return Error{"CALLBACK must be an object"};
  auto url = ReadText(object, "url", "CALLBACK.url");
  if (!url) return Error{url.ErrorMessage()};
  if (!url.Value().starts_with("https://")) return Error{"CALLBACK.url must be an https address"};
  CallbackSettings out{std::move(url).Value(), {}, {}, {}};
  // Each key is paired with the field it fills. All three are required once CALLBACK is present.
  for (auto [key, field] : {std::pair{"apiKey", &out.apiKey}, std::pair{"credential", &out.credential},
                            std::pair{"secret", &out.secret}}) {
    auto value = ReadText(object, key, std::string("CALLBACK.") + key);
    if (!value) return Error{value.ErrorMessage()};
    *field = std::move(value).Value();
  }
  return out;
}

Result<std::map<std::string, ServiceEndpoint, std::less<>>> ReadServices(const nlohmann::json& object) {
  if (!object.is_object()) return Error{"SERVICES must be an object"};
  std::map<std::string, ServiceEndpoint, std::less<>> out;
  // Names are stored as they come, without a check against known services. One bad entry fails the
  // whole map.
  for (const auto& [name, entry] : object.items()) {
    const std::string where = "SERVICES." + name;
    if (!entry.is_object()) return Error{where + " must be an object"};
    auto url = ReadHttpsUrl(entry, "url", where + ".url");
    if (!url) return Error{url.ErrorMessage()};
    auto token = ReadText(entry, "token", where + ".token");
    if (!token) return Error{token.ErrorMessage()};
    out.emplace(name, ServiceEndpoint{std::move(url).Value(), std::move(token).Value()});
  }
  return out;
}

// Fills `target` from an optional https member; absent leaves it empty.
Result<bool> ReadOptionalUrl(const nlohmann::json& root, const char* key, std::string& target) {
  // The bool only tells whether the member was there; absence is a success.
  if (!root.contains(key)) return false;
  auto url = ReadHttpsUrl(root, key, key);
  if (!url) return Error{url.ErrorMessage()};
  target = std::move(url).Value();
  return true;
}

// Fills `out` in place, so after an error it may be half filled; Parse then returns the error and
// drops it.
Result<bool> ReadServerMembers(const nlohmann::json& root, DeploymentSettings& out) {
  if (auto it = root.find("SERVICES"); it != root.end()) {
    auto services = ReadServices(*it);
    if (!services) return Error{services.ErrorMessage()};
    out.services = std::move(services).Value();
  }
  // A further optional https address needs a field in the struct and a pair here.
  for (auto [key, field] :
       {std::pair{"REMOTE_CONFIG_URL", &out.remoteConfigUrl}, std::pair{"FILES_URL", &out.filesUrl},
        std::pair{"PING_URL", &out.pingUrl}, std::pair{"COUNTRY_URL", &out.countryUrl},
        std::pair{"TIME_URL", &out.timeUrl}, std::pair{"HIT_COUNTER_URL", &out.hitCounterUrl}}) {
    auto read = ReadOptionalUrl(root, key, *field);
    // Tests whether the read succeeded, not the bool inside: an absent member is a success that
    // holds false and the loop goes on.
    if (!read) return read;
  }
  if (auto it = root.find("CALLBACK"); it != root.end()) {
    auto callback = ReadCallback(*it);
    if (!callback) return Error{callback.ErrorMessage()};
    out.callback = std::move(callback).Value();
  }
  if (root.contains("REMOTE_CONFIG_ENVIRONMENT")) {
    auto environment = ReadText(root, "REMOTE_CONFIG_ENVIRONMENT", "REMOTE_CONFIG_ENVIRONMENT");
    if (!environment) return Error{environment.ErrorMessage()};
    out.remoteConfigEnvironment = std::move(environment).Value();
  }
  if (root.contains("CA_CERTIFICATE")) {
    auto path = ReadText(root, "CA_CERTIFICATE", "CA_CERTIFICATE");
    if (!path) return Error{path.ErrorMessage()};
    // A relative path would depend on the directory the game was started from.
    if (!std::filesystem::path(path.Value()).is_absolute())
      return Error{"CA_CERTIFICATE must be an absolute path"};
    out.caCertificate = std::move(path).Value();
  }
  return true;
}

// The shipped file is public (it is in the repository and installed readable by all), so the list secrets
// belong in a deployment's own settings file, as the reference server writes it.
bool OwnerOnly(const std::filesystem::path& path) {
  using std::filesystem::perms;
  std::error_code error;
  // Any permission bit for group or others fails the test: mode 0600 passes, 0640 does not. A
  // status that cannot be read counts as not owner-only.
  const auto status = std::filesystem::status(path, error);
  return !error && (status.permissions() & (perms::group_all | perms::others_all)) == perms::none;
}

// A function-local static is built on first use, so it is ready even for a call made during static
// initialisation.
std::optional<DeploymentSettings>& Overridden() {
  static std::optional<DeploymentSettings> overridden;
  return overridden;
}

}  // namespace

const DeploymentSettings& DeploymentSettings::Current() {
  // While an override is set, the shipped file is not read through this call.
  return Overridden() ? *Overridden() : Shipped();
}

void DeploymentSettings::Override(std::optional<DeploymentSettings> settings) {
  // References from Current() and pointers from Service() may lead into the value replaced here,
  // so fetch them again after a call.
  Overridden() = std::move(settings);
}

const ServiceEndpoint* DeploymentSettings::Service(std::string_view name) const {
  // The map's std::less<> allows the lookup by string_view without building a string. The pointer
  // returned belongs to this object's map and lives no longer than its entry.
  auto it = services.find(name);
  return it == services.end() ? nullptr : &it->second;
}

Result<DeploymentSettings> DeploymentSettings::Parse(std::string_view json) {
  Result<nlohmann::json> root = engine::ParseJson(json);
  // The parser's own message is replaced by a fixed one, as it could quote secret text.
  if (!root || !root->is_object()) return Error{"deployment settings are not a JSON object"};
  auto keys = ReadTextList(*root, "LIST_KEYS");
  if (!keys) return Error{keys.ErrorMessage()};
  // Starts as a successful empty list, so an absent LIST_SECRETS passes the check below;
  // LINK_HOSTS works the same way. LIST_KEYS is the only member that must be present.
  Result<std::vector<std::string>> secrets = std::vector<std::string>{};
  if (root->contains("LIST_SECRETS")) secrets = ReadTextList(*root, "LIST_SECRETS");
  if (!secrets) return Error{secrets.ErrorMessage()};
  Result<std::vector<std::string>> hosts = std::vector<std::string>{};
  if (root->contains("LINK_HOSTS")) hosts = ReadTextList(*root, "LINK_HOSTS");
  if (!hosts) return Error{hosts.ErrorMessage()};
  DeploymentSettings out;
  out.listKeys = std::move(keys).Value();
  out.listSecrets = std::move(secrets).Value();
  out.linkHosts = std::move(hosts).Value();
  auto server = ReadServerMembers(*root, out);
  if (!server) return Error{server.ErrorMessage()};
  return out;
}

Result<DeploymentSettings> DeploymentSettings::Load(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return Error{"cannot read " + path.string() + ": " + error.message()};
  // A file of exactly 65536 bytes is still read; one byte more is refused before its content is
  // loaded.
  if (size > kMaxFileBytes) return Error{path.string() + " is larger than the allowed size"};
  auto text = engine::Files::ReadAllText(path);
  if (!text) return Error{text.ErrorMessage()};
  auto settings = Parse(text.Value());
  if (!settings) return Error{path.string() + ": " + settings.ErrorMessage()};
  // Can only be decided after parsing, since the permissions matter only when the file really
  // lists secrets.
  if (!settings->listSecrets.empty() && !OwnerOnly(path))
    return Error{path.string() +
                 ": LIST_SECRETS may only be kept in a file that no one but its owner can read"};
  return settings;
}

std::filesystem::path DeploymentSettings::DefaultPath() {
  // A variable that is set but empty counts as unset.
  if (const char* overridden = std::getenv("TAPLINE_DEPLOY_SETTINGS"); overridden && *overridden)
    return overridden;
  return std::filesystem::path(TAPLINE_ASSETS_DIR).parent_path() / "deploy" / "settings.json";
}

const DeploymentSettings& DeploymentSettings::Shipped() {
  // Runs once. A failed load is kept too: later calls return the same empty settings without
  // another try, and a later change of the environment variable has no effect.
  static const DeploymentSettings shipped = [] {
    auto loaded = Load(DefaultPath());
    if (loaded) return std::move(loaded).Value();
    engine::Log::Warning("Deployment settings not read: " + loaded.ErrorMessage());
    return DeploymentSettings{};
  }();
  return shipped;
}

}  // namespace tapline
