#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/world.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/prefs/player_prefs.h"

// Templates and scenes arrive as documents inside downloaded bundles: any text must build or fail cleanly,
// and a failed build must leave no objects behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool prefs = (engine::PlayerPrefs::Use(nullptr), true);
  (void)prefs;
  auto json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!json) return 0;
  engine::World world;
  (void)engine::DataDocuments::BuildObject(*json);
  (void)engine::DataDocuments::BuildScene(*json);
  world.Step(1.0 / 60);
  return 0;
}
