#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"

namespace tapline {

class NoteThemeData;

// The note colour editor: the player tints one note theme lane by lane, in one of four colour slots.
// Every change is stored at once (no confirm); the last slot picked becomes the theme's active slot, whose
// colours play reads for the theme.
class ColorPicker : public engine::Component {
 public:
  static constexpr int kSlotCount = 4;
  static constexpr engine::Color kSelectedSlotTint{0, 1, 0, 1};

  engine::Ref<engine::Slider> rSlider;
  engine::Ref<engine::Slider> gSlider;
  engine::Ref<engine::Slider> bSlider;
  engine::Ref<engine::InputField> rValueText;
  engine::Ref<engine::InputField> gValueText;
  engine::Ref<engine::InputField> bValueText;
  engine::Ref<engine::GameObject> container;
  std::vector<engine::Ref<engine::UiImage>> listNotesIcon;
  std::vector<engine::Ref<engine::GameObject>> listNotesSelected;
  engine::Ref<engine::UiImage> imgSlot1;
  engine::Ref<engine::UiImage> imgSlot2;
  engine::Ref<engine::UiImage> imgSlot3;
  engine::Ref<engine::UiImage> imgSlot4;
  int selectedNote = 0;
  int selectedSlot = -1;
  std::string themeId;
  int redValue = 0;
  int greenValue = 0;
  int blueValue = 0;

  static void Describe(engine::TypeBuilder<ColorPicker>& type);

  // `theme` gives the lane icons their note sprites; without one (or without a sprite for a lane) the
  // lane's icon is hidden.
  void OpenCustomNoteColorDetail(const NoteThemeData* theme, const std::string& id);
  void CloseCustomNoteColorDetail();
  void OnSelectNote(int lane);
  void OnSelectSlot(int slot);
  void OnColorRChangedSlider() { OnSliderChanged(0); }
  void OnColorGChangedSlider() { OnSliderChanged(1); }
  void OnColorBChangedSlider() { OnSliderChanged(2); }
  void OnColorRChangedInputField() { OnFieldChanged(0); }
  void OnColorGChangedInputField() { OnFieldChanged(1); }
  void OnColorBChangedInputField() { OnFieldChanged(2); }
  // Shows the colour in the sliders and fields without storing it; alpha is never used.
  void SetDefaultColor(float r, float g, float b, float a);

  // A field's text as a component 0 to 255: empty is 0 and a whole number is clamped; nothing for other
  // text (letters, a point), which the field replaces by the value it had.
  static std::optional<int> ParseComponent(std::string_view text);

 private:
  struct Channel {
    engine::Slider* slider;
    engine::InputField* field;
    int& value;
  };
  Channel ChannelAt(int index);
  // The stored key of a lane's colour, without the slot suffix.
  std::string LaneColorId(int lane) const;
  void OnSliderChanged(int index);
  void OnFieldChanged(int index);
  // Tints the edited lane's icon and stores the colour under its lane and the selected slot.
  void ApplyEditedColor(engine::Color color);
  void RefreshNoteIcons();
};

}  // namespace tapline
