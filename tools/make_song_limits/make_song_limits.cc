// Writes the reference server's table of song limits: per song of the built-in catalogue and per
// difficulty, the player notes, the score ceiling and the difficulty max PP, worked out by the game's own
// chart loading and PP formulas with the remote values the server serves:
//
//   make_song_limits REMOTE_CONFIG OUTPUT
//
// REMOTE_CONFIG is the server's seeded remote configuration (server/seed/remote_config.json); keys it
// lacks keep the game's defaults. The output is committed as server/seed/song_limits.json.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/render_resources.h"
#include "engine/services/remote_config.h"
#include "engine/services/services.h"
#include "game/catalogue/song_data.h"
#include "game/devtools/song_limits.h"
#include "game/net/remote/remote_config.h"

namespace {

// A data folder of the run's own: no downloaded chart or cached value of this machine reaches the table.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "song-limits-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

int Fail(const std::string& why) {
  std::fprintf(stderr, "make_song_limits: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_song_limits REMOTE_CONFIG OUTPUT\n");
    return 2;
  }
  ScratchFolder scratch;
  if (scratch.Path().empty()) return Fail("cannot make a scratch folder");
  engine::DataFolder::SetRoot(scratch.Path());
  engine::PlayerPrefs::Use(std::make_unique<engine::MemoryPreferenceStore>());

  const engine::Result<std::string> served = engine::Files::ReadAllText(argv[1]);
  if (!served) return Fail(served.ErrorMessage());
  nlohmann::json values = nlohmann::json::parse(served.Value(), nullptr, false);
  if (values.is_discarded() || !values.is_object()) return Fail(std::string(argv[1]) + " is no JSON object");
  auto remote = std::make_shared<engine::LocalRemoteConfig>();
  remote->SetCachePath(scratch.Path() / "remote_config_cache.json");
  remote->Feed(std::move(values));
  engine::Services::SetRemoteConfig(remote);
  remote->FetchConfigs(nlohmann::json::object(), nlohmann::json::object());
  tapline::RemoteConfig::LoadNewConfig();

  engine::World world;
  engine::RegisterImageLoaders();
  engine::DataAssets::RegisterType<tapline::SongData>();
  const engine::Ref<tapline::SongData> catalogue = engine::DataAssets::Load<tapline::SongData>("SongData");
  if (!catalogue) return Fail("the built-in catalogue does not load");
  const engine::Result<std::vector<tapline::SongLimits>> table = tapline::ComputeSongLimits(*catalogue);
  if (!table) return Fail(table.ErrorMessage());
  if (engine::Status written = engine::Files::WriteAllText(
          argv[2], tapline::SongLimitsJson(table.Value()).dump(1) + "\n", engine::Files::FolderOf(argv[2]));
      !written)
    return Fail(written.ErrorMessage());
  return 0;
}
