#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tapline_assets_dir.h"
#include "tests/engine/audio/audio_fixtures.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/game/gameplay/gameplay_scene.h"

namespace tapline::testing {

// A song's stage bundle as the server sends it: the built-in free-play stage (its opponent included, no
// start or end sequence), its map naming the bundle's own chart (`DenseChart(15, 0.3)`) and music (8 s of a
// quiet stereo tone at 44.1 kHz, big enough to arrive over several frames), all named for the song `id`.
inline std::string FreeStageSongBundle(const std::string& id) {
  const auto read = [](const std::filesystem::path& file) {
    return nlohmann::json::parse(engine::Files::ReadAllText(file).ValueOr("{}"));
  };
  nlohmann::json stage = read(std::filesystem::path(TAPLINE_ASSETS_DIR) / "maps" / "free.json");
  const std::string chart = "charts/" + id + ".json", music = "music/" + id + "_inst.wav";
  for (nlohmann::json& component : stage["components"])
    if (component["type"] == "MapData") {
      component["fields"]["listStartAnimation"] = nlohmann::json::array();
      component["fields"]["listEndAnimation"] = nlohmann::json::array();
      component["fields"]["noteDatas"] = {{{"asset", chart}}};
      component["fields"]["musicInst"] = {{"asset", music}};
    }
  std::vector<float> tone(44100 * 2 * 8);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.05f * static_cast<float>((i / 100) % 2);
  const std::vector<uint8_t> track =
      engine::testing::WavBytes({engine::testing::WavEncoding::Pcm16, 2, 44100}, tone);
  const nlohmann::json manifest = {{"name", id},
                                   {"assets",
                                    {{{"name", id + ".json"}, {"kind", "template"}},
                                     {{"name", chart}, {"kind", "json"}},
                                     {{"name", music}, {"kind", "audio"}}}}};
  const std::vector<uint8_t> zip = engine::testing::BuildZip({
      {id + ".json", stage.dump()},
      {chart, DenseChart(15, 0.3f)},
      {music, std::string(track.begin(), track.end()), true},
      {"manifest.json", manifest.dump()},
  });
  return {zip.begin(), zip.end()};
}

}  // namespace tapline::testing
