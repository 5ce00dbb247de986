#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tapline {

// What a request routine yields last when it succeeded.
struct HttpResponse {
  long statusCode = 0;
  std::string text;
  std::vector<uint8_t> bytes;
};

// What a request routine yields last when it failed.
struct RequestError {
  std::string message;
};

}  // namespace tapline
