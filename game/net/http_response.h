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
  // True when a downloader served the body from its copy on the device instead of the network.
  bool fromCache = false;
};

// What a request routine yields last when it failed. An answer with an error status keeps its status and
// body, which servers fill with their reason.
struct RequestError {
  std::string message;
  long statusCode = 0;
  std::string body;
};

// What a request routine yields while its transfer runs: the share received, 0 to 1.
struct DownloadProgress {
  float progress = 0;
};

}  // namespace tapline
