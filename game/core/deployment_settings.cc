#include "game/core/deployment_settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"
#include "engine/data/json_value.h"
#include "engine/io/files.h"

namespace tapline {
namespace {

// Parse errors of the JSON library quote the text around the fault, which may be a secret, so only the
// name of the entry at fault goes into a message.
engine::Result<std::vector<std::string>> ReadTextList(const nlohmann::json& root, const char* key) {
  auto it = root.find(key);
  if (it == root.end()) return engine::Error{std::string(key) + " is missing"};
  if (!it->is_array()) return engine::Error{std::string(key) + " must be an array of texts"};
  std::vector<std::string> out;
  for (const auto& entry : *it) {
    if (!entry.is_string()) return engine::Error{std::string(key) + " must be an array of texts"};
    out.push_back(entry.get<std::string>());
  }
  return out;
}

}  // namespace

engine::Result<DeploymentSettings> DeploymentSettings::Parse(std::string_view json) {
  engine::Result<nlohmann::json> root = engine::ParseJson(json);
  if (!root || !root->is_object()) return engine::Error{"deployment settings are not a JSON object"};
  auto keys = ReadTextList(*root, "LIST_KEYS");
  if (!keys) return engine::Error{keys.ErrorMessage()};
  auto secrets = ReadTextList(*root, "LIST_SECRETS");
  if (!secrets) return engine::Error{secrets.ErrorMessage()};
  engine::Result<std::vector<std::string>> hosts = std::vector<std::string>{};
  if (root->contains("LINK_HOSTS")) hosts = ReadTextList(*root, "LINK_HOSTS");
  if (!hosts) return engine::Error{hosts.ErrorMessage()};
  return DeploymentSettings{std::move(keys).Value(), std::move(secrets).Value(), std::move(hosts).Value()};
}

engine::Result<DeploymentSettings> DeploymentSettings::Load(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return engine::Error{"cannot read " + path.string() + ": " + error.message()};
  if (size > kMaxFileBytes) return engine::Error{path.string() + " is larger than the allowed size"};
  auto text = engine::Files::ReadAllText(path);
  if (!text) return engine::Error{text.ErrorMessage()};
  auto settings = Parse(text.Value());
  if (!settings) return engine::Error{path.string() + ": " + settings.ErrorMessage()};
  return settings;
}

std::filesystem::path DeploymentSettings::DefaultPath() {
  if (const char* overridden = std::getenv("TAPLINE_DEPLOY_SETTINGS"); overridden && *overridden)
    return overridden;
  return std::filesystem::path(TAPLINE_ASSETS_DIR).parent_path() / "deploy" / "settings.json";
}

const DeploymentSettings& DeploymentSettings::Shipped() {
  static const DeploymentSettings shipped = [] {
    auto loaded = Load(DefaultPath());
    if (loaded) return std::move(loaded).Value();
    engine::Log::Warning("Deployment settings not read: " + loaded.ErrorMessage());
    return DeploymentSettings{};
  }();
  return shipped;
}

}  // namespace tapline
