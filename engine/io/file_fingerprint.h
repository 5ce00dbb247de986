#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace engine {

// What a file held when it was read: its size and a hash of its bytes, taken whole or piece by piece
// (the same either way). Whoever lets a file go and reads it again later compares the two, so a file
// changed meanwhile is refused rather than taken for the one that was checked.
class FileFingerprint {
 public:
  static FileFingerprint Of(std::span<const uint8_t> bytes) {
    FileFingerprint fingerprint;
    fingerprint.Add(bytes);
    return fingerprint;
  }
  // The next piece of the file. Eight bytes at a time, in the file's own eights, so the cut into pieces
  // does not change the result.
  void Add(std::span<const uint8_t> bytes) {
    size_t i = 0;
    for (; i < bytes.size() && size % 8 != 0; ++i) Take(bytes[i]);
    for (; i + 8 <= bytes.size(); i += 8) {
      Mix(LittleEndianWord(bytes.data() + i));
      size += 8;
    }
    for (; i < bytes.size(); ++i) Take(bytes[i]);
  }
  bool operator==(const FileFingerprint&) const = default;

 private:
  uint64_t size = 0;
  uint64_t hash = 14695981039346656037ull;
  uint64_t pending = 0;  // the bytes after the last whole eight, the first in the lowest byte

  void Take(uint8_t byte) {
    pending |= uint64_t{byte} << (8 * (size % 8));
    if (++size % 8 == 0) {
      Mix(pending);
      pending = 0;
    }
  }
  void Mix(uint64_t word) { hash = std::rotl((hash ^ word) * 1099511628211ull, 29); }
  // The eight bytes at `at`, the first in the lowest byte: one load where the machine is little-endian
  // (assembled byte by byte, it made the hash four times slower).
  static uint64_t LittleEndianWord(const uint8_t* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
  }
};

}  // namespace engine
