/*
 * Creates a uniquely named temporary file and ties its removal to an object's lifetime. Create
 * checks the name parts before opening, and moves hand over the descriptor and path together. A
 * non-empty path marks the one object that has to delete the file.
 */
#include "engine/services/temp_file.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

#include "engine/io/safe_names.h"

namespace engine {
namespace {

bool IsSafeSuffix(std::string_view suffix) {
  if (suffix.empty()) return true;
  // Nine is the dot plus eight characters. A lone "." gets through here and the loop, and is
  // refused by the final size check.
  if (suffix.size() > 9 || suffix[0] != '.') return false;
  for (char c : suffix.substr(1)) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return suffix.size() > 1;
}

}  // namespace

Result<TempFile> TempFile::Create(std::string_view prefix, std::string_view suffix) {
  if (!SafeNames::IsSafeName(prefix)) return Error{"temp file: the prefix is not a safe name"};
  if (!IsSafeSuffix(suffix)) return Error{"temp file: the suffix is not a short extension"};
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return Error{"temp file: no temp folder: " + error.message()};
  // mkstemps overwrites the six X characters in place, so `name` must be writable and holds the
  // real path afterwards. It needs the suffix length to find them: 5 for ".html".
  std::string name = (folder / (std::string(prefix) + "-XXXXXX")).string() + std::string(suffix);
  const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return Error{"temp file: cannot create in " + folder.string() + ": " + std::strerror(errno)};
  return TempFile(FileDescriptor(fd, name), name);
}

TempFile::TempFile(FileDescriptor file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)) {}

// A moved-from path has no guaranteed value, so it is emptied explicitly; otherwise the source's
// destructor could delete the file now owned here.
TempFile::TempFile(TempFile&& other) noexcept
    : file_(std::move(other.file_)), path_(std::exchange(other.path_, {})) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    // The file owned so far goes first, while its path is still known. The self check above keeps
    // a self-move from deleting its own file.
    Remove();
    file_ = std::move(other.file_);
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

TempFile::~TempFile() {
  Remove();
}

void TempFile::Remove() {
  if (path_.empty()) return;
  // The error_code overload does not throw on a failed removal, which matters because the
  // destructor and the noexcept move assignment come through here.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  path_.clear();
}

}  // namespace engine
