/*
 * Edits a note theme's lane colours, held in PlayerDataStore under theme, lane and slot. Opening
 * the panel loads the theme's slot and icons, and choosing a lane or slot loads its colour into
 * three channels, each a slider, a text field and a whole number. An edit through either control
 * updates the other one, then ApplyEditedColor tints the lane's icon and stores the colour at
 * once, so closing has nothing to save. Controls are set without notify throughout, so that
 * loading or mirroring a value does not count as another edit.
 */
#include "game/menus/browse/notes/color_picker.h"

#include <array>
#include <optional>

#include "engine/core/log.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/storage/player_data_store.h"
#include "game/ui/controls/whole_number_field.h"

namespace tapline {
namespace {

constexpr int kMaxComponent = 255;

// Cuts off the fraction instead of rounding: 0.5 gives 127.5 and so 127, and 1 gives 255.
int ToComponent(float value) {
  return static_cast<int>(value * kMaxComponent);
}

}  // namespace

void ColorPicker::Describe(engine::TypeBuilder<ColorPicker>& type) {
  type.Field("rSlider", &ColorPicker::rSlider)
      .Field("gSlider", &ColorPicker::gSlider)
      .Field("bSlider", &ColorPicker::bSlider)
      .Field("rValueText", &ColorPicker::rValueText)
      .Field("gValueText", &ColorPicker::gValueText)
      .Field("bValueText", &ColorPicker::bValueText)
      .Field("container", &ColorPicker::container)
      .Field("listNotesIcon", &ColorPicker::listNotesIcon)
      .Field("listNotesSelected", &ColorPicker::listNotesSelected)
      .Field("imgSlot1", &ColorPicker::imgSlot1)
      .Field("imgSlot2", &ColorPicker::imgSlot2)
      .Field("imgSlot3", &ColorPicker::imgSlot3)
      .Field("imgSlot4", &ColorPicker::imgSlot4)
      .Field("selectedNote", &ColorPicker::selectedNote)
      .Field("selectedSlot", &ColorPicker::selectedSlot)
      .Field("themeId", &ColorPicker::themeId)
      .Field("redValue", &ColorPicker::redValue)
      .Field("greenValue", &ColorPicker::greenValue)
      .Field("blueValue", &ColorPicker::blueValue)
      .Operation("CloseCustomNoteColorDetail", &ColorPicker::CloseCustomNoteColorDetail)
      .Operation("OnSelectNote", &ColorPicker::OnSelectNote)
      .Operation("OnSelectSlot", &ColorPicker::OnSelectSlot)
      .Operation("OnColorRChangedSlider", &ColorPicker::OnColorRChangedSlider)
      .Operation("OnColorGChangedSlider", &ColorPicker::OnColorGChangedSlider)
      .Operation("OnColorBChangedSlider", &ColorPicker::OnColorBChangedSlider)
      .Operation("OnColorRChangedInputField", &ColorPicker::OnColorRChangedInputField)
      .Operation("OnColorGChangedInputField", &ColorPicker::OnColorGChangedInputField)
      .Operation("OnColorBChangedInputField", &ColorPicker::OnColorBChangedInputField);
}

void ColorPicker::OpenCustomNoteColorDetail(const NoteThemeData* theme, const std::string& id) {
  themeId = id;
  if (engine::GameObject* panel = container.Get()) panel->SetActive(true);
  // The slot is read and brought into range before the selections below, since OnSelectNote uses
  // it to look up the colour.
  selectedSlot = PlayerDataStore::GetNoteColorSlot(themeId);
  if (selectedSlot < 0 || selectedSlot >= kSlotCount) {
    engine::Log::Error("Note colour slot " + std::to_string(selectedSlot) + " of " + themeId +
                       " is out of range; slot 0 is shown");
    selectedSlot = 0;
  }
  // A missing theme, short note or BoxBase leaves note null, and then all icons are hidden.
  const engine::GameObject* shortNote = theme ? theme->shortNote.Get() : nullptr;
  const BoxBase* note = shortNote ? shortNote->GetComponent<BoxBase>() : nullptr;
  // A theme may carry fewer sprites than lanes: those lanes' icons are hidden rather than read past the end.
  for (size_t i = 0; i < listNotesIcon.size(); ++i) {
    engine::UiImage* icon = listNotesIcon[i].Get();
    if (!icon) continue;
    engine::Sprite* sprite =
        note && i < note->iconSpriteList.size() ? note->iconSpriteList[i].Get() : nullptr;
    icon->SetSprite(sprite);
    icon->GetGameObject()->SetActive(sprite != nullptr);
  }
  // The lane chosen last stays chosen across openings. OnSelectSlot then stores the slot, so a bad
  // stored slot is replaced by 0, and tints all the icons.
  OnSelectNote(selectedNote);
  OnSelectSlot(selectedSlot);
}

void ColorPicker::CloseCustomNoteColorDetail() {
  if (engine::GameObject* panel = container.Get()) panel->SetActive(false);
}

void ColorPicker::OnSelectNote(int lane) {
  selectedNote = lane;
  for (size_t i = 0; i < listNotesSelected.size(); ++i)
    if (engine::GameObject* marker = listNotesSelected[i].Get())
      marker->SetActive(static_cast<int>(i) == lane);
  // The colour depends on both lane and slot, so a change of either one loads it again.
  const engine::Color color = PlayerDataStore::GetNoteColor(LaneColorId(lane), selectedSlot);
  SetDefaultColor(color.r, color.g, color.b, color.a);
}

void ColorPicker::OnSelectSlot(int slot) {
  selectedSlot = slot;
  const std::array<engine::UiImage*, kSlotCount> slots = {imgSlot1.Get(), imgSlot2.Get(), imgSlot3.Get(),
                                                          imgSlot4.Get()};
  for (int i = 0; i < kSlotCount; ++i)
    if (engine::UiImage* image = slots[static_cast<size_t>(i)])
      image->SetColor(i == slot ? kSelectedSlotTint : engine::Color::White());
  // The slot is remembered per theme, and the next opening of that theme starts from it.
  PlayerDataStore::SetNoteColorSlot(themeId, slot);
  const engine::Color color = PlayerDataStore::GetNoteColor(LaneColorId(selectedNote), slot);
  SetDefaultColor(color.r, color.g, color.b, color.a);
  // Another slot can hold other colours for every lane, so all icons are tinted again, not just
  // the selected one.
  RefreshNoteIcons();
}

// Brings slider, number and field of each channel to the given colour without storing anything.
// Alpha is not editable here and is ignored.
void ColorPicker::SetDefaultColor(float r, float g, float b, float /*a*/) {
  const std::array<float, 3> components = {r, g, b};
  for (int i = 0; i < 3; ++i) {
    const Channel channel = ChannelAt(i);
    const float component = components[static_cast<size_t>(i)];
    if (channel.slider) channel.slider->SetValueWithoutNotify(component);
    channel.value = ToComponent(component);
    if (channel.field) channel.field->SetTextWithoutNotify(std::to_string(channel.value));
  }
}

std::optional<int> ColorPicker::ParseComponent(std::string_view text) {
  // A cleared field counts as 0 and is not reported as an error.
  if (text.empty()) return 0;
  return WholeNumberField::Parse(text, kMaxComponent);
}

// Bundles one channel's controls with a reference to its number, so writing channel.value changes
// redValue, greenValue or blueValue itself. Index 0 is red, 1 green, and anything else blue.
ColorPicker::Channel ColorPicker::ChannelAt(int index) {
  switch (index) {
    case 0:
      return {rSlider.Get(), rValueText.Get(), redValue};
    case 1:
      return {gSlider.Get(), gValueText.Get(), greenValue};
    default:
      return {bSlider.Get(), bValueText.Get(), blueValue};
  }
}

std::string ColorPicker::LaneColorId(int lane) const {
  return themeId + "_" + std::to_string(lane);
}

void ColorPicker::OnSliderChanged(int index) {
  const Channel channel = ChannelAt(index);
  if (!channel.slider) return;
  const int value = ToComponent(channel.slider->Value());
  // Movements within one whole step are dropped: 0.500 and 0.501 both give 127, so nothing is
  // stored between them.
  if (value == channel.value) return;
  channel.value = value;
  if (channel.field) channel.field->SetTextWithoutNotify(std::to_string(value));
  // The colour takes the sliders' own fractions, not the whole numbers, so it is not cut to steps
  // of 1/255. A missing slider counts as 1.
  const auto exact = [](const engine::Slider* slider) { return slider ? slider->Value() : 1.0f; };
  ApplyEditedColor(engine::Color(exact(rSlider.Get()), exact(gSlider.Get()), exact(bSlider.Get()), 1));
}

void ColorPicker::OnFieldChanged(int index) {
  const Channel channel = ChannelAt(index);
  if (!channel.field) return;
  const std::string& text = channel.field->Text();
  const std::optional<int> parsed = ParseComponent(text);
  if (!parsed)
    engine::Log::Error("Note colour field \"" + text + "\" is no whole number; it keeps " +
                       std::to_string(channel.value));
  // Text that does not parse falls back to the channel's last number, which is written back into
  // the field; the equality check then ends the call without storing.
  const int value = parsed.value_or(channel.value);
  channel.field->SetTextWithoutNotify(std::to_string(value));
  if (value == channel.value) return;
  channel.value = value;
  // The slider gets the matching fraction: 51 becomes 0.2.
  if (channel.slider) channel.slider->SetValueWithoutNotify(static_cast<float>(value) / kMaxComponent);
  ApplyEditedColor(engine::Color(static_cast<float>(redValue) / kMaxComponent,
                                 static_cast<float>(greenValue) / kMaxComponent,
                                 static_cast<float>(blueValue) / kMaxComponent, 1));
}

void ColorPicker::ApplyEditedColor(engine::Color color) {
  // The range check guards the icon list; the colour is stored below even when the lane has no
  // icon.
  if (selectedNote >= 0 && static_cast<size_t>(selectedNote) < listNotesIcon.size())
    if (engine::UiImage* icon = listNotesIcon[static_cast<size_t>(selectedNote)].Get()) icon->SetColor(color);
  PlayerDataStore::SetNoteColor(LaneColorId(selectedNote), color, selectedSlot);
}

// Reads each lane's stored colour for the selected slot, so selectedSlot must be set before the
// call.
void ColorPicker::RefreshNoteIcons() {
  for (size_t i = 0; i < listNotesIcon.size(); ++i)
    if (engine::UiImage* icon = listNotesIcon[i].Get())
      icon->SetColor(PlayerDataStore::GetNoteColor(LaneColorId(static_cast<int>(i)), selectedSlot));
}

}  // namespace tapline
