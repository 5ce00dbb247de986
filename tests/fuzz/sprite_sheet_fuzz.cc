#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/sprite_sheet.h"
#include "engine/render/texture.h"

// Sprite-sheet descriptions come with downloaded characters: any text must give sprites or fail cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Texture2D texture(64, 64);
  (void)engine::SpriteSheet::FromXml(std::string_view(reinterpret_cast<const char*>(data), size),
                                     engine::Ref<engine::Texture2D>(&texture));
  return 0;
}
