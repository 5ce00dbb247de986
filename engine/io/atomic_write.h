#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/result.h"
#include "engine/io/file_descriptor.h"

namespace engine {

// Replaces the file at `path` with `bytes` so that a crash or power cut leaves either the old file or the
// new one, never a mix: a temporary file in the same folder is written, flushed and synced, renamed over
// the target, and the folder is synced so the rename itself is durable. An existing target keeps its mode.
// A failure before the rename is reported and leaves the old file as it was, with no temporary file behind;
// a failure to sync the folder after it is reported too, and then the new content is in place but may not
// survive a power cut.
//
// `path` must lie inside `root` and nothing below the root is reached through a link: each
// folder from the root down is opened without following links (FileDescriptor::OpenFolderBelow), and the
// temporary file and the rename work inside the folder so opened. A folder swapped for a link after the
// path was checked then fails the write instead of sending it elsewhere. The root itself may be a link.
Status AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                   const std::filesystem::path& root);

// Removes what writes cut off by a kill leave behind: the hidden temporary files of AtomicWrite and
// AtomicFileWriter (".<name>.tmp-" and six letters or digits) anywhere below `root`, last changed before
// `before`, so one a running write still uses stays. No link is followed. The count removed.
size_t RemoveStaleTemporaries(const std::filesystem::path& root, std::filesystem::file_time_type before);

// The same replacement written in pieces, for content that arrives over time (a download): Open makes the
// temporary file, Write adds to it, Commit syncs it and renames it over the target. A writer dropped or
// failed before its commit removes its temporary file and leaves the target as it was. Commit may run on
// another thread than the writes, one at a time.
class AtomicFileWriter {
 public:
  static Result<AtomicFileWriter> Open(const std::filesystem::path& path, const std::filesystem::path& root);

  AtomicFileWriter(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter& operator=(AtomicFileWriter&& other) noexcept;
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
  ~AtomicFileWriter();

  Status Write(std::span<const uint8_t> bytes);
  Status Commit();

 private:
  AtomicFileWriter(FileDescriptor folder, FileDescriptor file, std::filesystem::path path,
                   std::string temporary, mode_t mode);
  void Discard();

  FileDescriptor folder_;
  FileDescriptor file_;
  std::filesystem::path path_;
  std::string temporary_;  // empty once committed or discarded
  mode_t mode_ = 0644;
};

}  // namespace engine
