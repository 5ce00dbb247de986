#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/result.h"
#include "engine/io/file_descriptor.h"

namespace engine {

// A new file in the system's temp folder that only this user can open (mkstemp: mode 0600, a name no
// one could have guessed and made first), removed when the TempFile goes.
class TempFile {
 public:
  // Named prefix + six random characters + suffix. The prefix is a safe name (letters, digits, '_', '-');
  // the suffix is empty or a '.' and up to 8 letters or digits (".html").
  static Result<TempFile> Create(std::string_view prefix, std::string_view suffix = "");

  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile();

  const std::filesystem::path& Path() const { return path_; }
  // Appends at the file's current end.
  Status Write(std::span<const uint8_t> bytes) { return file_.WriteAll(bytes); }
  Status Write(std::string_view text) {
    return Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  }
  // Flushes and closes, so another program can read the whole content; the file stays until destruction.
  Status Close() { return file_.Close(); }

 private:
  TempFile(FileDescriptor file, std::filesystem::path path);
  void Remove();

  FileDescriptor file_;
  std::filesystem::path path_;
};

}  // namespace engine
