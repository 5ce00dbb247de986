#pragma once

#include <curl/curl.h>

namespace engine::net_detail {

// The libcurl entry points the engine uses.
// clang-format off
#define TAPLINE_CURL_ENTRIES(X)                                                                   \
  X(global_init)                                                                                  \
  X(easy_init) X(easy_setopt) X(easy_getinfo) X(easy_cleanup) X(easy_strerror) X(easy_pause)      \
  X(mime_init) X(mime_addpart) X(mime_name) X(mime_data) X(mime_filename) X(mime_type) X(mime_free) \
  X(slist_append) X(slist_free_all)                                                               \
  X(multi_init) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_info_read)    \
  X(multi_cleanup)                                                                                \
  X(url) X(url_set) X(url_get) X(url_cleanup) X(url_strerror) X(free)
// clang-format on

// libcurl's functions, named without their "curl_" prefix.
struct CurlApi {
#define TAPLINE_CURL_FIELD(name) decltype(&::curl_##name) name = nullptr;
  TAPLINE_CURL_ENTRIES(TAPLINE_CURL_FIELD)
#undef TAPLINE_CURL_FIELD
};

// libcurl is opened (and initialised) on the first call, not at start: the game's start then maps neither
// it nor its two dozen dependencies, which only a web request or a URL needs. Null, with the reason logged
// once, when the library cannot be opened or lacks an entry point; then no request or URL works.
const CurlApi* Curl();

}  // namespace engine::net_detail
