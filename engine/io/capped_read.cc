#include "engine/io/capped_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "engine/io/file_descriptor.h"

namespace engine {

Result<std::vector<uint8_t>> ReadAllBytesCapped(const std::filesystem::path& path, size_t maxBytes) {
  const auto tooLarge = [&] {
    return Error{"cannot read " + path.string() + ": larger than its cap of " + std::to_string(maxBytes) +
                 " bytes"};
  };
  // Without blocking, so that a pipe put in a file's place is refused rather than waited on.
  Result<FileDescriptor> file = FileDescriptor::Open(path, O_RDONLY | O_NONBLOCK);
  if (!file) return Error{file.ErrorMessage()};
  struct stat info {};
  if (::fstat(file.Value().Get(), &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uint64_t>(info.st_size) > maxBytes)
    return tooLarge();
  Result<std::vector<uint8_t>> bytes = file.Value().ReadToEnd();
  if (bytes && bytes.Value().size() > maxBytes) return tooLarge();
  return bytes;
}

}  // namespace engine
