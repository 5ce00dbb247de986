#include "game/menus/maker/custom_character_list_controller.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/recycling_list_view.h"
#include "game/core/debug_logger.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/selected_character_resource.h"

namespace tapline {

void CustomCharacterListController::Describe(engine::TypeBuilder<CustomCharacterListController>& type) {
  type.Inherit<CharacterResourceCollectionController>();
}

std::vector<std::shared_ptr<CharacterResource>> CustomCharacterListController::LoadCharacterList() {
  const std::string stored = engine::PlayerPrefs::GetString(kSavedKey, "");
  DebugLogger::Log("LoadCharacterList GifDorvins: " + stored);
  std::vector<std::shared_ptr<CharacterResource>> records;
  if (stored.empty()) return records;
  std::string_view rest = stored;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string_view id = rest.substr(0, comma);
    if (std::optional<CharacterGifData> data = CharacterGifData::LoadById(id))
      records.push_back(
          CharacterResource::FromGifData(std::make_shared<CharacterGifData>(std::move(*data)), false));
    else
      engine::Log::Error("Made characters: the saved character \"" + std::string(id) + "\" does not load");
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return records;
}

int CustomCharacterListController::CellsPerRow() const {
  return 1;
}

int CustomCharacterListController::GetNumberOfCells() {
  return listedCharacters ? static_cast<int>(listedCharacters->size()) : 0;
}

void CustomCharacterListController::OnEnable() {
  std::vector<std::shared_ptr<CharacterResource>> records = LoadCharacterList();
  for (const std::shared_ptr<CharacterResource>& downloaded :
       SelectedCharacterResource::Instance()->customCharacters)
    if (downloaded) records.push_back(downloaded);
  listedCharacters = std::move(records);
  if (engine::RecyclingListView* list = scroller.Get(); list && isInitialized) list->ReloadData();
  CharacterResourceCollectionController::OnEnable();
}

}  // namespace tapline
