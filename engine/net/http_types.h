#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/ascii.h"

namespace engine {

inline constexpr double kDefaultRequestTimeoutSeconds = 15;
inline constexpr int kDefaultRedirectLimit = 8;

enum class HttpMethod { Get, Post, Put, Delete };

inline const char* MethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get:
      return "GET";
    case HttpMethod::Post:
      return "POST";
    case HttpMethod::Put:
      return "PUT";
    case HttpMethod::Delete:
      return "DELETE";
  }
  return "GET";
}

// How a web request ended. A final HTTP status outside 2xx is a ProtocolError whatever the method;
// ConnectionError covers everything before a final response (refused URL, DNS, TLS, time-out, abort).
enum class RequestOutcome { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct HttpHeader {
  std::string name;
  std::string value;
};

using HttpHeaders = std::vector<HttpHeader>;

// The value of the first header with this name (names compare without ASCII case).
inline std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name) {
  for (const HttpHeader& header : headers)
    if (EqualsAsciiIgnoreCase(header.name, name)) return header.value;
  return std::nullopt;
}

}  // namespace engine
