#include "game/scenes/built_in_stages.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/data/data_assets.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/io/files.h"
#include "engine/io/safe_names.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"
#include "game/catalogue/song_data.h"
#include "game/core/logic_trigger.h"
#include "game/events/data_event_handler.h"
#include "game/events/triggers/time_music_trigger.h"
#include "game/gameplay/animation_tool.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/set_full_screen_effect.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/stage/animation_tick.h"
#include "game/stage/difficulty_trigger.h"
#include "game/stage/effects/fill_texture.h"
#include "game/stage/effects/parallax_background.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/in_game_animation_control.h"
#include "game/stage/map_data.h"
#include "game/stage/play_sound_trigger.h"
#include "game/stage/sprite.h"

namespace tapline {

namespace {

constexpr const char* kCatalogueFile = "SongData.json";
constexpr const char* kDefaultMapPath = "maps/default-map";

std::string StagePath(const Song& song) {
  return "maps/" + song.id;
}

// The built-in catalogue as a private copy: the shared one belongs to the catalogue loader. Null, logged,
// when it does not load.
std::unique_ptr<engine::DataAsset> ReadCatalogue(const std::filesystem::path& root) {
  auto text = engine::Files::ReadAllText(root / kCatalogueFile);
  if (!text) return nullptr;
  auto json = engine::ParseJson(text.Value());
  if (!json) {
    engine::Log::Error("Built-in stages: the catalogue does not parse: " + json.ErrorMessage());
    return nullptr;
  }
  auto asset = engine::DataAssets::FromJson(json.Value());
  if (!asset) {
    engine::Log::Error("Built-in stages: the catalogue does not load: " + asset.ErrorMessage());
    return nullptr;
  }
  return std::move(asset).Value();
}

}  // namespace

void RegisterBuiltInStages() {
  // The stage documents place sprites, parallax layers, the lyric line, stage sequence objects and stage
  // maps by type name.
  engine::ComponentType::Of<engine::SpriteRenderer>();
  engine::ComponentType::Of<engine::RectTransform>();
  engine::ComponentType::Of<engine::Canvas>();
  engine::ComponentType::Of<engine::UiText>();
  engine::ComponentType::Of<TextAnimation>();
  engine::ComponentType::Of<InGameAnimationControl>();
  engine::ComponentType::Of<ParallaxBackground>();
  engine::ComponentType::Of<MapData>();
  // Stage scripting: timed and start triggers whose event lists call the scripting tool, and the stage's
  // small components.
  engine::ComponentType::Of<TimeMusicTrigger>();
  engine::ComponentType::Of<LogicTrigger>();
  engine::ComponentType::Of<DifficultyTrigger>();
  engine::ComponentType::Of<PlaySoundTrigger>();
  engine::ComponentType::Of<AnimationTick>();
  // A stage picture the player rubs free: its collider takes the finger and keeps it off the lanes.
  engine::RegisterPhysics2DTypes();
  engine::ComponentType::Of<OnTapSprite>();
  engine::ComponentType::Of<FillTexture>();
  engine::ComponentType::Of<AnimationTool>();
  engine::ComponentType::Of<sprite>();
  // The song's show: the event items answering the chart's cues, the story dialogue box, the stage
  // sequence animations, the beat props and the flash pass.
  engine::ComponentType::Of<DataEventHandler>();
  engine::ComponentType::Of<Dialog>();
  engine::ComponentType::Of<engine::Animator>();
  engine::ComponentType::Of<engine::CanvasScaler>();
  engine::ComponentType::Of<engine::UiImage>();
  engine::ComponentType::Of<engine::GraphicRaycaster>();
  engine::ComponentType::Of<engine::Button>();
  engine::ComponentType::Of<SetFullScreenEffect>();
  engine::DataAssets::RegisterType<SongData>();
  const std::filesystem::path root = engine::Resources::Root();
  const std::unique_ptr<engine::DataAsset> asset = ReadCatalogue(root);
  const auto* catalogue = dynamic_cast<const SongData*>(asset.get());
  if (!catalogue) return;
  bool hasDefaultMap = false;
  for (const SongPtr& song : catalogue->listSong) {
    if (!song || !song->isIncludeInBuild || !engine::SafeNames::IsSafeName(song->id) ||
        !engine::SafeNames::IsSafeName(song->weekId))
      continue;
    auto document = engine::Files::ReadAllText(root / "maps" / (song->weekId + ".json"));
    if (!document) continue;  // a week without a stage of its own
    if (engine::Status registered =
            engine::DataDocuments::RegisterTemplate(StagePath(*song), document.Value());
        !registered) {
      engine::Log::Error("Built-in stage of " + song->weekId + ": " + registered.ErrorMessage());
      continue;
    }
    // The stage list's default entry shows the first week's stage as its preview.
    if (!hasDefaultMap)
      hasDefaultMap =
          static_cast<bool>(engine::DataDocuments::RegisterTemplate(kDefaultMapPath, document.Value()));
  }
}

MapData* PlaceBuiltInStage(const Song& song, engine::Transform* parent) {
  const engine::GameObject* stage = engine::Templates::Load(StagePath(song));
  engine::GameObject* copy = stage ? engine::Instantiate(stage, parent) : nullptr;
  return copy ? copy->GetComponent<MapData>() : nullptr;
}

}  // namespace tapline
