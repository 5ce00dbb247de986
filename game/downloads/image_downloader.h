#pragma once

#include <string>
#include <string_view>

namespace tapline {

// Files in the app's data folder by relative path. Paths are kept inside the folder: one that would leave
// it (an absolute remainder, "..", a backslash) names no file. A leading "/" is allowed, as callers join
// "/" and a name.
class ImageDownloader {
 public:
  static bool isFileExist(std::string_view path);
  // The file's whole text; when it cannot be read, the reason is logged and the text is empty.
  static std::string loadText(std::string_view path);
  // Creates or replaces the file (atomically, missing folders made); false, with the reason logged, when
  // the path is refused or the write fails.
  static bool writeText(std::string_view path, std::string_view text);
};

}  // namespace tapline
