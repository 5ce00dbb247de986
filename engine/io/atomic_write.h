#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/core/result.h"

namespace engine {

// Replaces the file at `path` with `bytes` so that a crash or power cut leaves either the old file or the
// new one, never a mix: a temporary file in the same folder is written, flushed and synced, renamed over
// the target, and the folder is synced so the rename itself is durable. An existing target keeps its mode.
// A failure before the rename is reported and leaves the old file as it was, with no temporary file behind;
// a failure to sync the folder after it is reported too, and then the new content is in place but may not
// survive a power cut.
//
// With a `root`, `path` must lie inside it and nothing below the root is reached through a link: each
// folder from the root down is opened without following links (FileDescriptor::OpenFolderBelow), and the
// temporary file and the rename work inside the folder so opened. A folder swapped for a link after the
// path was checked then fails the write instead of sending it elsewhere. The root itself may be a link.
Status AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                   const std::filesystem::path& root = {});

}  // namespace engine
