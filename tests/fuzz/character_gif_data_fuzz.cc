#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/prefs/player_prefs.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/saved_gif_characters.h"
#include "tests/fuzz/character_builder_fixture.h"

namespace {

constexpr const char* kScene = "CharacterGifDataFuzz";

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

// GIF character descriptions come from downloaded lists and the builder's text box: any text is read or
// refused cleanly, and what is read writes back. Through the builder, an update and a save either refuse
// the text with nothing changed, or save a file that loads back as the description shown, under an id
// the saved list holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tapline;
  static engine::World* world = [] {
    auto* made = new engine::World();
    engine::SceneManager::Register(kScene, [] {});
    engine::PlayerPrefs::Use(nullptr);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "character_gif_data_fuzz";
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetRoot(folder);
    return made;
  }();
  (void)world;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = CharacterGifData::FromJson(text);
  if (parsed) (void)parsed.Value().ToJson();

  engine::LogCapture quiet;
  engine::SceneManager::LoadScene(kScene);
  engine::PlayerPrefs::DeleteAll();
  CharacterBuilderView* builder = fuzzing::MakeCharacterBuilder();
  const std::string before = builder->character->characterData.ToJson();
  builder->inputFieldData->SetText(std::string(text));
  const std::string boxed = builder->inputFieldData->Text();
  const bool reads = CharacterGifData::FromJson(boxed).Ok();
  builder->OnUpdateButtonClick();
  if (!reads) Check(builder->character->characterData.ToJson() == before);
  builder->inputFieldId->SetText("");
  builder->OnSaveButtonClick();
  const std::string id = builder->inputFieldId->Text();
  const std::string stored = engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, "");
  if (!reads || stored.empty()) {
    Check(stored.empty());
    return 0;
  }
  Check(stored == id);
  std::optional<CharacterGifData> saved = CharacterGifData::LoadById(id);
  Check(saved.has_value());
  Check(saved->ToJson() == builder->character->characterData.ToJson());
  return 0;
}
