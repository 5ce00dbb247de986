#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "game/audio/sound_font_data.h"

// Voice region texts come with characters from bundles: any text gives regions to look keys up in, or an
// error.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetMinimumLevel(engine::LogLevel::kWarning), true);
  (void)quiet;
  auto voice =
      tapline::SoundFontData::Read(nullptr, std::string_view(reinterpret_cast<const char*>(data), size));
  if (voice)
    for (int key : {-1, 0, 60, 127, 1 << 30}) (void)voice.Value().FindRegion(key);
  return 0;
}
