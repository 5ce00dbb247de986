#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "game/modes/maker/character_part_data.h"

namespace tapline {

// One part cell: the part's icon and a selection mark that follows the maker's record.
class CharacterPartItemUI : public engine::Component {
 public:
  engine::Ref<engine::UiImage> icon;
  // A catalogue entry, owned by the maker screen's catalogue.
  const CharacterPartData* characterPartData = nullptr;
  engine::Ref<engine::GameObject> iconSelected;

  // Shows the part; marked exactly when the maker's record holds its id, and then the screen's marked cell.
  void SetData(const CharacterPartData* part);
  void SetSelectedState(bool shown);
  // Selects the part on the maker screen, then marks this cell.
  void OnClick();

  static void Describe(engine::TypeBuilder<CharacterPartItemUI>& type);
};

// One row of the part list: its cells in display order show the row's parts; the surplus cells hide.
class CharacterPartItemRowUI : public engine::ListCell {
 public:
  std::vector<engine::Ref<CharacterPartItemUI>> listCharacterPartItemUIs;
  std::vector<const CharacterPartData*> listCharacterPartData;

  void SetData(const std::vector<const CharacterPartData*>& parts);

  static void Describe(engine::TypeBuilder<CharacterPartItemRowUI>& type);
};

}  // namespace tapline
