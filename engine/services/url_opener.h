#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Opens web pages in the desktop browser. Only https URLs (and store links, "market://details?id=…",
// which become the store's https page) whose host is on the allow-list are opened; anything else is
// refused and logged. The browser is started without a shell, with the URL as one argument:
// {"xdg-open", url}. Logs name the scheme and host only, never the path or query, which may carry tokens.
class UrlOpener {
 public:
  using Spawner = std::function<Status(const std::vector<std::string>& argv)>;

  static constexpr size_t kMaxUrlLength = 4096;
  static constexpr std::string_view kStoreHost = "store.tapline.example";

  // Starts xdg-open as a ChildProcess.
  static Spawner DesktopSpawner();

  // The allow-list starts with the store's host only; the game adds its own, support and social hosts.
  explicit UrlOpener(Spawner spawner = DesktopSpawner());

  void SetSpawner(Spawner spawner) { spawner_ = std::move(spawner); }
  // Hosts compare exactly, ignoring letter case: "example.com" does not allow "www.example.com". An entry
  // allows port 443 only, unless it names another one: "127.0.0.1:8443" allows that host on 8443 alone.
  void AllowHost(std::string_view host);
  void SetAllowedHosts(std::vector<std::string> hosts);
  const std::vector<std::string>& AllowedHosts() const { return hosts_; }

  // The https URL that Open would pass to the browser, or why `url` is refused.
  Result<std::string> Check(std::string_view url) const;
  Status Open(std::string_view url);

 private:
  Spawner spawner_;
  std::vector<std::string> hosts_;
};

}  // namespace engine
