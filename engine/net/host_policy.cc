/*
 * Compares a URL's host with a stored list, lower-casing both sides so that a plain string
 * comparison decides.
 */
#include "engine/net/host_policy.h"

#include <algorithm>

#include "engine/net/url.h"
#include "engine/text/text_case.h"

namespace engine {

HostPolicy::HostPolicy(std::initializer_list<std::string> hosts) {
  for (const std::string& host : hosts) Allow(host);
}

HostPolicy::HostPolicy(const std::vector<std::string>& hosts) {
  for (const std::string& host : hosts) Allow(host);
}

void HostPolicy::Allow(std::string_view host) {
  // An empty entry is dropped, so a URL whose host parses as empty matches nothing.
  if (!host.empty()) hosts_.push_back(TextCase::ToLowerAscii(host));
}

bool HostPolicy::AllowsHost(std::string_view host) const {
  return std::find(hosts_.begin(), hosts_.end(), TextCase::ToLowerAscii(host)) != hosts_.end();
}

bool HostPolicy::Allows(std::string_view url) const {
  const Result<Uri> uri = Url::Parse(url);
  return uri && uri->scheme == "https" && AllowsHost(uri->host);
}

}  // namespace engine
