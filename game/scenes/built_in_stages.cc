#include "game/scenes/built_in_stages.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/data/record_json.h"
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

std::string StagePath(std::string_view songId) {
  return "maps/" + std::string(songId);
}

// What registration needs of a built-in song, read without the rest of its record (icons would load
// their pictures).
struct StageEntry {
  std::string id;
  std::string weekId;
  bool isIncludeInBuild = true;
  static void Describe(engine::RecordBuilder<StageEntry>& r) {
    r.Field("id", &StageEntry::id)
        .Field("weekId", &StageEntry::weekId)
        .Field("isIncludeInBuild", &StageEntry::isIncludeInBuild);
  }
};

// The built-in catalogue's songs that have a stage to register; empty, logged, when it does not load.
std::vector<StageEntry> ReadStageEntries(const std::filesystem::path& root) {
  auto text = engine::Files::ReadAllText(root / kCatalogueFile);
  if (!text) return {};
  auto json = engine::ParseJson(text.Value());
  if (!json) {
    engine::Log::Error("Built-in stages: the catalogue does not parse: " + json.ErrorMessage());
    return {};
  }
  const nlohmann::json* songs =
      json->is_object() && json->contains("listSong") ? &(*json)["listSong"] : nullptr;
  if (!songs || !songs->is_array()) return {};
  std::vector<StageEntry> entries;
  for (const nlohmann::json& song : *songs) {
    auto entry = engine::FromJson<StageEntry>(song);
    if (!entry || !entry->isIncludeInBuild) continue;
    // The ids name the stage's file and template: one that could leave the stages' folder names none.
    if (!engine::SafeNames::IsSafeName(entry->id) || !engine::SafeNames::IsSafeName(entry->weekId)) {
      engine::Log::Error("Built-in stage of song " + entry->id + " (week " + entry->weekId +
                         ") refused: an id that is no plain name");
      continue;
    }
    entries.push_back(std::move(entry).Value());
  }
  return entries;
}

// A week's stage document, read and parsed when the first of its songs' templates is built, then shared
// by the others; so start-up reads no stage and holds none in memory.
class WeekStage {
 public:
  WeekStage(std::string weekId, std::filesystem::path file)
      : weekId_(std::move(weekId)), file_(std::move(file)) {}

  engine::GameObject* Build(const std::string& path) {
    const nlohmann::json* document = Document();
    if (!document) return nullptr;
    engine::Result<engine::GameObject*> built = engine::DataDocuments::BuildTemplate(path, *document);
    if (!built) {
      engine::Log::Error("Built-in stage of " + weekId_ + " (" + path + "): " + built.ErrorMessage());
      return nullptr;
    }
    return built.Value();
  }

 private:
  const nlohmann::json* Document() {
    if (!read_) {
      read_ = true;
      auto text = engine::Files::ReadAllText(file_);
      auto json = text ? engine::ParseJson(text.Value())
                       : engine::Result<nlohmann::json>(engine::Error{text.ErrorMessage()});
      if (json && json->is_object())
        document_ = std::move(json).Value();
      else
        engine::Log::Error("Built-in stage of " + weekId_ + ": " +
                           (json ? std::string("expected a JSON object") : json.ErrorMessage()));
    }
    return document_ ? &*document_ : nullptr;
  }

  std::string weekId_;
  std::filesystem::path file_;
  bool read_ = false;
  std::optional<nlohmann::json> document_;
};

void RegisterStage(const std::string& path, std::shared_ptr<WeekStage> week) {
  engine::Templates::Register(path, [path, week = std::move(week)] { return week->Build(path); });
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
  const std::filesystem::path root = engine::Resources::Root();
  std::unordered_map<std::string, std::shared_ptr<WeekStage>> weeks;  // null: a week without a stage
  bool hasDefaultMap = false;
  for (const StageEntry& song : ReadStageEntries(root)) {
    auto [found, added] = weeks.try_emplace(song.weekId);
    if (added) {
      std::filesystem::path file = root / "maps" / (song.weekId + ".json");
      if (!engine::Files::Exists(file)) continue;  // a week without a stage of its own
      found->second = std::make_shared<WeekStage>(song.weekId, std::move(file));
      // The stage list's default entry shows the first week's stage as its preview.
      if (!hasDefaultMap) RegisterStage(kDefaultMapPath, found->second);
      hasDefaultMap = true;
    }
    if (found->second) RegisterStage(StagePath(song.id), found->second);
  }
}

MapData* PlaceBuiltInStage(const Song& song, engine::Transform* parent) {
  const engine::GameObject* stage = engine::Templates::Load(StagePath(song.id));
  engine::GameObject* copy = stage ? engine::Instantiate(stage, parent) : nullptr;
  return copy ? copy->GetComponent<MapData>() : nullptr;
}

}  // namespace tapline
