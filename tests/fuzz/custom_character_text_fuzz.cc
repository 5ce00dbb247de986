#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/strings.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/saved_gif_characters.h"
#include "game/modes/maker/character_builder_view.h"
#include "tests/fuzz/character_builder_fixture.h"

namespace {

using namespace tapline;

constexpr const char* kScene = "CustomCharacterTextFuzz";

void Check(bool holds) {
  if (!holds) std::abort();
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "," : "") + parts[i];
  return text;
}

// The stored list as a restored backup or an older build may leave it, and an id typed into the builder:
// the list splits and joins back to the same text, lists only stored ids, and an id that was not stored
// comes off again after it was added.
void CheckSavedList(const std::string& stored, const std::string& id) {
  engine::PlayerPrefs::SetString(SavedGifCharacters::kKey, stored);
  const std::vector<std::string> parts = SavedGifCharacters::Split(stored);
  Check(Joined(parts) == stored);
  for (const auto& record : SavedGifCharacters::LoadCharacterList()) {
    bool listed = false;
    for (const std::string& part : parts) listed = listed || part == record->Id();
    Check(listed);
  }
  bool present = false;
  for (const std::string& part : parts) present = present || part == id;
  if (!SavedGifCharacters::AddNewCharacter(id)) {
    Check(engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, "") == stored);
    return;
  }
  const std::string added = engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, "");
  Check(present ? added == stored : SavedGifCharacters::Split(added).front() == id);
  if (present) return;
  SavedGifCharacters::RemoveCharacter(id);
  Check(engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, "") == stored);
}

// The builder's form with typed numbers ended in each of its fields in turn: whatever is typed, the
// description still writes as JSON that reads back.
void CheckForm(const std::vector<std::string>& typed) {
  CharacterBuilderView* view = fuzzing::MakeCharacterBuilder();
  CharacterGifData& data = view->character->characterData;
  data.id = "reed";
  data.footPosition = {1};
  data.healthbar_colors = {1, 2, 3, 4};
  data.miss_colors = {5};
  data.animations.resize(2);
  data.animations[0].name = "Idle";
  data.animations[1].name = "Sing0";
  view->LoadListCharacterDataIntoTextField();
  engine::Transform* rows = view->transformInputFieldHolder.Get();
  size_t next = 0;
  for (int i = 0; i < rows->ChildCount() && !typed.empty(); ++i) {
    auto* field = rows->GetChild(i)->GetGameObject()->GetComponentInChildren<engine::InputField>(true);
    if (!field) continue;
    field->ActivateInputField();
    field->SetText(typed[next++ % typed.size()]);
    field->DeactivateInputField();
  }
  view->CharacterDataToJson();
  Check(CharacterGifData::FromJson(view->inputFieldData->Text()).Ok());
  view->LoadListCharacterDataIntoTextField();
}

}  // namespace

// The first line is the stored "GifDorvins" text, the second an id typed into the builder, the rest the
// numbers typed into the builder's form. One World serves every input, each on an empty scene of its own.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::World* world = [] {
    auto* made = new engine::World();
    engine::SceneManager::Register(kScene, [] {});
    engine::PlayerPrefs::Use(nullptr);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "custom_character_text_fuzz";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetRoot(folder);
    CharacterGifData saved;
    saved.id = "reed";
    (void)saved.Save();
    return made;
  }();
  const std::vector<std::string> lines =
      engine::Strings::Split(std::string_view(reinterpret_cast<const char*>(data), size), "\n");
  engine::LogCapture quiet;
  engine::SceneManager::LoadScene(kScene);
  engine::PlayerPrefs::DeleteAll();
  CheckSavedList(lines.empty() ? "" : lines[0], lines.size() > 1 ? lines[1] : "");
  CheckForm(lines.size() > 2 ? std::vector<std::string>(lines.begin() + 2, lines.end())
                             : std::vector<std::string>{});
  world->Step(1.0 / 60.0);
  return 0;
}
