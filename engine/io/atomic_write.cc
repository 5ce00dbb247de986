#include "engine/io/atomic_write.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/io/file_descriptor.h"

namespace engine {

namespace {

Error Failure(const std::filesystem::path& path, const std::string& reason) {
  return Error{"cannot write " + path.string() + ": " + reason};
}

Status WriteTemporary(FileDescriptor& file, const std::filesystem::path& target,
                      std::span<const uint8_t> bytes) {
  struct stat existing {};
  const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
  if (::fchmod(file.Get(), mode) != 0) {
    return Failure(target, std::error_code(errno, std::generic_category()).message());
  }
  if (Status s = file.WriteAll(bytes); !s) return s;
  if (Status s = file.Sync(); !s) return s;
  return file.Close();
}

}  // namespace

Status AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  if (!path.has_filename()) return Failure(path, "not a file path");
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // Hidden and unique, so that two writers never share a temporary and a listing skips it.
  std::string temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failure(path, std::error_code(errno, std::generic_category()).message());

  FileDescriptor file(fd, temporary);
  Status written = WriteTemporary(file, path, bytes);
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    written = Failure(path, std::error_code(errno, std::generic_category()).message());
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return written;
  }

  auto folderFile = FileDescriptor::Open(folder, O_RDONLY | O_DIRECTORY);
  if (!folderFile) return Error{folderFile.ErrorMessage()};
  return folderFile.Value().Sync();
}

}  // namespace engine
