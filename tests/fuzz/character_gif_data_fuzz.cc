#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/cosmetics/character_gif_data.h"

// GIF character descriptions come from downloaded lists and the maker's text box: any text is read or
// refused cleanly, and what is read writes back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto parsed =
      tapline::CharacterGifData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (parsed) (void)parsed.Value().ToJson();
  return 0;
}
