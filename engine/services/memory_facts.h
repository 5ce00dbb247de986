#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

// The machine's memory and the share this process holds, in bytes; 0 where unknown.
struct MemoryFacts {
  int64_t totalBytes = 0;
  int64_t availableBytes = 0;
  int64_t usedBytes = 0;  // resident in this process
  bool operator==(const MemoryFacts&) const = default;
};

// Reads the text of /proc/meminfo: MemTotal and MemAvailable, or MemFree + Buffers + Cached on kernels
// without MemAvailable. Fills totalBytes and availableBytes; an error when MemTotal is missing or a value
// is malformed.
Result<MemoryFacts> ParseMemInfo(std::string_view text);

// Reads the text of /proc/self/statm: its second number is the resident size in pages.
Result<int64_t> ParseResidentBytes(std::string_view statm, int64_t pageSize);

}  // namespace engine
