#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// Where media may come from without a network: a path, or a file:// URL (host empty or "localhost",
// percent escapes decoded). Anything with another scheme ("https://…") is refused with an error that
// shows the URL only as Url::ForLog does.
Result<std::filesystem::path> LocalMediaPath(std::string_view url);

// Reads a whole local file of at most `maxBytes`. The read never blocks for good: a file that delivers
// nothing (a pipe nobody writes to) is waited on in short polls, and `cancel` calls the read off, so a
// worker doing it can always be joined.
Result<std::vector<uint8_t>> ReadLocalMedia(const std::filesystem::path& path, size_t maxBytes,
                                            const std::atomic<bool>* cancel = nullptr);

}  // namespace engine
