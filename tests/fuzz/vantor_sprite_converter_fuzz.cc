#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "game/stage/vantor_sprite_converter.h"

// Sheet descriptions come with stage content from bundles: any text gives frames or a clean error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Texture2D texture(64, 64);
  static const bool quiet = (engine::Log::SetMinimumLevel(engine::LogLevel::kWarning), true);
  (void)quiet;
  (void)tapline::VantorSpriteConverter::Convert(&texture,
                                                std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
