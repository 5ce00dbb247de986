#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/result.h"

struct zip;

namespace engine {

// Caps against hostile archives (zip bombs, entry floods). Sizes are the uncompressed sizes the archive
// declares; reads never go past them. The ratio cap applies to entries of more than 1 MiB, so small,
// very regular files (a page of spaces) stay readable.
struct BundleLimits {
  size_t maxFileBytes = 256 * 1024 * 1024;
  size_t maxEntries = 4096;
  size_t maxEntryBytes = 64 * 1024 * 1024;
  size_t maxTotalBytes = 512 * 1024 * 1024;
  double maxCompressionRatio = 200;
};

// A zip archive held in memory (libzip) and read by entry name; nothing is ever written to disk, so
// entry names never become paths. Opening checks every entry: names with "..", "." or empty segments, a
// leading '/', a backslash or NUL are refused, as are duplicates, encrypted entries, unsupported
// compression and entries past the caps. Folder entries ("charts/") are skipped.
//
// Not thread-safe: one thread at a time (the worker that opens it, then the main thread).
class BundleArchive {
 public:
  static Result<std::unique_ptr<BundleArchive>> Open(std::vector<uint8_t> bytes,
                                                     const BundleLimits& limits = {});
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  // File entries in archive order.
  const std::vector<std::string>& EntryNames() const { return names_; }
  bool Contains(std::string_view name) const;
  // The size an entry unpacks to (never more than maxEntryBytes); none for no such entry.
  std::optional<uint64_t> Size(std::string_view name) const;
  // The whole entry, checked against its CRC.
  Result<std::vector<uint8_t>> Read(std::string_view name) const;

  // Whether `name` is a safe entry name (see above); a trailing '/' marks a folder.
  static bool IsSafeEntryName(std::string_view name);

 private:
  struct Entry {
    uint64_t index;
    uint64_t size;
  };

  BundleArchive(std::vector<uint8_t> bytes, const BundleLimits& limits);
  Status Load();

  std::vector<uint8_t> bytes_;  // the source reads them in place; never resized after opening
  BundleLimits limits_;
  zip* zip_ = nullptr;
  std::vector<std::string> names_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
