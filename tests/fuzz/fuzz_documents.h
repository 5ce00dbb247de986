#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tapline::fuzzing {

// The pieces of one input between record separators, written as asset files "f/0.json", "f/1.json", …
// (at most `most`) into a folder of this process, emptied first. Returns the folder.
inline const std::filesystem::path& WriteDocuments(std::string_view text, const std::string& name, int most) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "f");
  size_t start = 0;
  for (int documents = 0; documents < most && start <= text.size(); ++documents) {
    const size_t end = std::min(text.find('\x1e', start), text.size());
    std::ofstream(folder / "f" / (std::to_string(documents) + ".json"), std::ios::binary)
        << text.substr(start, end - start);
    start = end + 1;
  }
  return folder;
}

}  // namespace tapline::fuzzing
