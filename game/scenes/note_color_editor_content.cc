#include "game/scenes/note_color_editor_content.h"

#include <array>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "game/menus/browse/notes/note_color_editor_opener.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::Color;
using engine::Transform;

const Color kPanelColor{0.1f, 0.11f, 0.18f, 1};

template <class Value>
void Listen(engine::EventList<Value>& event, ColorPicker* picker, const std::string& operation) {
  event.AddPersistentListener({engine::Ref<engine::Object>(picker), operation, engine::Argument()});
}

// One component's row: its letter, a slider 0 to 1 in the component's colour and a number field 0 to 255.
void MakeComponentRow(ColorPicker* picker, Transform* panel, int index, float top) {
  static constexpr std::array<const char*, 3> kNames = {"R", "G", "B"};
  static constexpr std::array<Color, 3> kFills = {Color{1, 0.3f, 0.3f, 1}, Color{0.3f, 1, 0.3f, 1},
                                                  Color{0.35f, 0.5f, 1, 1}};
  const std::string name = kNames[static_cast<size_t>(index)];
  MakeLabel(MakeRect("Label" + name, panel, {0.04f, top - 0.06f}, {0.12f, top}), name, 34)->SetBold(true);
  engine::RectTransform* track =
      MakePanel("Slider" + name, panel, {0.14f, top - 0.045f}, {0.72f, top - 0.015f}, {1, 1, 1, 0.3f}, true);
  auto* slider = track->GetGameObject()->AddComponent<engine::Slider>();
  slider->SetFillRect(
      MakePanel("Fill", track->GetTransform(), {0, 0}, {1, 1}, kFills[static_cast<size_t>(index)], false));
  Listen(slider->onValueChanged, picker, "OnColor" + name + "ChangedSlider");

  engine::RectTransform* box =
      MakePanel("Value" + name, panel, {0.76f, top - 0.06f}, {0.96f, top}, kFieldColor, true);
  auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(MakeLabel(MakeRect("Text", box->GetTransform(), {0, 0}, {1, 1}), "", 32));
  field->SetContentType(engine::ContentType::IntegerNumber);
  field->SetCharacterLimit(3);
  Listen(field->onValueChanged, picker, "OnColor" + name + "ChangedInputField");

  const std::array<engine::Ref<engine::Slider>*, 3> sliders = {&picker->rSlider, &picker->gSlider,
                                                               &picker->bSlider};
  const std::array<engine::Ref<engine::InputField>*, 3> fields = {&picker->rValueText, &picker->gValueText,
                                                                  &picker->bValueText};
  *sliders[static_cast<size_t>(index)] = slider;
  *fields[static_cast<size_t>(index)] = field;
}

}  // namespace

ColorPicker* ComposeNoteColorEditor(Transform* screen) {
  // Composed before the editor, which covers it while open.
  engine::Button* open = MakeButton("BtnNoteColors", screen, {0.84f, 0.93f}, {0.98f, 0.99f}, "Colours");
  open->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>()->SetFontSize(22);
  engine::RectTransform* root = MakeRect("NoteColorEditor", screen, {0, 0}, {1, 1});
  auto* picker = root->GetGameObject()->AddComponent<ColorPicker>();
  engine::RectTransform* panel =
      MakePanel("Container", root->GetTransform(), {0, 0}, {1, 1}, kPanelColor, true);
  picker->container = panel->GetGameObject();
  Transform* top = panel->GetTransform();
  MakeLabel(MakeRect("Title", top, {0.2f, 0.93f}, {0.8f, 0.99f}), "Note Colours", 44)->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", top, {0.84f, 0.93f}, {0.98f, 0.99f}, "x");
  Bind(close, picker, "CloseCustomNoteColorDetail");
  MarkBackButton(close);

  // The lanes side by side, each a button with the theme's note sprite and a marker under the edited one.
  for (int lane = 0; lane < 4; ++lane) {
    const float left = 0.06f + 0.225f * static_cast<float>(lane);
    const std::string name = std::to_string(lane);
    engine::Button* button = MakeButton("BtnNote" + name, top, {left, 0.7f}, {left + 0.2f, 0.82f}, "");
    Bind(button, picker, "OnSelectNote", lane);
    engine::RectTransform* icon = MakeRect("Icon", button->GetTransform(), {0.1f, 0.1f}, {0.9f, 0.9f});
    auto* image = icon->GetGameObject()->AddComponent<engine::UiImage>();
    image->SetPreserveAspect(true);
    picker->listNotesIcon.emplace_back(image);
    picker->listNotesSelected.emplace_back(
        MakePanel("Selected" + name, top, {left, 0.68f}, {left + 0.2f, 0.69f}, kAccentColor, false)
            ->GetGameObject());
  }

  // The four slots; the image over each button takes the selection tint.
  const std::array<engine::Ref<engine::UiImage>*, ColorPicker::kSlotCount> slots = {
      &picker->imgSlot1, &picker->imgSlot2, &picker->imgSlot3, &picker->imgSlot4};
  for (int slot = 0; slot < ColorPicker::kSlotCount; ++slot) {
    const float left = 0.06f + 0.225f * static_cast<float>(slot);
    const std::string name = std::to_string(slot + 1);
    engine::Button* button = MakeButton("BtnSlot" + name, top, {left, 0.56f}, {left + 0.2f, 0.63f}, "");
    Bind(button, picker, "OnSelectSlot", slot);
    engine::RectTransform* face =
        MakePanel("Slot", button->GetTransform(), {0.08f, 0.12f}, {0.92f, 0.88f}, Color::White(), false);
    *slots[static_cast<size_t>(slot)] = face->GetGameObject()->GetComponent<engine::UiImage>();
    MakeLabel(MakeRect("Text", face->GetTransform(), {0, 0}, {1, 1}), name, 36)->SetColor({0, 0, 0, 1});
  }

  for (int index = 0; index < 3; ++index)
    MakeComponentRow(picker, top, index, 0.48f - 0.09f * static_cast<float>(index));
  panel->GetGameObject()->SetActive(false);

  auto* opener = root->GetGameObject()->AddComponent<NoteColorEditorOpener>();
  opener->colorPicker = picker;
  opener->button = open->GetGameObject();
  Bind(open, opener, "OpenEditor");
  return picker;
}

void RegisterNoteColorEditorContent() {
  engine::ComponentType::Of<ColorPicker>();
  engine::ComponentType::Of<NoteColorEditorOpener>();
}

}  // namespace tapline
