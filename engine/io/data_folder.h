#pragma once

#include <filesystem>

namespace engine {

// The folder where the game keeps what it writes: preferences, saves, downloads, logs.
// Chosen in this order: SetRoot (the app's --data-dir option), $TAPLINE_DATA_DIR, $XDG_DATA_HOME/tapline,
// $HOME/.local/share/tapline. Relative XDG_DATA_HOME values are ignored, as the XDG rules ask.
// Main thread only; workers get explicit paths.
class DataFolder {
 public:
  // The folder, created on first use after each change of root. A folder that cannot be created is logged
  // once; the path is still returned and the writes under it report their own errors.
  static const std::filesystem::path& Path();

  // Overrides the folder; an empty path goes back to the environment's choice.
  static void SetRoot(std::filesystem::path root);

  // The folder the environment picks, without SetRoot and without creating it.
  static std::filesystem::path DefaultPath();
};

}  // namespace engine
