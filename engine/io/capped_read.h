#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// The whole file at `path`, as Files::ReadAllBytes reads it, for a kind of file whose content needs at
// most `maxBytes`: a larger file is refused before it is read (one that grows past the cap as it is read,
// once read), with an error naming the file and the cap.
Result<std::vector<uint8_t>> ReadAllBytesCapped(const std::filesystem::path& path, size_t maxBytes);

}  // namespace engine
