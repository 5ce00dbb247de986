#pragma once

#include <cstdint>
#include <span>

namespace engine {

// What a file held when it was read: its size and a hash of its bytes, taken whole or piece by piece.
// Whoever lets a file go and reads it again later compares the two, so a file changed meanwhile is
// refused rather than taken for the one that was checked.
struct FileFingerprint {
  uint64_t size = 0;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits: stable across runs and pieces

  static FileFingerprint Of(std::span<const uint8_t> bytes) {
    FileFingerprint fingerprint;
    fingerprint.Add(bytes);
    return fingerprint;
  }
  // The next piece of the file.
  void Add(std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    size += bytes.size();
  }
  bool operator==(const FileFingerprint&) const = default;
};

}  // namespace engine
