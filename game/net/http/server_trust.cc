#include "game/net/http/server_trust.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "game/core/deployment_settings.h"

namespace tapline {
namespace {

std::string SystemRoots() {
  for (const char* path :
       {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt", "/etc/ssl/cert.pem"}) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) continue;
    if (auto text = engine::Files::ReadAllText(path)) return text.Value();
  }
  return "";
}

// The bundle for `certificate`, made on first use in the game's own data folder (not a shared temporary
// folder, where another user could put a file of theirs in its place); empty when it cannot be made.
std::filesystem::path BundleFor(const std::filesystem::path& certificate) {
  static std::map<std::filesystem::path, std::filesystem::path> bundles;
  std::error_code error;
  if (auto it = bundles.find(certificate);
      it != bundles.end() && (it->second.empty() || std::filesystem::exists(it->second, error)))
    return it->second;
  std::filesystem::path bundle;
  if (auto own = engine::Files::ReadAllText(certificate)) {
    bundle = engine::DataFolder::Path() / "trust" /
             ("server-" + std::to_string(std::hash<std::string>{}(certificate.string())) + ".pem");
    // Rooted at the data folder: a "trust" folder planted as a link leads the bundle nowhere else.
    const std::filesystem::path& data = engine::DataFolder::Path();
    engine::Status written = engine::Files::CreateDirectories(bundle.parent_path(), data);
    if (written) written = engine::Files::WriteAllText(bundle, SystemRoots() + "\n" + own.Value(), data);
    if (!written) {
      engine::Log::Warning("The game server's trust bundle cannot be written: " + written.ErrorMessage());
      bundle.clear();
    }
  }
  if (bundle.empty())
    engine::Log::Warning("The game server's certificate could not be read; its calls will fail");
  bundles[certificate] = bundle;
  return bundle;
}

}  // namespace

void TrustDeploymentCertificate() {
  const std::filesystem::path& certificate = DeploymentSettings::Current().caCertificate;
  if (certificate.empty() || !engine::World::HasCurrent()) return;
  const std::filesystem::path bundle = BundleFor(certificate);
  if (!bundle.empty())
    engine::World::Current().Service<engine::NetworkSystem>().SetCertificateAuthorityFile(bundle);
}

}  // namespace tapline
