#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The hosts a secret (a token header) may go to. A URL passes only over https and only when its host is
// one of the allowed hosts exactly (ASCII case aside): no subdomains, no plain http, not even to an
// allowed host. An empty policy allows nothing.
class HostPolicy {
 public:
  HostPolicy() = default;
  HostPolicy(std::initializer_list<std::string> hosts);
  explicit HostPolicy(const std::vector<std::string>& hosts);

  void Allow(std::string_view host);
  bool AllowsHost(std::string_view host) const;
  // False for a URL that does not parse.
  bool Allows(std::string_view url) const;

 private:
  std::vector<std::string> hosts_;  // lowercase
};

}  // namespace engine
