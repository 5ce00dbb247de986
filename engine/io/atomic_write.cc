#include "engine/io/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>
#include <system_error>

#include "engine/io/file_descriptor.h"

namespace engine {

namespace {

Error Failure(const std::filesystem::path& path, const std::string& reason) {
  return Error{"cannot write " + path.string() + ": " + reason};
}

Error Failure(const std::filesystem::path& path, int error) {
  return Failure(path, std::error_code(error, std::generic_category()).message());
}

// `name` inside the open folder, retried after EINTR; -1 with errno set on failure.
int OpenInside(int folder, const std::string& name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::openat(folder, name.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A new hidden file beside the target, unique, so that two writers never share one and a listing skips
// it. `temporary` receives its name.
Result<FileDescriptor> CreateTemporary(const FileDescriptor& folder, const std::string& name,
                                       std::string& temporary) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = "." + name + ".tmp-";
    for (int i = 0; i < 6; ++i) temporary += kDigits[random() % (sizeof kDigits - 1)];
    const int fd = OpenInside(folder.Get(), temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd >= 0) return FileDescriptor(fd, folder.Path() / temporary);
    if (errno != EEXIST) return Failure(folder.Path() / name, errno);
  }
  return Failure(folder.Path() / name, "no free temporary name");
}

Status WriteTemporary(FileDescriptor& file, mode_t mode, std::span<const uint8_t> bytes) {
  if (::fchmod(file.Get(), mode) != 0) return Failure(file.Path(), errno);
  if (Status s = file.WriteAll(bytes); !s) return s;
  if (Status s = file.Sync(); !s) return s;
  return file.Close();
}

}  // namespace

Status AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                   const std::filesystem::path& root) {
  if (!path.has_filename()) return Failure(path, "not a file path");
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
  Result<FileDescriptor> folder = root.empty() ? FileDescriptor::Open(parent, O_RDONLY | O_DIRECTORY)
                                               : FileDescriptor::OpenFolderBelow(root, parent, false);
  if (!folder) return Failure(path, folder.ErrorMessage());
  const int dir = folder.Value().Get();
  const std::string name = path.filename().string();

  struct stat existing {};
  const bool exists = ::fstatat(dir, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  const mode_t mode = exists && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : 0644;
  std::string temporary;
  Result<FileDescriptor> file = CreateTemporary(folder.Value(), name, temporary);
  if (!file) return Error{file.ErrorMessage()};

  Status written = WriteTemporary(file.Value(), mode, bytes);
  // Both names inside the folder already open: the rename cannot be redirected either.
  if (written && ::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) written = Failure(path, errno);
  if (!written) {
    ::unlinkat(dir, temporary.c_str(), 0);
    return written;
  }
  return folder.Value().Sync();
}

}  // namespace engine
