#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzzing {

// Pieces of one input between these bytes are separate documents.
inline constexpr char kDocumentSeparator = '\x1e';

// Writes the pieces of `text` as asset files "f/0.json", "f/1.json", … (at most `most`) into a fresh
// folder of this process named after `name`, and returns the folder.
inline std::filesystem::path WriteAssetDocuments(std::string_view name, std::string_view text, int most) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "f");
  size_t start = 0;
  for (int documents = 0; documents < most && start <= text.size(); ++documents) {
    const size_t end = std::min(text.find(kDocumentSeparator, start), text.size());
    std::ofstream(folder / "f" / (std::to_string(documents) + ".json"), std::ios::binary)
        << text.substr(start, end - start);
    start = end + 1;
  }
  return folder;
}

}  // namespace fuzzing
