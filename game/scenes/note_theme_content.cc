#include "game/scenes/note_theme_content.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/render/render_resources.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/scenes/game_scene.h"
#include "game/stage/note_theme_data.h"

namespace tapline {
namespace {

using engine::Color;
using Sprites = std::vector<engine::Ref<engine::Sprite>>;

constexpr float kReceptorSize = 1.3f;
constexpr float kNoteSize = 1.3f;
constexpr int kReceptorOrder = 1;
// Lanes 0 to 3: the skins' names of their colours and directions.
constexpr const char* kColours[] = {"purple", "blue", "green", "red"};
constexpr const char* kDirections[] = {"left", "down", "up", "right"};

// One picture per lane of the skin drawn by tools/make_art, "Sprites/Notes/<skin>/<lane name><part>";
// empty when one cannot be had.
Sprites PerLane(const std::string& skin, const char* const (&lanes)[4], const std::string& part) {
  Sprites pictures;
  for (const char* lane : lanes) {
    engine::Sprite* sprite =
        engine::Resources::Load<engine::Sprite>("Sprites/Notes/" + skin + "/" + lane + part).Get();
    if (!sprite) return {};
    pictures.emplace_back(sprite);
  }
  return pictures;
}

// A theme over a skin: its notes, hold pieces and ends, and a tap area of the skin's targets. None, logged,
// when the skin's pictures cannot be had (the stage's templates then play).
engine::GameObject* ComposeTheme(const std::string& id, const std::string& skin) {
  NoteLook look{{},
                PerLane(skin, kColours, "0000"),
                {},
                PerLane(skin, kColours, " hold piece0000"),
                PerLane(skin, kColours, " hold end0000")};
  const Sprites receptors = PerLane(skin, kDirections, " static0000");
  if (look.heads.empty() || look.bodies.empty() || look.ends.empty() || receptors.empty()) {
    engine::Log::Error("Note theme " + id + ": the pictures of its skin do not load");
    return nullptr;
  }
  engine::GameObject* root = engine::GameObject::Create(id);
  auto* theme = root->AddComponent<NoteThemeData>();
  look.opponentHeads = look.heads;
  // The lane tint comes from the theme's stored colours; the pictures carry the lane colours themselves.
  look.colors.assign(4, Color::White());
  look.headWidth = look.headHeight = kNoteSize;
  engine::GameObject* shortNote = MakeNoteTemplate("ShortNote", false, look);
  engine::GameObject* longNote = MakeNoteTemplate("LongNote", true, look);

  engine::GameObject* tapArea = engine::GameObject::Create("TapArea");
  auto* controller = tapArea->AddComponent<TapAreaController>();
  for (size_t lane = 0; lane < GameSceneLayout::kLaneX.size(); ++lane) {
    engine::GameObject* receptor = engine::GameObject::Create("Receptor" + std::to_string(lane));
    receptor->GetTransform()->SetParent(tapArea->GetTransform(), false);
    receptor->GetTransform()->SetLocalPosition({GameSceneLayout::kLaneX[lane], 0, 0});
    auto* renderer = receptor->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(receptors[lane].Get());
    renderer->SetSortingOrder(kReceptorOrder);
    const float scale =
        kReceptorSize / (receptors[lane]->TextureRect().width / receptors[lane]->PixelsPerUnit());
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

}  // namespace

void RegisterNoteThemeContent() {
  engine::RegisterImageLoaders();  // the skins' pictures
  engine::Templates::Register(std::string("notes/") + kGlowArrowsTheme,
                              [] { return ComposeTheme(kGlowArrowsTheme, "orb"); });
  engine::Templates::Register(std::string("notes/") + kPrismGemsTheme,
                              [] { return ComposeTheme(kPrismGemsTheme, "gem"); });
}

}  // namespace tapline
