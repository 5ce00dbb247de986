#include "engine/io/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// `folder` relative to `root`, or nothing when it is not inside. The root may be named through links
// (the data folder the player chose) while the folder is already resolved, so both spellings count.
std::optional<std::filesystem::path> Below(const std::filesystem::path& folder,
                                           const std::filesystem::path& root) {
  std::error_code error;
  const std::filesystem::path normal = std::filesystem::absolute(folder, error).lexically_normal();
  for (const std::filesystem::path& base :
       {std::filesystem::absolute(root, error).lexically_normal(), std::filesystem::canonical(root, error)}) {
    if (base.empty()) continue;
    const std::filesystem::path relative = normal.lexically_relative(base);
    if (!relative.empty() && *relative.begin() != "..") return relative;
  }
  return std::nullopt;
}

Error FailureAt(const char* action, const std::filesystem::path& path, int error) {
  return Error{std::string(action) + " " + path.string() + ": " +
               std::error_code(error, std::generic_category()).message()};
}

// The folder `name` inside the open folder, never through a link: its descriptor, or -errno.
int OpenFolderInside(int folder, const std::string& name) {
  int fd;
  do {
    fd = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? -errno : fd;
}

}  // namespace

Result<FileDescriptor> FileDescriptor::OpenFolderBelow(const std::filesystem::path& root,
                                                       const std::filesystem::path& folder, bool create) {
  if (root.empty()) return Error{"cannot open " + folder.string() + ": no root folder to stay inside"};
  const std::optional<std::filesystem::path> below = Below(folder, root);
  if (!below) return Error{"cannot open " + folder.string() + ": not inside " + root.string()};
  Result<FileDescriptor> opened = Open(root, O_RDONLY | O_DIRECTORY);
  if (!opened) return opened;
  FileDescriptor current = std::move(opened).Value();
  for (const std::filesystem::path& part : *below) {
    if (part == ".") continue;
    const std::string name = part.string();
    int fd = OpenFolderInside(current.fd_, name);
    if (fd == -ENOENT && create) {
      if (::mkdirat(current.fd_, name.c_str(), 0755) != 0 && errno != EEXIST)
        return FailureAt("cannot create folder", current.path_ / part, errno);
      fd = OpenFolderInside(current.fd_, name);
    }
    if (fd == -ELOOP || fd == -ENOTDIR)
      return Error{"cannot open " + (current.path_ / part).string() +
                   ": a link or a file stands where a folder belongs"};
    if (fd < 0) return FailureAt("cannot open", current.path_ / part, -fd);
    current = FileDescriptor(fd, current.path_ / part);
  }
  return current;
}

Result<FileDescriptor> FileDescriptor::Open(const std::filesystem::path& path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  FileDescriptor file(fd, path);
  if (fd < 0) return file.Failure("cannot open", errno);
  return file;
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

Error FileDescriptor::Failure(const char* action, int error) const {
  return FailureAt(action, path_, error);
}

// What a whole-file read takes at most: far above any asset or save, far below what a device or a file
// that never ends would make of memory.
constexpr size_t kMaxReadBytes = size_t{512} << 20;

Result<std::vector<uint8_t>> FileDescriptor::ReadToEnd() {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return Failure("cannot read", errno);
  if (S_ISDIR(info.st_mode)) return Failure("cannot read", EISDIR);
  // A device, a pipe or a socket (a link to /dev/zero, say) has no end to read to.
  if (!S_ISREG(info.st_mode)) return Error{"cannot read " + path_.string() + ": not a regular file"};
  const auto tooLarge = [&] {
    return Error{"cannot read " + path_.string() + ": larger than " + std::to_string(kMaxReadBytes) +
                 " bytes"};
  };
  if (static_cast<uint64_t>(info.st_size) > kMaxReadBytes) return tooLarge();
  std::vector<uint8_t> bytes;
  // The size is only a hint: the file may grow or shrink while it is read.
  bytes.reserve(info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0);
  uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure("cannot read", errno);
    }
    if (n == 0) return bytes;
    if (bytes.size() + static_cast<size_t>(n) > kMaxReadBytes) return tooLarge();
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

Status FileDescriptor::WriteAll(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure("cannot write", errno);
    }
    bytes = bytes.subspan(static_cast<size_t>(n));
  }
  return OkStatus();
}

Status FileDescriptor::Sync() {
  if (::fsync(fd_) == 0) return OkStatus();
  // Some file systems cannot sync a folder; that is no failure of the data.
  if (errno == EINVAL) return OkStatus();
  return Failure("cannot sync", errno);
}

Status FileDescriptor::Close() {
  const int fd = std::exchange(fd_, -1);
  // No retry on EINTR: Linux has released the descriptor already, and a retry could close another file's.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return Failure("cannot close", errno);
  return OkStatus();
}

}  // namespace engine
