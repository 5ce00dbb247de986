#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/result.h"

namespace engine {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// An absolute URL taken apart. Parsing is libcurl's, so that what the engine checks (scheme, host) is what
// libcurl will connect to.
struct Uri {
  std::string scheme;  // lowercase
  std::string host;    // lowercase ASCII; an IPv6 address without its brackets
  int port = -1;       // the explicit port, else the scheme's default; -1 when there is neither
  std::string path;    // still percent-encoded, dot segments resolved; "/" when empty
  QueryPairs query;    // decoded, in order
  std::string fragment;

  // The first value for `key`, if any.
  std::optional<std::string> QueryValue(std::string_view key) const;
};

class Url {
 public:
  // Percent-encodes every byte outside the RFC 3986 unreserved set (A-Z a-z 0-9 - . _ ~) as %XX with
  // upper-case hex, so a space becomes "%20" and UTF-8 text is encoded byte by byte. For one query key or
  // value, never a whole URL.
  static std::string EscapeQueryValue(std::string_view value);
  // Undoes query escaping: %XX sequences and '+' as a space (the form encoding servers send). A '%' not
  // followed by two hex digits stays as it is.
  static std::string UnescapeQueryValue(std::string_view value);

  // Needs a scheme and, for http and https, a host. Spaces, control characters and bad ports are errors.
  static Result<Uri> Parse(std::string_view url);

  // `base` with the pairs added to its query ("?" or "&" as the base needs), each key and value escaped.
  static std::string WithQuery(std::string_view base, const QueryPairs& pairs);

  // The URL fit for a log line or an error text: scheme, host, port and path, without user info, query
  // or fragment, which can carry tokens and ids. "<invalid URL>" when it does not parse.
  static std::string ForLog(std::string_view url);

  // 127.0.0.1, ::1 and localhost.
  static bool IsLoopbackHost(std::string_view host);
};

}  // namespace engine
