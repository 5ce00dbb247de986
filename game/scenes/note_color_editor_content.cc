/*
 * Builds a note colour editor inside a given area and wires its controls to one ColorPicker
 * component. The composer creates the picker first, since the widgets made after it either bind
 * their events to it or are stored in its fields. Lane and slot buttons fill the left part of the
 * panel, and one row per colour component fills the right. Events reach the picker as operation
 * names, some with a lane index, so those strings and the order of the picker's lists tie the
 * layout to its behaviour. The panel is left hidden for whoever opens it.
 */
#include "game/scenes/note_color_editor_content.h"

#include <array>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::Color;
using engine::Transform;

const Color kPanelColor{0.1f, 0.11f, 0.18f, 1};

// The template lets one helper serve both the slider's and the input field's change events,
// whatever value type each carries. The listener gets an empty argument, unlike the lane buttons,
// which pass their index.
template <class Value>
void Listen(engine::EventList<Value>& event, ColorPicker* picker, const std::string& operation) {
  event.AddPersistentListener({engine::Ref<engine::Object>(picker), operation, engine::Argument()});
}

// One component's row at the right, `top` down to a third below: its letter, a slider 0 to 1 in the
// component's colour and a number field 0 to 255.
void MakeComponentRow(ColorPicker* picker, Transform* panel, int index, float top) {
  static constexpr std::array<const char*, 3> kNames = {"R", "G", "B"};
  static constexpr std::array<Color, 3> kFills = {Color{1, 0.3f, 0.3f, 1}, Color{0.3f, 1, 0.3f, 1},
                                                  Color{0.35f, 0.5f, 1, 1}};
  constexpr float kHeight = 0.3f;
  const std::string name = kNames[static_cast<size_t>(index)];
  MakeLabel(MakeRect("Label" + name, panel, {0.52f, top - kHeight}, {0.58f, top}), name, 30)->SetBold(true);
  engine::RectTransform* track = MakePanel("Slider" + name, panel, {0.6f, top - kHeight * 0.7f},
                                           {0.8f, top - kHeight * 0.3f}, {1, 1, 1, 0.3f}, true);
  auto* slider = track->GetGameObject()->AddComponent<engine::Slider>();
  slider->SetFillRect(
      MakePanel("Fill", track->GetTransform(), {0, 0}, {1, 1}, kFills[static_cast<size_t>(index)], false));
  // The letter becomes part of the operation name, so index 0 asks for "OnColorRChangedSlider";
  // changing a letter in kNames changes which operation is called.
  Listen(slider->onValueChanged, picker, "OnColor" + name + "ChangedSlider");

  engine::RectTransform* box =
      MakePanel("Value" + name, panel, {0.82f, top - kHeight}, {0.98f, top - 0.02f}, kFieldColor, true);
  auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(MakeLabel(MakeRect("Text", box->GetTransform(), {0, 0}, {1, 1}), "", 28));
  field->SetContentType(engine::ContentType::IntegerNumber);
  // Three digits are enough for the largest component value, 255.
  field->SetCharacterLimit(3);
  Listen(field->onValueChanged, picker, "OnColor" + name + "ChangedInputField");

  // Pointers to the picker's members let the index choose which one to fill. Both arrays must keep
  // the red, green, blue order of kNames, or a row would be stored under another component.
  const std::array<engine::Ref<engine::Slider>*, 3> sliders = {&picker->rSlider, &picker->gSlider,
                                                               &picker->bSlider};
  const std::array<engine::Ref<engine::InputField>*, 3> fields = {&picker->rValueText, &picker->gValueText,
                                                                  &picker->bValueText};
  *sliders[static_cast<size_t>(index)] = slider;
  *fields[static_cast<size_t>(index)] = field;
}

}  // namespace

ColorPicker* ComposeNoteColorEditor(Transform* area, engine::Object* closeTarget,
                                    const std::string& closeOperation) {
  engine::RectTransform* root = MakeRect("NoteColorEditor", area, {0, 0}, {1, 1});
  auto* picker = root->GetGameObject()->AddComponent<ColorPicker>();
  engine::RectTransform* panel =
      MakePanel("Container", root->GetTransform(), {0, 0}, {1, 1}, kPanelColor, true);
  picker->container = panel->GetGameObject();
  Transform* top = panel->GetTransform();
  MakeLabel(MakeRect("Title", top, {0.02f, 0.78f}, {0.4f, 0.98f}), "Note Colours", 28)->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", top, {0.41f, 0.78f}, {0.48f, 0.98f}, "x");
  // With no close target the picker itself receives `closeOperation`, so the name must then be one
  // of its own operations.
  Bind(close, closeTarget ? closeTarget : picker, closeOperation);
  MarkBackButton(close);

  // The lanes side by side, each a button with the theme's note sprite and a marker under the edited one;
  // the four slots under them, the image over each slot's button taking the selection tint.
  constexpr float kStep = 0.118f;
  // Narrower than the step, which leaves a gap of 0.01 between columns. Lane 3 starts at 0.374 and
  // ends at 0.482, short of the component labels at 0.52.
  constexpr float kWidth = 0.108f;
  const std::array<engine::Ref<engine::UiImage>*, ColorPicker::kSlotCount> slots = {
      &picker->imgSlot1, &picker->imgSlot2, &picker->imgSlot3, &picker->imgSlot4};
  // The loop below counts to a literal 4 while `slots` is sized by kSlotCount, so a smaller count
  // would be indexed past its end.
  static_assert(ColorPicker::kSlotCount == 4, "a slot under each lane");
  for (int lane = 0; lane < 4; ++lane) {
    const float left = 0.02f + kStep * static_cast<float>(lane);
    const std::string name = std::to_string(lane);
    engine::Button* button = MakeButton("BtnNote" + name, top, {left, 0.4f}, {left + kWidth, 0.74f}, "");
    Bind(button, picker, "OnSelectNote", lane);
    engine::RectTransform* icon = MakeRect("Icon", button->GetTransform(), {0.1f, 0.1f}, {0.9f, 0.9f});
    auto* image = icon->GetGameObject()->AddComponent<engine::UiImage>();
    image->SetPreserveAspect(true);
    // Icons and markers are appended in lane order, so entry n of each list belongs to the button
    // that passes n to OnSelectNote.
    picker->listNotesIcon.emplace_back(image);
    picker->listNotesSelected.emplace_back(
        MakePanel("Selected" + name, top, {left, 0.355f}, {left + kWidth, 0.38f}, kAccentColor, false)
            ->GetGameObject());

    // Names and captions count from 1 but the bound argument counts from 0: the first slot reads
    // "1" and sends 0.
    const std::string slotName = std::to_string(lane + 1);
    engine::Button* slot = MakeButton("BtnSlot" + slotName, top, {left, 0.03f}, {left + kWidth, 0.32f}, "");
    Bind(slot, picker, "OnSelectSlot", lane);
    engine::RectTransform* face =
        MakePanel("Slot", slot->GetTransform(), {0.08f, 0.12f}, {0.92f, 0.88f}, Color::White(), false);
    *slots[static_cast<size_t>(lane)] = face->GetGameObject()->GetComponent<engine::UiImage>();
    MakeLabel(MakeRect("Text", face->GetTransform(), {0, 0}, {1, 1}), slotName, 30)->SetColor({0, 0, 0, 1});
  }

  // The rows start at 0.98, 0.65 and 0.32; each is 0.3 high, so the last ends at 0.02 with gaps of
  // 0.03 between them.
  for (int index = 0; index < 3; ++index)
    MakeComponentRow(picker, top, index, 0.98f - 0.33f * static_cast<float>(index));
  // Only the panel is switched off; the root that carries the picker stays active, and `container`
  // is the picker's handle for showing the panel again.
  panel->GetGameObject()->SetActive(false);
  return picker;
}

void RegisterNoteColorEditorContent() {
  engine::ComponentType::Of<ColorPicker>();
}

}  // namespace tapline
