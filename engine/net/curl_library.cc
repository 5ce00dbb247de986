/*
 * Opens libcurl at run time and fills a table of function pointers by name. The table is handed
 * out only when each listed entry was bound.
 */
#include "engine/net/curl_library.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

namespace engine::net_detail {

namespace {

std::optional<CurlApi> Open() {
  const std::optional<SharedLibrary> library =
      SharedLibrary::Open("libcurl.so.4", "no web request or URL works");
  if (!library) return std::nullopt;
  CurlApi api;
  bool bound = true;
// Bind stands before `&& bound` so that the remaining entries are still tried after one has
// failed.
#define TAPLINE_CURL_BIND(name) bound = library->Bind(api.name, "curl_" #name) && bound;
  TAPLINE_CURL_ENTRIES(TAPLINE_CURL_BIND)
#undef TAPLINE_CURL_BIND
  if (!bound) return std::nullopt;
  if (api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl failed to initialise");
  return api;
}

}  // namespace

const CurlApi* Curl() {
  // Initialised once, even with several threads calling; a failure is kept as well and not
  // retried.
  static const std::optional<CurlApi> api = Open();
  return api ? &*api : nullptr;
}

}  // namespace engine::net_detail
