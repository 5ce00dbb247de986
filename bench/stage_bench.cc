#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "game/stage/vantor_sprite_converter.h"

namespace {

// A sheet of `frames` 64 × 64 frames, 32 to a row, with a duplicate position every tenth frame.
std::string MakeSheet(int frames) {
  std::string text = "<TextureAtlas imagePath=\"sheet.png\">";
  for (int i = 0; i < frames; ++i) {
    const int at = i % 10 == 9 ? i - 1 : i;
    text += "<SubTexture name=\"pose " + std::to_string(i) + "\" x=\"" + std::to_string(at % 32 * 64) +
            ".25\" y=\"" + std::to_string(at / 32 * 64) + "\" width=\"64\" height=\"64\"/>";
  }
  return text + "</TextureAtlas>";
}

// A character's sheet is cut once when its stage loads.
void BM_VantorSpriteConverterConvert(benchmark::State& state) {
  const std::string sheet = MakeSheet(static_cast<int>(state.range(0)));
  engine::Texture2D texture(2048, 4096);
  const engine::LogLevel level = engine::Log::MinimumLevel();
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  for (auto _ : state) {
    auto sprites = tapline::VantorSpriteConverter::Convert(&texture, sheet);
    benchmark::DoNotOptimize(sprites);
  }
  engine::Log::SetMinimumLevel(level);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VantorSpriteConverterConvert)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
