/*
 * Builds a zip archive in a libzip memory buffer and returns its finished bytes, with no file on
 * disk.
 */
#pragma once

#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

struct ZipEntry {
  std::string name;
  std::string content;
  bool stored = false;  // no compression
};

// A zip archive in memory, written by libzip. Names are passed as they are, hostile ones included.
inline std::vector<uint8_t> BuildZip(const std::vector<ZipEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close gives up the archive's reference to the buffer. This extra one keeps it alive for
  // reading back, until zip_source_free below.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const ZipEntry& entry : entries) {
    // The final 0 leaves ownership with the caller: libzip reads the content during zip_close, so
    // entries must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (entry.stored) zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
  }
  zip_close(archive);
  std::vector<uint8_t> bytes;
  if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), bytes.size());
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

}  // namespace engine::testing
