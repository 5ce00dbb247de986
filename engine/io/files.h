#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/io/async_file_operation.h"

namespace engine {

// Whole-file reads and writes, folders and path helpers. Failures come back as values naming the path and
// the system's reason. Writes replace files atomically (see AtomicWrite).
class Files {
 public:
  // Text is UTF-8 in memory. Reading strips a UTF-8 byte-order mark and converts UTF-16 files that carry a
  // mark (see DecodeText); writing puts UTF-8 without a mark.
  static Result<std::string> ReadAllText(const std::filesystem::path& path);
  // "\r\n", "\n" and "\r" each end a line; a final line terminator adds no empty line.
  static Result<std::vector<std::string>> ReadAllLines(const std::filesystem::path& path);
  // Every write names its `root`: `path` lies inside it and no link below it is followed (see AtomicWrite).
  static Status WriteAllText(const std::filesystem::path& path, std::string_view text,
                             const std::filesystem::path& root);
  static Result<std::vector<uint8_t>> ReadAllBytes(const std::filesystem::path& path);
  static Status WriteAllBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                              const std::filesystem::path& root);
  // Adds `line` and "\n" at the end, creating the file. An append, not a replace: no atomic write; the
  // file itself is no link either.
  static Status AppendLine(const std::filesystem::path& path, std::string_view line,
                           const std::filesystem::path& root);

  // The same on a worker thread each (see AsyncFileOperation).
  static std::shared_ptr<AsyncFileOperation> ReadAllBytesAsync(std::filesystem::path path);
  static std::shared_ptr<AsyncFileOperation> WriteAllBytesAsync(std::filesystem::path path,
                                                                std::vector<uint8_t> bytes,
                                                                std::filesystem::path root);

  // True for a regular file (or a link to one), false for folders.
  static bool Exists(const std::filesystem::path& path);
  // Removes a file; one that is already gone is no error, a folder is. No link below `root` is followed to
  // reach the file (see AtomicWrite).
  static Status Delete(const std::filesystem::path& path, const std::filesystem::path& root);
  static bool DirectoryExists(const std::filesystem::path& path);
  // `path` lies inside `root` (or is it) and no link below the root is followed.
  static Status CreateDirectories(const std::filesystem::path& path, const std::filesystem::path& root);
  // Removes a folder and everything in it; one that is already gone is no error. Refuses an empty path
  // and the file system's root.
  static Status DeleteDirectory(const std::filesystem::path& path);
  // Names (not paths) of the regular files directly in `folder` that match `pattern`, sorted. The pattern
  // knows '*' (any run of characters) and '?' (one character) and is case-sensitive.
  static Result<std::vector<std::string>> ListFiles(const std::filesystem::path& folder,
                                                    std::string_view pattern = "*");

  // Path text helpers with std::filesystem's rules: Combine("a", "/b") is "/b"; Extension keeps the dot.
  static std::string Combine(const std::filesystem::path& first, const std::filesystem::path& second);
  static std::string DirectoryName(const std::filesystem::path& path);
  static std::string FileName(const std::filesystem::path& path);
  static std::string FileNameWithoutExtension(const std::filesystem::path& path);
  static std::string Extension(const std::filesystem::path& path);
  // The folder a file path names its file in, "." for a bare name: the root of a write to a place the user
  // chose whole (a tool's output file).
  static std::filesystem::path FolderOf(const std::filesystem::path& path);

  // `root` joined with a '/'-separated relative path that cannot leave it: rejects empty text, absolute
  // paths, a leading drive letter ("C:"), backslashes, NUL, and empty, "." or ".." segments. The check is on
  // the text; links inside the root are followed as the system follows them.
  static Result<std::filesystem::path> ResolveUnder(const std::filesystem::path& root,
                                                    std::string_view relative);

  // A file name for caching what a URL points at: the FNV-1a 64-bit hash of the whole URL as 16 lowercase
  // hex digits (stable across runs and machines), plus the URL path's extension, lowercased, when it is one
  // to five ASCII letters or digits ("https://h/a/Song.MP3?x=1" -> "<hash>.mp3").
  static std::string CacheFileName(std::string_view url);
};

}  // namespace engine
