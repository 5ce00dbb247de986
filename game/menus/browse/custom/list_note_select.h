#pragma once

#include <string_view>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/menus/browse/custom/base_object_list_controller.h"
#include "game/menus/browse/notes/color_picker.h"

namespace tapline {

// The note skin list ("NOTE-"). A skin other than the default opens the lane-colour picker in place of
// the preview, on the theme prepared last (a locked skin shown by its icon prepares none, so the picker
// keeps the theme shown before); the default skin, which play never tints, shows its preview instead.
class ListNoteSelect : public BaseObjectListController {
 public:
  static constexpr float kNoteCellSize = 270;
  static constexpr std::string_view kDefaultNote = "default-note";

  engine::Ref<ColorPicker> colorPicker;
  // The theme (of the template) of the preview prepared last; never cleared.
  engine::Ref<NoteThemeData> shownNoteTheme;

  static void Describe(engine::TypeBuilder<ListNoteSelect>& type);

  CustomObjectCollection* GetItemCollection() override;
  float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
  engine::Routine ShowCellDetail(engine::Ref<CharacterSelectCell> cell) override;
  void SetupPreviewObject(engine::GameObject* object, CharacterSelectCell* cell) override;

  // Only with a prepared theme: the picker on it, for the skin shown, in place of the preview.
  void OpenColorPicker();
  void CloseColorPicker();

 protected:
  const char* EventOnlyGuide() const override { return "This note theme is received from event only!"; }
};

}  // namespace tapline
