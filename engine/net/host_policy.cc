#include "engine/net/host_policy.h"

#include <algorithm>

#include "engine/net/ascii.h"
#include "engine/net/url.h"

namespace engine {

HostPolicy::HostPolicy(std::initializer_list<std::string> hosts) {
  for (const std::string& host : hosts) Allow(host);
}

HostPolicy::HostPolicy(const std::vector<std::string>& hosts) {
  for (const std::string& host : hosts) Allow(host);
}

void HostPolicy::Allow(std::string_view host) {
  if (!host.empty()) hosts_.push_back(net_detail::AsciiLower(host));
}

bool HostPolicy::AllowsHost(std::string_view host) const {
  return std::find(hosts_.begin(), hosts_.end(), net_detail::AsciiLower(host)) != hosts_.end();
}

bool HostPolicy::Allows(std::string_view url) const {
  const Result<Uri> uri = Url::Parse(url);
  return uri && uri->scheme == "https" && AllowsHost(uri->host);
}

}  // namespace engine
