#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/menus/browse/custom/base_object_list_controller.h"
#include "game/menus/home/character_select.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/scenes/character_view_content.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/scene_widgets.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr const char* kKeys[] = {"NOTE-",        "healthbar-", "countdown-",
                                 "toucheffect-", "combotext-", "combotexteachturn-"};

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i)
    if (data[i] == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(static_cast<char>(data[i]));
  return lines;
}

bool Lists(const tapline::BaseObjectListController& list, const std::string& id) {
  if (!list.collection) return false;
  for (const auto& item : list.collection->collection)
    if (item && item->Id() == id) return true;
  return false;
}

}  // namespace

// The stored values the skin lists read are outside input (an edited or damaged preference file, a banner's
// screen name and item id): any of them opens the customisation view without a crash, with every list
// pointing inside its collection or at nothing, and an in-use id that names no item left as stored.
// Lines: the screen name, the screen id, the six kinds' in-use ids (an empty line for none), then unlock
// entries "<kind digit><id>=<number>".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::World* world = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    engine::Screen::SetResolution(360, 640);
    auto* made = new engine::World;
    tapline::RegisterGameContent();
    engine::GameObject::Create("LevelController")->AddComponent<tapline::LevelController>();
    return made;
  }();
  const std::vector<std::string> lines = Lines(data, size);
  engine::PlayerPrefs::DeleteAll();
  for (size_t kind = 0; kind < 6; ++kind)
    if (kind + 2 < lines.size() && !lines[kind + 2].empty())
      engine::PlayerPrefs::SetString(std::string(kKeys[kind]) + "InUseCharacter", lines[kind + 2]);
  for (size_t i = 8; i < lines.size(); ++i) {
    const std::string& entry = lines[i];
    const size_t equals = entry.find('=');
    if (entry.empty() || equals == std::string::npos) continue;
    const std::string key = kKeys[static_cast<unsigned char>(entry[0]) % 6];
    const long value = std::strtol(entry.c_str() + equals + 1, nullptr, 10);
    engine::PlayerPrefs::SetInt(key + "UnlockCharacter" + entry.substr(1, equals - 1),
                                static_cast<int>(value));
  }
  std::vector<std::string> stored;
  for (const char* key : kKeys)
    stored.push_back(engine::PlayerPrefs::GetString(std::string(key) + "InUseCharacter", ""));

  engine::GameObject* canvas = tapline::MakeScreenCanvas("Canvas", 0)->GetGameObject();
  engine::GameObject* root = tapline::ComposeCharacterView(canvas->GetTransform(), nullptr);
  tapline::LevelController* level = tapline::LevelController::ins.Get();
  Check(level != nullptr);
  level->screenName = lines.empty() ? "" : lines[0];
  level->screenId = lines.size() > 1 ? lines[1] : "";
  root->SetActive(true);
  auto* view = root->GetComponent<tapline::SelectCharacterViewUI>();
  view->Open();
  for (int frame = 0; frame < 6; ++frame) world->Step(1.0 / 60);
  Check(level->screenName.empty());

  for (auto* list : engine::FindObjectsOfType<tapline::BaseObjectListController>()) {
    const int count = list->GetNumberOfCells();
    const int index = list->SelectedIndex();
    Check(index >= -1 && index < count);
    for (engine::ListCell* cell : list->scroller->ActiveCells())
      Check(cell->DataIndex() >= 0 && cell->DataIndex() < count);
    for (size_t kind = 0; kind < 6; ++kind)
      if (list->selectId == kKeys[kind] && !stored[kind].empty() && !Lists(*list, stored[kind]))
        Check(engine::PlayerPrefs::GetString(list->selectId + "InUseCharacter", "") == stored[kind]);
  }
  // The world-space preview holders stand outside the canvas.
  for (auto* list : root->GetComponentsInChildren<tapline::CharacterSelect>(true))
    if (engine::Transform* holder = list->tCharacterShow.Get(); holder && !holder->Parent())
      engine::DestroyImmediate(holder->GetGameObject());
  engine::DestroyImmediate(canvas);
  return 0;
}
