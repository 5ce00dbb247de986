#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace {

// A scaled portrait canvas of `rows` rows in ten columns, each row a sliced image (of a sprite with a
// border) with a text over it, placed by vertical groups inside a horizontal one.
void BuildRows(int rows, engine::Sprite* sprite) {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay("Canvas");
  auto* columns = engine::CreateUiObject("Columns", canvas->GetTransform());
  auto* area = columns->GetComponent<engine::RectTransform>();
  area->SetAnchorMin({0, 0});
  area->SetAnchorMax({1, 1});
  area->SetSizeDelta({0, 0});
  columns->AddComponent<engine::HorizontalLayoutGroup>()->SetSpacing(4);
  constexpr int kColumns = 10;
  for (int c = 0; c < kColumns; ++c) {
    auto* column = engine::CreateUiObject("Column", columns->GetTransform());
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    group->SetSpacing(2);
    group->SetChildForceExpandHeight(false);
    for (int r = c; r < rows; r += kColumns) {
      auto* row = engine::CreateUiObject("Row", column->GetTransform());
      row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(36);
      auto* image = row->AddComponent<engine::UiImage>();
      image->SetSprite(sprite);
      image->SetType(engine::ImageType::Sliced);
      auto* label = engine::CreateUiObject("Label", row->GetTransform());
      auto* rect = label->GetComponent<engine::RectTransform>();
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({1, 1});
      rect->SetSizeDelta({0, 0});
      auto* text = label->AddComponent<engine::UiText>();
      text->SetText("Row " + std::to_string(r));
      text->SetFontSize(24);
      text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
  }
}

// Builds the canvas on a 720×1280 offscreen screen and runs `frame` once per iteration.
template <class Frame>
void RunCanvas(benchmark::State& state, Frame frame) {
  const int rows = static_cast<int>(state.range(0));
  engine::PlayerPrefs::Use(nullptr);
  engine::Screen::Reset();
  engine::Screen::SetResolution(720, 1280);
  {
    engine::World world;
    world.Service<engine::Renderer>();
    auto texture = std::make_unique<engine::Texture2D>(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) texture->SetPixel32(x, y, {200, uint8_t(x * 8), uint8_t(y * 8), 255});
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture.get());
    sprite->SetBorder({8, 8, 8, 8});
    BuildRows(rows, sprite.get());
    for (auto _ : state) frame(world);
    state.SetItemsProcessed(state.iterations() * rows * 2);
  }
  engine::Screen::Reset();
}

// A whole frame: the layout pass, the canvas walk, text from the font cache and software blitting.
void BM_CanvasFrame(benchmark::State& state) {
  RunCanvas(state, [](engine::World& world) { world.Step(1.0 / 60); });
}
BENCHMARK(BM_CanvasFrame)->Arg(500)->Unit(benchmark::kMillisecond);

// The layout pass alone.
void BM_CanvasLayout(benchmark::State& state) {
  RunCanvas(state, [](engine::World& world) { world.Service<engine::CanvasSystem>().UpdateLayout(); });
}
BENCHMARK(BM_CanvasLayout)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
