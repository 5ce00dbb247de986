/*
 * Picks the data folder once and remembers it. The first Path() call takes the override or,
 * without one, DefaultPath(), and creates the folder; SetRoot drops the remembered choice so that
 * the next Path() picks again. Both share one State with no lock.
 */
#include "engine/io/data_folder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

struct State {
  std::filesystem::path override;
  std::optional<std::filesystem::path> resolved;  // reset by SetRoot, filled and created by Path()
};

State& GetState() {
  static State state;
  return state;
}

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
  if (const char* dir = NonEmptyEnv("TAPLINE_DATA_DIR")) return dir;
  if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "tapline";
  }
  if (const char* home = NonEmptyEnv("HOME")) return std::filesystem::path(home) / ".local/share/tapline";
  // No home at all (a bare service account): fall back to the working folder rather than to "/".
  std::error_code error;
  return std::filesystem::current_path(error) / "tapline-data";
}

// The reference points into the shared State, and SetRoot empties what it refers to: copy the path
// to keep it across a change of root.
const std::filesystem::path& DataFolder::Path() {
  State& state = GetState();
  if (!state.resolved) {
    // Set before the folder is made, so a failed creation is not tried again on each call.
    state.resolved = state.override.empty() ? DefaultPath() : state.override;
    std::error_code error;
    std::filesystem::create_directories(*state.resolved, error);
    if (error) {
      Log::Error("data folder: cannot create " + state.resolved->string() + ": " + error.message());
    }
  }
  return *state.resolved;
}

void DataFolder::SetRoot(std::filesystem::path root) {
  State& state = GetState();
  state.override = std::move(root);
  state.resolved.reset();
}

}  // namespace engine
