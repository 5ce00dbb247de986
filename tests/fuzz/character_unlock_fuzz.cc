#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/strings.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/menus/home/character_item_ui.h"
#include "game/menus/home/list_character_controller.h"
#include "game/stage/character_config.h"
#include "game/storage/player_data_store.h"
#include "tests/game/menus/home/character_list_harness.h"

namespace {

using namespace tapline;

const char* const kCharacters[] = {"hero", "rival", "partner", "vex"};
constexpr const char* kScene = "CharacterUnlockFuzz";

void Check(bool holds) {
  if (!holds) std::abort();
}

// The input, one text a line: the remote configuration's UNLOCK_CHARACTER_ID_DEFAULT, the stored player in
// use, then stored values "key=value" (an integer when the value reads as one, else a text), as a restored
// backup may bring any.
void Store(const std::vector<std::string>& lines) {
  GameConfig::UNLOCK_CHARACTER_ID_DEFAULT = lines.empty() ? "" : lines[0];
  if (lines.size() > 1) engine::PlayerPrefs::SetString("InUseCharacter", lines[1]);
  for (size_t i = 2; i < lines.size(); ++i) {
    const size_t equals = lines[i].find('=');
    if (equals == std::string::npos) continue;
    const std::string key = lines[i].substr(0, equals), value = lines[i].substr(equals + 1);
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (!value.empty() && end && *end == '\0')
      engine::PlayerPrefs::SetInt(key, static_cast<int>(number));
    else
      engine::PlayerPrefs::SetString(key, value);
  }
}

// The character test list: each item shows exactly one of its lock and its detail button, as stored, and
// every configured id that names a character exactly is open.
void CheckCharacterTestList(const std::vector<std::string>& lines) {
  CharacterConfig config;
  for (const char* id : kCharacters) config.characterData.push_back({.characterID = id, .songIds = {"song"}});
  engine::GameObject* templates = engine::GameObject::Create("Templates");
  templates->SetActive(false);
  engine::GameObject* itemObject = engine::GameObject::Create("Item");
  itemObject->GetTransform()->SetParent(templates->GetTransform(), false);
  auto* prototype = itemObject->AddComponent<CharacterItemUI>();
  prototype->iconLock = engine::GameObject::Create("Lock");
  prototype->iconLock->GetTransform()->SetParent(itemObject->GetTransform(), false);
  prototype->btnDetail = engine::GameObject::Create("Detail");
  prototype->btnDetail->GetTransform()->SetParent(itemObject->GetTransform(), false);
  auto* list = engine::GameObject::Create("List")->AddComponent<ListCharacterController>();
  list->characterConfig = engine::Ref<CharacterConfig>(&config);
  list->itemPrefab = prototype;
  list->container = engine::GameObject::Create("Container")->GetTransform();
  list->LoadListCharacter();
  list->LoadListCharacter();  // once per list

  Check(list->container->ChildCount() == static_cast<int>(std::size(kCharacters)));
  for (int i = 0; i < list->container->ChildCount(); ++i) {
    const auto* item = list->container->GetChild(i)->GetGameObject()->GetComponent<CharacterItemUI>();
    const bool open = PlayerDataStore::IsCharUnlocked(item->data.characterID);
    Check(item->btnDetail->ActiveSelf() == open && item->iconLock->ActiveSelf() == !open);
  }
  const std::string configured = lines.empty() ? "" : lines[0];
  for (const std::string& id : engine::Strings::Split(configured, ","))
    for (const char* character : kCharacters)
      if (id == character) Check(PlayerDataStore::IsCharUnlocked(id));
}

// The player's character list over seven characters: whatever is stored in use or owned, the rows shown
// are rows of the list.
void CheckPlayerList(engine::World& world) {
  CharacterResourceCollection collection;
  for (const char* id : {"default-dv", "mira", "lumi", "orin", "kesh", "vex", "nova"}) {
    auto record = std::make_shared<CharacterResource>();
    record->id = id;
    record->prefabFolder = "characters";
    record->canUnlockByAds = std::string_view(id) != "kesh";
    collection.characterResources.push_back(record);
  }
  testing::CharacterListHarness<> harness(collection, 3);
  for (int frame = 0; frame < 2; ++frame) world.Step(1.0 / 60.0);
  const int rows = harness.scroller->NumberOfCells();
  Check(rows == static_cast<int>(collection.characterResources.size()) / 3 + 1);
  for (const engine::ListCell* cell : harness.scroller->ActiveCells())
    Check(cell->DataIndex() >= 0 && cell->DataIndex() < rows);
}

}  // namespace

// The unlock list of the remote configuration and the stored values the character lists read: no crash,
// every item as stored, no row out of the list. One World serves every input (its font set-up is the
// costly part), each input on an empty scene of its own and a small screen, so drawing costs little.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string kSavedIds = GameConfig::UNLOCK_CHARACTER_ID_DEFAULT;
  static engine::World* world = [] {
    auto* made = new engine::World();
    engine::SceneManager::Register(kScene, [] {});
    engine::Screen::SetResolution(72, 128);
    engine::PlayerPrefs::Use(nullptr);
    return made;
  }();
  const std::vector<std::string> lines =
      engine::Strings::Split(std::string_view(reinterpret_cast<const char*>(data), size), "\n");
  engine::LogCapture quiet;
  engine::SceneManager::LoadScene(kScene);
  engine::PlayerPrefs::DeleteAll();
  Store(lines);
  CheckCharacterTestList(lines);
  CheckPlayerList(*world);
  GameConfig::UNLOCK_CHARACTER_ID_DEFAULT = kSavedIds;
  return 0;
}
