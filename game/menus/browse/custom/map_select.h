#pragma once

#include <string_view>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/menus/browse/custom/song_slot_select.h"

namespace tapline {

// The stage list ("MAP-"): the default map, then every song that offers its stage. The chosen stage is
// made available before it is stored, and the next play whose stage allows it plays on it once. Beside
// the list an info panel (icon, label, preview button) and, on request, a preview of the stage itself.
class MapSelect : public SongSlotSelect {
 public:
  static constexpr float kDefaultPreviewDelay = 1.0f;
  static constexpr int kSortingRaise = 10;
  static constexpr int kRowsAboveSelected = 2;

  engine::Ref<engine::GameObject> previewContainer;
  engine::Ref<engine::UiImage> iconChar;
  engine::Ref<engine::UiText> textInfo;
  engine::Ref<engine::GameObject> buttonPreview;
  // The stage preview started since the last cell click; emptied by a click.
  engine::RoutineHandle previewRoutine;

  static void Describe(engine::TypeBuilder<MapSelect>& type);

  engine::Routine ShowCellDetail(engine::Ref<CharacterSelectCell> cell) override;
  // The first enable initialises; later ones jump to the selected entry.
  void OnEnable() override;
  void OnCellClick(CharacterSelectCell* cell) override;
  void Start() override;
  std::string_view DefaultId() const override;

  // One preview per cell selection: further calls do nothing until the next click.
  void PreviewMap(float delay);

 protected:
  void FillCell(CharacterSelectCell& cell, const Song& song) override;

 private:
  engine::Routine LoadMapPreview(engine::Ref<CharacterSelectCell> cell, float delay);
};

}  // namespace tapline
