#include "game/scenes/note_theme_content.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/render/color32.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/scenes/game_scene.h"
#include "game/stage/note_theme_data.h"

namespace tapline {
namespace {

using engine::Color;
using Sprites = std::vector<engine::Ref<engine::Sprite>>;

constexpr int kSize = 96;
constexpr float kReceptorSize = 1.3f;
constexpr int kReceptorOrder = 1;
// Lanes 0 to 3: left, down, up, right.
const std::vector<Color> kLaneColors{
    {0.76f, 0.29f, 0.80f, 1}, {0.0f, 0.75f, 1.0f, 1}, {0.07f, 0.98f, 0.02f, 1}, {0.98f, 0.22f, 0.25f, 1}};

// A drawing as a signed distance (texels, negative inside) and a shade (0 dark rim to 1 bright core) at a
// point in texels from the centre, with y pointing the way the lane's arrow points.
struct Drawing {
  std::function<float(float x, float y)> distance;
  std::function<float(float x, float y, float d)> shade;
};

float Box(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float qx = std::abs(x) - halfWidth + radius;
  const float qy = std::abs(y) - halfHeight + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An arrow pointing up: a wide head over a short shaft.
float Arrow(float x, float y) {
  const float head = std::max((std::abs(x) * 0.8f + y * 0.6f) - 26, -y - 4);
  const float shaft = Box(x, y + 18, 11, 18, 4);
  return std::min(head, shaft);
}

float Gem(float x, float y) {
  return (std::abs(x) + std::abs(y) * 0.85f - 40) * 0.7071f;
}

// Lit from the upper left, brighter towards the centre; `facets` adds the cut of a gem.
float Light(float x, float y, float d, bool facets) {
  float shade = std::clamp(0.55f - d / 40.0f - (x - y) / 200.0f, 0.0f, 1.0f);
  if (facets && (x < 0) != (y < 0)) shade *= 0.82f;
  if (d > -3) shade *= 0.55f;  // a darker rim outlines the drawing
  return shade;
}

// Painted in `tint`: dark at shade 0, the colour at 0.5, nearly white at 1. Lane `turn` quarter-turns the
// drawing (0 left, 1 down, 2 up, 3 right).
std::unique_ptr<engine::Sprite> Paint(const Drawing& drawing, Color tint, int turn) {
  auto texture = std::make_unique<engine::Texture2D>(kSize, kSize);
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      const float cx = px + 0.5f - kSize / 2.0f;
      const float cy = py + 0.5f - kSize / 2.0f;
      // Rotate the point into the drawing's frame (drawn pointing up).
      static constexpr float kTurns[4][4] = {{0, 1, -1, 0}, {-1, 0, 0, -1}, {1, 0, 0, 1}, {0, -1, 1, 0}};
      const float* m = kTurns[turn];
      const float x = m[0] * cx + m[1] * cy;
      const float y = m[2] * cx + m[3] * cy;
      const float d = drawing.distance(x, y);
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      const float s = drawing.shade(x, y, d);
      const auto channel = [s](float c) {
        const float v = s < 0.5f ? c * (0.35f + 1.3f * s) : c + (1 - c) * (s - 0.5f) * 1.6f;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      texture->SetPixel32(px, py,
                          {channel(tint.r), channel(tint.g), channel(tint.b),
                           static_cast<uint8_t>(std::lround(coverage * 255))});
    }
  texture->Apply();
  return engine::Sprite::Owning(std::move(texture));
}

// One painted sprite per lane, registered under "Sprites/Notes/<theme>/<part><lane>".
Sprites PerLane(const std::string& theme, const std::string& part, const Drawing& drawing, bool tinted,
                bool turned) {
  Sprites lanes;
  for (int lane = 0; lane < 4; ++lane) {
    const std::string path = "Sprites/Notes/" + theme + "/" + part + std::to_string(lane);
    if (!engine::Resources::Load<engine::Sprite>(path))
      engine::Resources::Register(
          path, Paint(drawing, tinted ? kLaneColors[lane] : Color::White(), turned ? lane : 2));
    lanes.emplace_back(engine::Resources::Load<engine::Sprite>(path));
  }
  return lanes;
}

struct ThemeDrawings {
  Drawing head;
  Drawing receptor;
  bool turned;  // heads and receptors point the lane's way
};

const Drawing kHoldBody{[](float x, float) { return std::abs(x) - 20; },
                        [](float x, float, float d) { return Light(x, 0, d, false); }};
const Drawing kHoldEnd{[](float x, float y) { return std::hypot(x, y) - 40; },
                       [](float x, float y, float d) { return Light(x, y, d, false); }};

engine::GameObject* ComposeTheme(const std::string& id, const ThemeDrawings& drawings) {
  engine::GameObject* root = engine::GameObject::Create(id);
  auto* theme = root->AddComponent<NoteThemeData>();

  NoteLook look{kLaneColors,
                PerLane(id, "head", drawings.head, true, drawings.turned),
                {},
                PerLane(id, "hold", kHoldBody, true, false),
                PerLane(id, "end", kHoldEnd, true, false)};
  look.opponentHeads = look.heads;
  // The lane tint comes from the theme's stored colours; the drawings carry the lane colours themselves.
  look.colors.assign(4, Color::White());
  engine::GameObject* shortNote = MakeNoteTemplate("ShortNote", false, look);
  engine::GameObject* longNote = MakeNoteTemplate("LongNote", true, look);

  engine::GameObject* tapArea = engine::GameObject::Create("TapArea");
  auto* controller = tapArea->AddComponent<TapAreaController>();
  const Sprites receptors = PerLane(id, "receptor", drawings.receptor, false, drawings.turned);
  for (size_t lane = 0; lane < GameSceneLayout::kLaneX.size(); ++lane) {
    engine::GameObject* receptor = engine::GameObject::Create("Receptor" + std::to_string(lane));
    receptor->GetTransform()->SetParent(tapArea->GetTransform(), false);
    receptor->GetTransform()->SetLocalPosition({GameSceneLayout::kLaneX[lane], 0, 0});
    auto* renderer = receptor->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(receptors[lane].Get());
    renderer->SetColor(kLaneColors[lane]);
    renderer->SetSortingOrder(kReceptorOrder);
    const float scale = kReceptorSize / (kSize / engine::Sprite::kDefaultPixelsPerUnit);
    receptor->GetTransform()->SetLocalScale({scale, scale, 1});
    controller->sNotesLayer1.emplace_back(renderer);
  }

  for (engine::GameObject* part : {tapArea, shortNote, longNote})
    part->GetTransform()->SetParent(root->GetTransform(), false);
  theme->tapArea = tapArea;
  theme->shortNote = shortNote;
  theme->longNote = longNote;
  return root;
}

// A receptor is the drawing's outline: a band around its edge.
Drawing Outline(float (*shape)(float, float)) {
  return {[shape](float x, float y) { return std::abs(shape(x, y) + 3.5f) - 3.5f; },
          [](float, float, float) { return 0.75f; }};
}

}  // namespace

void RegisterNoteThemeContent() {
  engine::Templates::Register(std::string("notes/") + kGlowArrowsTheme, [] {
    return ComposeTheme(
        kGlowArrowsTheme,
        {{Arrow, [](float x, float y, float d) { return Light(x, y, d, false); }}, Outline(Arrow), true});
  });
  engine::Templates::Register(std::string("notes/") + kPrismGemsTheme, [] {
    return ComposeTheme(
        kPrismGemsTheme,
        {{Gem, [](float x, float y, float d) { return Light(x, y, d, true); }}, Outline(Gem), false});
  });
}

}  // namespace tapline
