#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// An open POSIX file, closed on destruction. Every call reports a failure as an Error that names the file
// and the system's reason, and retries what EINTR interrupted.
class FileDescriptor {
 public:
  static Result<FileDescriptor> Open(const std::filesystem::path& path, int flags, mode_t mode = 0644);
  // The folder `folder` inside `root`, each part below the root opened without following links (and, with
  // `create`, made when missing), so no link swapped in below the root can lead elsewhere. The root itself
  // may be named through links, and `folder` may name it either way.
  static Result<FileDescriptor> OpenFolderBelow(const std::filesystem::path& root,
                                                const std::filesystem::path& folder, bool create);

  // Takes ownership of a descriptor opened elsewhere (mkstemp).
  FileDescriptor(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  Result<std::vector<uint8_t>> ReadToEnd();
  Status WriteAll(std::span<const uint8_t> bytes);
  Status Sync();
  // Closes now, so that an error of the final flush is seen (a destructor can only drop it).
  Status Close();

  int Get() const { return fd_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  Error Failure(const char* action, int error) const;

  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace engine
