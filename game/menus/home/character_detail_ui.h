#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_image.h"
#include "game/stage/character_data.h"

namespace tapline {

// The songs of one character of the character test: its icon over its song rows, numbered in the
// character's order. The rows of the character shown last stay until another character is shown.
class CharacterDetailUI : public engine::Component {
 public:
  // The panel of the open scene, from its start.
  inline static engine::Ref<CharacterDetailUI> ins;

  // Whose rows are built; none before the first.
  int charId = -1;
  engine::Ref<engine::UiImage> icon;
  // The panel's visible root; the object carrying the panel stays active.
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Transform> listSongContainer;
  // Must carry a CharacterTestSongUI.
  engine::Ref<engine::GameObject> songUIPrefab;

  static void Describe(engine::TypeBuilder<CharacterDetailUI>& type);

  void Start() override;
  void Show(int index, const CharacterData& character);
  void Hide();

 private:
  void BuildRows(const CharacterData& character);
};

}  // namespace tapline
