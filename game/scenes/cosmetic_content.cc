/*
 * Registers, without loading anything yet, what cosmetic items need: the JSON collections, the
 * item templates of the roster characters and the hooks that character records call. Each
 * collection is handed over as a loader that parses its file on first lookup, and each roster
 * template as a builder that cuts one character out of the stage file. The roster builders share
 * one cached read of that stage. GIF characters take another path: a hook makes or finds a
 * template per id and refills it with the record's data on each call.
 */
#include "game/scenes/cosmetic_content.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/data/data_assets.h"
#include "engine/data/data_document.h"
#include "engine/data/json_value.h"
#include "engine/io/files.h"
#include "engine/io/safe_names.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "game/catalogue/level_controller.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/resource_manager.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/cosmetics/skills/base_skill.h"
#include "game/scenes/skin_item_content.h"
#include "game/stage/character_gif.h"

namespace tapline {
namespace {

constexpr const char* kGifTemplatePath = "Prefabs/dv-gif-prefab";
constexpr const char* kGameOverFigures = "Sprites/GameOver/";

// The documents and the paths they are known by.
struct Document {
  // Relative to the resources root, while the path below is the key that lookups use; neither is
  // derived from the other.
  const char* file;
  const char* path;
};
// The paths come from the constants of the stores themselves, so registration and lookup cannot
// drift apart in spelling.
const Document kDocuments[] = {
    {"Cosmetics/characters/dorvins.json", SelectedCharacterResource::kDorvinsPath},
    {"Cosmetics/characters/selkas.json", SelectedCharacterResource::kSelkasPath},
    {"Cosmetics/characters/opponents.json", SelectedCharacterResource::kOpponentsPath},
    {"Cosmetics/characters/ResourceManager.json", SelectedCharacterResource::kResourceManagerPath},
    {"Cosmetics/notes.json", SelectedNoteResource::kKind.collectionPath},
    {"Cosmetics/healthbars.json", SelectedHealthBarResource::kKind.collectionPath},
    {"Cosmetics/combotexts.json", SelectedComboTextResource::kKind.collectionPath},
    {"Cosmetics/combotexts-each-turn.json", SelectedComboTextEachTurnResource::kKind.collectionPath},
    {"Cosmetics/toucheffects.json", SelectedTouchEffectResource::kKind.collectionPath},
    {"Cosmetics/countdowns.json", SelectedCountDownStartGameResource::kKind.collectionPath},
};

// Read on the first lookup of its path: Home's first frame needs none of them.
void RegisterDocument(const Document& document) {
  // The loader captures the entry by value, which copies just its two pointers.
  const engine::Status registered =
      engine::Resources::RegisterDeferred(document.path, [document]() -> std::unique_ptr<engine::Object> {
        auto text = engine::Files::ReadAllText(engine::Resources::Root() / document.file);
        // A failed read skips the parse and passes its message on, and a failed parse does the
        // same to the conversion below, so the one check on the asset reports whichever step
        // failed first.
        engine::Result<nlohmann::json> json =
            text ? engine::ParseJson(text.Value()) : engine::Error{text.ErrorMessage()};
        auto asset = json ? engine::DataAssets::FromJson(json.Value()) : engine::Error{json.ErrorMessage()};
        if (!asset) {
          engine::Log::Error(std::string(document.file) + ": " + asset.ErrorMessage());
          return nullptr;
        }
        std::unique_ptr<engine::DataAsset> owned = std::move(asset).Value();
        // The asset is named after the last segment of its path: "a/b/Notes" gives "Notes". With
        // no slash, rfind returns npos, and npos + 1 wraps to 0, so the whole path becomes the
        // name.
        const std::string path = document.path;
        owned->SetName(path.substr(path.rfind('/') + 1));
        return owned;
      });
  // A refused registration is logged and the loop in RegisterCosmeticContent goes on, so one bad
  // entry does not hold back the rest.
  if (!registered) engine::Log::Error(std::string(document.file) + ": " + registered.ErrorMessage());
}

// The roster's characters as they stand in the first week's stage; their item templates are copies of them
// at the origin, shown (the guest waits hidden on the stage for its cue). The default items of the three
// slots are the stage's own player, companion and opponent, so their previews are those characters too.
// The stage is read when the first of them is built, not at start-up.
constexpr const char* kRosterStageFile = "maps/week1.json";
struct RosterTemplate {
  const char* character;
  const char* id;
};
// Seven templates out of four characters: Mira, Lumi and Orin are each built twice, under their
// own id and under a default slot's id. A name here must match the "name" of a child in the stage
// file exactly.
constexpr RosterTemplate kRosterTemplates[] = {
    {"Mira", "mira"},       {"Lumi", "lumi"},       {"Orin", "orin"},       {"Kesh", "kesh"},
    {"Mira", "default-dv"}, {"Lumi", "default-sk"}, {"Orin", "default-op"},
};

// The stage's roster characters, read on the first call; none (logged once) when it cannot be read.
class RosterStage {
 public:
  const nlohmann::json& Characters() {
    if (read_) return characters_;
    // Set before the read, so a failed read is not tried again; later calls get the same empty
    // array.
    read_ = true;
    auto text = engine::Files::ReadAllText(engine::Resources::Root() / kRosterStageFile);
    engine::Result<nlohmann::json> stage =
        text ? engine::ParseJson(text.Value()) : engine::Error{text.ErrorMessage()};
    if (!stage) {
      engine::Log::Error(std::string("Roster characters: ") + stage.ErrorMessage());
      return characters_;
    }
    // Children are copied out because the parsed stage is a local that goes away on return; a
    // stage with no "children" key yields an empty list.
    for (const nlohmann::json& child : stage.Value().value("children", nlohmann::json::array()))
      if (std::any_of(
              std::begin(kRosterTemplates), std::end(kRosterTemplates),
              [&](const RosterTemplate& roster) { return child.value("name", "") == roster.character; }))
        characters_.push_back(child);
    return characters_;
  }

 private:
  bool read_ = false;
  nlohmann::json characters_ = nlohmann::json::array();
};

engine::GameObject* BuildRosterTemplate(RosterStage& stage, const RosterTemplate& roster) {
  const std::string name = roster.character;
  const nlohmann::json& children = stage.Characters();
  const auto found = std::find_if(children.begin(), children.end(), [&](const nlohmann::json& child) {
    return child.value("name", "") == name;
  });
  // Also reached when the stage could not be read: the list is then empty, and each template asked
  // for logs this line after the single read error.
  if (found == children.end()) {
    engine::Log::Error("Roster character " + name + " is not in " + kRosterStageFile);
    return nullptr;
  }
  // Works on a copy, since the cached entry may serve a second id. Erasing a key that is absent
  // does nothing, so neither field is required in the file.
  nlohmann::json character = *found;
  character.erase("position");
  character.erase("active");
  const std::string path = std::string("characters/") + roster.id;
  engine::Result<engine::GameObject*> built = engine::DataDocuments::BuildTemplate(path, character);
  if (!built) {
    engine::Log::Error("Roster character " + name + ": " + built.ErrorMessage());
    return nullptr;
  }
  return built.Value();
}

void RegisterRosterTemplates() {
  // Each builder holds a share of the one stage, which keeps it alive after this function returns.
  // The roster entry can be captured by reference because the table is static.
  auto stage = std::make_shared<RosterStage>();
  for (const RosterTemplate& roster : kRosterTemplates)
    engine::Templates::Register(std::string("characters/") + roster.id,
                                [stage, &roster] { return BuildRosterTemplate(*stage, roster); });
}

// One template per GIF id, so two GIF characters never share (and rewrite) one template's description.
engine::Object* GifTemplate(const std::shared_ptr<CharacterGifData>& data) {
  // Id "abc" gives "Prefabs/dv-gif-prefab/abc"; the template under it starts as an instance of the
  // shared model, made by the builder registered below.
  const std::string path = std::string(kGifTemplatePath) + "/" + data->id;
  if (!engine::Templates::Exists(path))
    engine::Templates::Register(path, [] {
      const engine::GameObject* model = engine::Templates::Load(kGifTemplatePath);
      return model ? engine::Instantiate(model) : nullptr;
    });
  // Loaded on each call, registered just now or earlier, so asking again for the same id returns
  // to the same path and refreshes what is there.
  engine::GameObject* root = engine::Templates::Load(path);
  CharacterGif* character = root ? root->GetComponent<CharacterGif>() : nullptr;
  if (!character) return nullptr;
  // Copies the record over the previous one, so the latest data for an id wins. The sprite below
  // is replaced only when the id passes the name check; otherwise the field keeps its value.
  character->characterData = *data;
  // A roster character's game-over figure ships with the build; others lose with their losing icon.
  if (engine::SafeNames::IsSafeName(data->id))
    character->gameOverSprite =
        engine::Resources::Load<engine::Sprite>(std::string(kGameOverFigures) + data->id);
  return character;
}

}  // namespace

void RegisterCosmeticContent() {
  // The types are registered ahead of the documents, whose loaders run on a later lookup and so
  // find them all in place.
  RegisterSkillTypes();
  engine::DataAssets::RegisterType<CharacterResourceCollection>();
  engine::DataAssets::RegisterType<ResourceManager>();
  engine::DataAssets::RegisterType<CustomObjectCollection>();
  engine::DataAssets::RegisterType<HealthBarCollection>();
  engine::DataAssets::RegisterType<ComboTextCollection>();
  engine::DataAssets::RegisterType<ComboTextEachTurnCollection>();
  engine::DataAssets::RegisterType<TouchEffectCollection>();
  engine::DataAssets::RegisterType<CountDownStartGameCollection>();
  engine::DataAssets::RegisterType<ListNoteResourceCollection>();
  engine::DataAssets::RegisterType<CustomObjectCollectionManager>();
  engine::ComponentType::Of<SelectedCharacterResource>();
  engine::ComponentType::Of<SelectedNoteResource>();
  engine::ComponentType::Of<SelectedComboTextResource>();
  engine::ComponentType::Of<SelectedComboTextEachTurnResource>();
  engine::ComponentType::Of<SelectedTouchEffectResource>();
  engine::ComponentType::Of<SelectedHealthBarResource>();
  engine::ComponentType::Of<SelectedCountDownStartGameResource>();
  for (const Document& document : kDocuments) RegisterDocument(document);
  RegisterRosterTemplates();
  RegisterSkinItemTemplates();
  // Both hooks are static members of CharacterResource, so a single assignment serves every
  // record.
  CharacterResource::gifTemplate = GifTemplate;
  // The level controller is looked up at each call rather than captured, so the answer follows
  // whichever one exists then; with none, no event counts as running.
  CharacterResource::isEventRunning = [](const std::string& eventId) {
    const LevelController* level = LevelController::ins.Get();
    return level && level->eventService.FindActiveEventById(eventId) != nullptr;
  };
}

}  // namespace tapline
