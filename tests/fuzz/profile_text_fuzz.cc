#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "game/ranking/player_info_controller.h"
#include "game/ranking/profile/player_name_popup.h"

// Any bytes as a typed name and as an avatar id from another player's entry: the name keeps only ASCII
// letters, digits and spaces, at most 15, and filtering it again changes nothing; the id names one file
// right under custom_avatars/ or none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kError);
    std::string pattern = (std::filesystem::temp_directory_path() / "tapline-profile-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    engine::DataFolder::SetRoot(pattern);
    return std::filesystem::canonical(pattern) / "custom_avatars";
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string name = tapline::PlayerNamePopup::FilterName(text);
  if (name.size() > tapline::PlayerNamePopup::kMaxLength) std::abort();
  for (char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' '))
      std::abort();
  if (tapline::PlayerNamePopup::FilterName(name) != name) std::abort();

  const std::optional<std::string> path = tapline::PlayerInfoController::MakeCustomAvatarPath(text);
  if (!path) return 0;
  const std::filesystem::path file(*path);
  if (file.parent_path() != folder || file.filename() != text + ".jpeg") std::abort();
  return 0;
}
