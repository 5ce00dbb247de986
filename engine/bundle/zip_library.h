#pragma once

#include <zip.h>

namespace engine::bundle_detail {

// The libzip entry points the engine uses.
// clang-format off
#define TAPLINE_ZIP_ENTRIES(X)                                                                        \
  X(error_init) X(error_fini) X(error_strerror) X(strerror) X(file_strerror)                          \
  X(source_buffer_create) X(source_buffer) X(source_free) X(source_keep) X(source_open)              \
  X(source_read) X(source_close)                                                                      \
  X(open_from_source) X(discard) X(close) X(get_num_entries) X(stat_index)                            \
  X(compression_method_supported) X(fopen_index) X(fread) X(fclose) X(file_add) X(set_file_compression) \
  X(file_set_mtime)
// clang-format on

// libzip's functions, named without their "zip_" prefix.
struct ZipApi {
#define TAPLINE_ZIP_FIELD(name) decltype(&::zip_##name) name = nullptr;
  TAPLINE_ZIP_ENTRIES(TAPLINE_ZIP_FIELD)
#undef TAPLINE_ZIP_FIELD
};

// libzip is opened on the first call, not at start: the first screens read no archive, and libzip brings
// libcrypto, whose symbols alone cost the start more than the rest of its libraries. Null, with the reason
// logged once, when the library cannot be opened or lacks an entry point; then no archive can be read or
// written.
const ZipApi* Zip();

}  // namespace engine::bundle_detail
