/*
 * Edits a GIF character through one shared description, the one the preview character holds. The
 * JSON box is parsed into it, the form's rows write single values into it, and CharacterDataToJson
 * copies it back to the box. Update, Save and Remove parse the box first, so form edits have to be
 * copied there beforehand or the parse replaces them. Preferences keep one character id in use per
 * slot, which Start and OnSwitchCharacterType read to load a saved description into the preview.
 * Missing widgets are mostly tolerated by skipping the step that needs them.
 */
#include "game/modes/maker/character_builder_view.h"

#include <optional>
#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "game/core/debug_logger.h"
#include "game/cosmetics/saved_gif_characters.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {
namespace {

// The value at `index` of a two-value list as the form shows it; 0 where the list is shorter.
float ValueAt(const std::vector<float>& values, size_t index) {
  return index < values.size() ? values[index] : 0;
}

// Sets one of the two values of a point list; a shorter list first takes the values the form showed.
void SetPointValue(std::vector<float>& values, size_t index, float value, engine::Vector3 shown) {
  // The index is 0 or 1. A one-value list {5} is shown as 5 and 0 in the camera rows; setting Y to
  // 2 first makes it {5, 0}, then {5, 2}, so the value that was not edited stays as the user saw
  // it.
  if (values.size() < 2) values = {shown.x, shown.y};
  values[index] = value;
}

// Positions past 1 all read "Blue", so the names fit lists of three values in red, green, blue
// order.
const char* ColorRowName(size_t index) {
  return index == 0 ? "Red" : index == 1 ? "Green" : "Blue";
}

}  // namespace

// The registered operations take no arguments. Helpers that need one stay out of the list and are
// reached through a wrapper, as StepAnimation is through the left and right button handlers.
void CharacterBuilderView::Describe(engine::TypeBuilder<CharacterBuilderView>& type) {
  type.Inherit<BPMTick>()
      .Field("inputFieldId", &CharacterBuilderView::inputFieldId)
      .Field("inputFieldData", &CharacterBuilderView::inputFieldData)
      .Field("statusText", &CharacterBuilderView::statusText)
      .Field("character", &CharacterBuilderView::character)
      .Field("sampleData", &CharacterBuilderView::sampleData)
      .Field("tFloor", &CharacterBuilderView::tFloor)
      .Field("spritesIcon", &CharacterBuilderView::spritesIcon)
      .Field("imgIconType", &CharacterBuilderView::imgIconType)
      .Field("imgIcon", &CharacterBuilderView::imgIcon)
      .Field("imgIconDie", &CharacterBuilderView::imgIconDie)
      .Field("imgIconFull", &CharacterBuilderView::imgIconFull)
      .Field("imgHealthBarColor", &CharacterBuilderView::imgHealthBarColor)
      .Field("textTemplate", &CharacterBuilderView::textTemplate)
      .Field("inputFieldTemplate", &CharacterBuilderView::inputFieldTemplate)
      .Field("inlineInputFieldTemplate", &CharacterBuilderView::inlineInputFieldTemplate)
      .Field("toggleTemplate", &CharacterBuilderView::toggleTemplate)
      .Field("transformInputFieldHolder", &CharacterBuilderView::transformInputFieldHolder)
      .Operation("OnUpdateButtonClick", &CharacterBuilderView::OnUpdateButtonClick)
      .Operation("OnLeftButtonClick", &CharacterBuilderView::OnLeftButtonClick)
      .Operation("OnRightButtonClick", &CharacterBuilderView::OnRightButtonClick)
      .Operation("OnSwitchCharacterType", &CharacterBuilderView::OnSwitchCharacterType)
      .Operation("UseThisCharacter", &CharacterBuilderView::UseThisCharacter)
      .Operation("OnLoadButtonClick", &CharacterBuilderView::OnLoadButtonClick)
      .Operation("OnSaveButtonClick", &CharacterBuilderView::OnSaveButtonClick)
      .Operation("OnRemoveButtonClick", &CharacterBuilderView::OnRemoveButtonClick)
      .Operation("CharacterDataToJson", &CharacterBuilderView::CharacterDataToJson)
      .Operation("ResetCharacter", &CharacterBuilderView::ResetCharacter)
      .Operation("RefreshCharacter", &CharacterBuilderView::RefreshCharacter)
      .Operation("LoadListCharacterDataIntoTextField",
                 &CharacterBuilderView::LoadListCharacterDataIntoTextField);
}

// Clamps instead of failing: -1 gives the first slot, 1 the second, and 2 or 7 the third. The type
// index is bounded by the number of icons, not by the slots, so with five icons the indexes 2, 3
// and 4 share the third slot.
const CharacterBuilderView::Slot& CharacterBuilderView::SlotOf(int slotIndex) {
  return kSlots[slotIndex <= 0 ? 0 : slotIndex == 1 ? 1 : 2];
}

// Readers and writers of the id in use all build the key here, which keeps them on the same
// preference.
std::string CharacterBuilderView::InUseKeyOf(int slotIndex) {
  return std::string(SlotOf(slotIndex).prefix) + kInUseSuffix;
}

// Points into the preview itself, not at a copy, so writing through it edits the character. It is
// null without a preview; a non-null result therefore also means that `character` can be
// dereferenced, which several callers rely on.
CharacterGifData* CharacterBuilderView::Description() const {
  CharacterGif* preview = character.Get();
  return preview ? &preview->characterData : nullptr;
}

void CharacterBuilderView::Toast(const std::string& text) const {
  (void)ToastManager::Instance()->showToast(text);
}

// Opens on the first slot's character. With an id saved, its description is loaded into the
// preview and the JSON box; with none, the box gets a starting text and takes the same path as the
// update button.
void CharacterBuilderView::Start() {
  BPMTick::Start();
  // Opened by a scene change: the arriving screen lowers the loading overlay.
  SceneLoading::EndIfShowing();
  const std::string id = engine::PlayerPrefs::GetString(InUseKeyOf(0), "");
  if (engine::InputField* box = inputFieldId.Get()) box->SetText(id);
  CharacterGifData* description = Description();
  // The starting text is the sample asset if there is one, else the preview's own description.
  // OnUpdateButtonClick then parses it and, as the id box is empty, fills that box with the
  // description's id.
  if (id.empty()) {
    if (engine::InputField* box = inputFieldData.Get())
      box->SetText(sampleData ? sampleData->Text() : description ? description->ToJson() : "");
    OnUpdateButtonClick();
    return;
  }
  if (!description) return;
  // An id whose description does not load leaves the preview's own description in place, and the
  // JSON box then shows that one.
  if (std::optional<CharacterGifData> loaded = CharacterGifData::LoadById(id))
    *description = std::move(*loaded);
  if (engine::InputField* box = inputFieldData.Get()) box->SetText(description->ToJson());
  RefreshCharacter();
}

// Replaces the whole description with the JSON box's content. The text is parsed into a separate
// result first, so text that does not read leaves the preview unchanged. True guarantees that the
// preview exists, so callers dereference Description() without a check.
bool CharacterBuilderView::ParseIntoPreview() {
  CharacterGifData* description = Description();
  engine::InputField* box = inputFieldData.Get();
  if (!description || !box) return false;
  engine::Result<CharacterGifData> parsed = CharacterGifData::FromJson(box->Text());
  if (!parsed) {
    engine::Log::Error("Character builder: " + parsed.ErrorMessage());
    Toast("The JSON does not read: " + parsed.ErrorMessage());
    return false;
  }
  *description = std::move(parsed).Value();
  return true;
}

void CharacterBuilderView::RefreshCharacter() {
  CharacterGif* preview = character.Get();
  if (!preview) return;
  preview->RefreshGif();
  // What the preview holds now: a new description's icons arrive with its load and show at the next refresh.
  const auto show = [](engine::UiImage* image, engine::Sprite* sprite) {
    // An image with no sprite to show is switched off, and comes back on at a later refresh that
    // finds one.
    if (!image) return;
    image->SetSprite(sprite);
    image->SetEnabled(sprite != nullptr);
  };
  show(imgIcon.Get(), preview->icon.Get());
  show(imgIconDie.Get(), preview->iconDie.Get());
  show(imgIconFull.Get(), preview->iconFull.Get());
  if (engine::UiImage* swatch = imgHealthBarColor.Get()) swatch->SetColor(preview->healthBarColor);
}

// Plays without moving `animationIndex`. With 3 animations, index 5 plays number 5 % 3 = 2. A
// negative index plays nothing; it must be turned away before the cast to an unsigned type.
void CharacterBuilderView::PlayAnimationAt(int index) {
  CharacterGifData* description = Description();
  if (!description || description->animations.empty() || index < 0) return;
  // An index past a shorter list asks for the one it reaches counting round.
  const size_t at = static_cast<size_t>(index) % description->animations.size();
  character->SetTrigger(description->animations[at].name);
}

// Applies the JSON box: parse, refresh, replay the current animation, then stand the character on
// the floor. Text that fails to parse stops it before anything changes.
void CharacterBuilderView::OnUpdateButtonClick() {
  if (!ParseIntoPreview()) return;
  RefreshCharacter();
  PlayAnimationAt(animationIndex);
  const CharacterGifData& description = *Description();
  // Subtracting the foot offset puts the feet, not the origin, at the floor: floor y -3 and foot y
  // 1 place the character at -4. Both positions are local, so this holds when floor and character
  // share a parent space.
  if (engine::Transform* floor = tFloor.Get())
    character->GetTransform()->SetLocalPosition(floor->LocalPosition() - description.FootPosition());
  // Filled just when empty, so an id the user typed is kept.
  if (engine::InputField* box = inputFieldId.Get(); box && box->Text().empty()) box->SetText(description.id);
}

// Steps with wrap-around and shows the result as "index.name". With 3 animations, left from 0
// gives -1 and then 2; right from 2 gives 3 and then 0. An index left over from a longer list is
// pulled back too: 5 stepped left is 4, which becomes 0.
void CharacterBuilderView::StepAnimation(int delta) {
  CharacterGifData* description = Description();
  if (!description || description->animations.empty()) return;
  const int count = static_cast<int>(description->animations.size());
  animationIndex += delta;
  if (animationIndex < 0) animationIndex = count - 1;
  if (animationIndex >= count) animationIndex = 0;
  const std::string& name = description->animations[static_cast<size_t>(animationIndex)].name;
  character->SetTrigger(name);
  if (engine::UiText* status = statusText.Get()) status->SetText(std::to_string(animationIndex) + "." + name);
}

void CharacterBuilderView::OnLeftButtonClick() {
  StepAnimation(-1);
}

void CharacterBuilderView::OnRightButtonClick() {
  StepAnimation(1);
}

// Moves to the next slot and shows the character in use there. A slot with no id, or with one that
// does not load, changes the icon and the id box but leaves the preview and the JSON box as they
// were.
void CharacterBuilderView::OnSwitchCharacterType() {
  ++characterTypeIndex;
  // With 3 icons, 2 steps to 3 and returns to 0. With no icons the index stays at 0, and the check
  // below avoids reading the empty list.
  if (characterTypeIndex >= static_cast<int>(spritesIcon.size())) characterTypeIndex = 0;
  if (engine::UiImage* icon = imgIconType.Get(); icon && !spritesIcon.empty())
    icon->SetSprite(spritesIcon[static_cast<size_t>(characterTypeIndex)].Get());
  const std::string id = engine::PlayerPrefs::GetString(InUseKeyOf(characterTypeIndex), "");
  if (engine::InputField* box = inputFieldId.Get()) box->SetText(id);
  CharacterGifData* description = Description();
  if (id.empty() || !description) return;
  std::optional<CharacterGifData> loaded = CharacterGifData::LoadById(id);
  if (!loaded) return;
  *description = std::move(*loaded);
  if (engine::InputField* box = inputFieldData.Get()) box->SetText(description->ToJson());
  RefreshCharacter();
}

// The id box is checked just for being filled; the id stored is that of the description in the
// preview. The preference is written before the selection is reset, so a later read of it finds
// the new id.
void CharacterBuilderView::UseThisCharacter() {
  engine::InputField* box = inputFieldId.Get();
  CharacterGifData* description = Description();
  if (!box || box->Text().empty() || !description) {
    Toast("Please input character id");
    return;
  }
  const std::string id = description->id;
  engine::PlayerPrefs::SetString(InUseKeyOf(characterTypeIndex), id);
  SelectedCharacterResource::Instance()->ResetSelectedCharacter();
  Toast("Character changed to " + id + " as " + SlotOf(characterTypeIndex).shortName);
}

// The loaded description goes through the JSON box and not straight into the preview, because
// OnUpdateButtonClick parses that box. Box and preview thus end up showing the same character.
void CharacterBuilderView::OnLoadButtonClick() {
  engine::InputField* box = inputFieldId.Get();
  if (!box) return;
  // Nothing to show for an id without a description: the boxes and the preview stay as they were.
  std::optional<CharacterGifData> loaded = CharacterGifData::LoadById(box->Text());
  if (!loaded) {
    Toast("No character saved as " + box->Text());
    return;
  }
  if (engine::InputField* data = inputFieldData.Get()) data->SetText(loaded->ToJson());
  OnUpdateButtonClick();
}

// Saves what the JSON box holds under the id in the id box. A filled id box wins over the JSON:
// with "a" in the JSON and "b" in the box, the character is saved as "b". An empty box first takes
// the JSON's id.
void CharacterBuilderView::OnSaveButtonClick() {
  engine::InputField* box = inputFieldId.Get();
  if (!box || !ParseIntoPreview()) return;
  CharacterGifData& description = *Description();
  if (box->Text().empty()) box->SetText(description.id);
  description.id = box->Text();
  // A refused id or a failed write is told, and the list does not take an id without its file.
  if (engine::Status saved = description.Save(); !saved) {
    engine::Log::Error("Character builder: " + description.id + " not saved: " + saved.ErrorMessage());
    Toast("Character not saved: " + saved.ErrorMessage());
    return;
  }
  // Reached after a successful save, so the preview is refreshed and the list extended for a
  // character whose file exists.
  RefreshCharacter();
  (void)SavedGifCharacters::AddNewCharacter(box->Text());
  Toast("Character saved: " + box->Text());
}

// The GIFs deleted are those of the description in the JSON box, while the list entry removed goes
// by the id box. JSON that does not parse stops both steps.
void CharacterBuilderView::OnRemoveButtonClick() {
  engine::InputField* box = inputFieldId.Get();
  if (!box || !ParseIntoPreview()) return;
  Description()->DeleteDownloadedGifs();
  SavedGifCharacters::RemoveCharacter(box->Text());
  Toast("Character removed: " + box->Text());
}

// The way back from form to text: the rows edit the description alone, so the JSON box shows their
// changes once this has run.
void CharacterBuilderView::CharacterDataToJson() {
  CharacterGifData* description = Description();
  if (engine::InputField* box = inputFieldData.Get(); box && description) box->SetText(description->ToJson());
}

// Covers the three indexes that SlotOf tells apart. The preview and the boxes are not touched.
void CharacterBuilderView::ResetCharacter() {
  for (int slot = 0; slot < 3; ++slot) engine::PlayerPrefs::SetString(InUseKeyOf(slot), "");
}

// --- The form -------------------------------------------------------------------------------------------

engine::Transform* CharacterBuilderView::NewRow(const engine::Object* prototype) {
  // The cast gives null for a missing template as well as for an object that is not a component,
  // so one test covers both. Callers treat a null row as "skip this one".
  const auto* component = dynamic_cast<const engine::Component*>(prototype);
  engine::Transform* holder = transformInputFieldHolder.Get();
  if (!component || !holder) return nullptr;
  engine::GameObject* row = engine::Instantiate(component->GetGameObject(), holder);
  // Switched on explicitly, so the template itself can stay inactive in the scene.
  row->SetActive(true);
  return row->GetTransform();
}

void CharacterBuilderView::AddLabelRow(const std::string& text) {
  if (engine::Transform* row = NewRow(textTemplate.Get()))
    row->GetGameObject()->GetComponent<engine::UiText>()->SetText(text);
}

// The value is filled in without notifying, so building the form does not count as an edit. The
// caller attaches its own listener to the returned field.
engine::InputField* CharacterBuilderView::AddFieldRow(const std::string& value) {
  engine::Transform* row = NewRow(inputFieldTemplate.Get());
  if (!row) return nullptr;
  auto* field = row->GetGameObject()->GetComponent<engine::InputField>();
  field->SetTextWithoutNotify(value);
  return field;
}

// The label is the text component on the row's root; the input field is looked for among the
// children, inactive ones included. If no field is found the labelled row remains and null is
// returned.
engine::InputField* CharacterBuilderView::AddInlineRow(const std::string& label, const std::string& value,
                                                       engine::ContentType type) {
  engine::Transform* row = NewRow(inlineInputFieldTemplate.Get());
  if (!row) return nullptr;
  row->GetGameObject()->GetComponent<engine::UiText>()->SetText(label);
  auto* field = row->GetGameObject()->GetComponentInChildren<engine::InputField>(true);
  if (!field) return nullptr;
  field->SetContentType(type);
  field->SetTextWithoutNotify(value);
  return field;
}

void CharacterBuilderView::AddDecimalRow(const std::string& label, float value,
                                         std::function<void(float)> set) {
  engine::InputField* field =
      AddInlineRow(label, engine::NumberFormat::ToString(value), engine::ContentType::DecimalNumber);
  if (!field) return;
  // Runs when editing ends, not on each keystroke. Text that is not a number is dropped and the
  // description keeps its last value. The setter is moved into the listener, which then owns it.
  field->onEndEdit.AddListener([set = std::move(set)](const std::string& text) {
    if (std::optional<float> parsed = engine::NumberParse::TryParseFloat(text)) set(*parsed);
  });
}

void CharacterBuilderView::AddIntegerRow(const std::string& label, int value, std::function<void(int)> set) {
  engine::InputField* field = AddInlineRow(label, std::to_string(value), engine::ContentType::IntegerNumber);
  if (!field) return;
  field->onEndEdit.AddListener([set = std::move(set)](const std::string& text) {
    if (std::optional<int32_t> parsed = engine::NumberParse::TryParseInt32(text)) set(*parsed);
  });
}

// The label is free, but the listener writes `is_dorvin` whatever the label says; a second toggle
// for another value needs its own setter.
void CharacterBuilderView::AddToggleRow(const std::string& label, bool value) {
  engine::Transform* row = NewRow(toggleTemplate.Get());
  if (!row) return;
  if (auto* text = row->GetGameObject()->GetComponentInChildren<engine::UiText>(true)) text->SetText(label);
  auto* box = row->GetGameObject()->GetComponent<engine::Toggle>();
  box->SetIsOnWithoutNotify(value);
  box->onValueChanged.AddListener([this](bool on) {
    if (CharacterGifData* description = Description()) description->is_dorvin = on;
  });
}

// Needs a preview, which its caller has checked. It makes one row per value already in the list:
// {255, 0, 0} gives Red, Green and Blue, and an empty list gives no rows.
void CharacterBuilderView::AddColorRows(bool healthBar) {
  const CharacterGifData& description = *Description();
  const std::vector<int>& values = healthBar ? description.healthbar_colors : description.miss_colors;
  for (size_t index = 0; index < values.size(); ++index) {
    engine::InputField* field =
        AddInlineRow(ColorRowName(index), std::to_string(values[index]), engine::ContentType::IntegerNumber);
    if (!field) continue;
    // Captures the position and which list it belongs to, not a reference to the list, because
    // parsing the JSON box replaces the whole description while the rows live on.
    field->onEndEdit.AddListener([this, healthBar, index](const std::string& text) {
      if (healthBar) DebugLogger::Log("color: " + text);
      const std::optional<int32_t> parsed = engine::NumberParse::TryParseInt32(text);
      CharacterGifData* edited = Description();
      if (!parsed || !edited) return;
      if (healthBar) DebugLogger::Log("color 2: " + text + " index: " + std::to_string(index));
      // A list replaced since the form was built may be shorter.
      std::vector<int>& list = healthBar ? edited->healthbar_colors : edited->miss_colors;
      if (index < list.size()) list[index] = *parsed;
    });
  }
}

// The index must be within the current list. The reference is used just while the rows are built;
// the listeners find their animation again by index.
void CharacterBuilderView::AddAnimationRows(size_t index) {
  const GifAnimation& animation = Description()->animations[index];
  AddLabelRow(animation.name);
  // Each row writes its own animation, while the list still holds it.
  const auto edit = [this, index](auto apply) {
    // Takes its value as `auto`, so one wrapper serves both the text listener of the URL and the
    // float setters.
    return [this, index, apply](auto value) {
      CharacterGifData* edited = Description();
      if (edited && index < edited->animations.size()) apply(edited->animations[index], value);
    };
  };
  if (engine::InputField* url = AddFieldRow(animation.url))
    url->onEndEdit.AddListener(edit([](GifAnimation& a, const std::string& text) { a.url = text; }));
  AddDecimalRow("Speed", animation.speed, edit([](GifAnimation& a, float v) { a.speed = v; }));
  AddDecimalRow("Scale", animation.scale, edit([](GifAnimation& a, float v) { a.scale = v; }));
  AddDecimalRow("X Offset", animation.xOffset, edit([](GifAnimation& a, float v) { a.xOffset = v; }));
  AddDecimalRow("Y Offset", animation.yOffset, edit([](GifAnimation& a, float v) { a.yOffset = v; }));
}

// Rebuilds the form from the preview's description. The rows show the values of this moment: a
// later parse of the JSON box does not update them, so this has to run again to show the new data.
void CharacterBuilderView::LoadListCharacterDataIntoTextField() {
  CharacterGifData* description = Description();
  engine::Transform* holder = transformInputFieldHolder.Get();
  if (!description || !holder) return;
  // The old rows leave the holder at once, so the new set is the only one there.
  while (holder->ChildCount() > 0) {
    engine::GameObject* old = holder->GetChild(0)->GetGameObject();
    old->SetActive(false);
    // Detaching lowers the child count, which is what lets the loop end; Destroy comes after it.
    old->GetTransform()->SetParent(nullptr);
    engine::Destroy(old);
  }
  // Makes a listener for one text member, chosen by a member pointer. The description is looked up
  // at each edit, so the edit lands in whatever the preview holds then.
  const auto text = [this](std::string CharacterGifData::*key) {
    return [this, key](const std::string& value) {
      if (CharacterGifData* edited = Description()) edited->*key = value;
    };
  };
  // The same for the other values: `apply` receives the current description and the parsed value,
  // and an edit made without a preview is ignored.
  const auto set = [this](auto apply) {
    return [this, apply](auto value) {
      if (CharacterGifData* edited = Description()) apply(*edited, value);
    };
  };
  // This row edits the id inside the description; `inputFieldId` is a separate box, and that one
  // decides the id on saving.
  AddLabelRow("Id");
  if (engine::InputField* field = AddFieldRow(description->id))
    field->onEndEdit.AddListener(text(&CharacterGifData::id));
  AddLabelRow("Health Icon");
  if (engine::InputField* field = AddFieldRow(description->health_icon_url))
    field->onEndEdit.AddListener(text(&CharacterGifData::health_icon_url));
  AddLabelRow("Health Die Icon");
  if (engine::InputField* field = AddFieldRow(description->health_icon_die_url))
    field->onEndEdit.AddListener(text(&CharacterGifData::health_icon_die_url));

  AddLabelRow("Foot Position");
  // Captured by value in both setters as the fill for a short list. If the form shows 1 and 2 for
  // an empty list, changing X to 5 stores {5, 2}.
  const engine::Vector3 foot = description->FootPosition();
  AddDecimalRow("X", foot.x,
                set([foot](CharacterGifData& d, float v) { SetPointValue(d.footPosition, 0, v, foot); }));
  AddDecimalRow("Y", foot.y,
                set([foot](CharacterGifData& d, float v) { SetPointValue(d.footPosition, 1, v, foot); }));
  AddToggleRow("Is Dorvin", description->is_dorvin);
  AddLabelRow("Health Bar Colors");
  AddColorRows(true);
  AddLabelRow("Miss Colors");
  AddColorRows(false);
  AddLabelRow("Camera Position");
  // A missing value is shown as 0. The third component is a filler, since SetPointValue reads x
  // and y alone.
  const engine::Vector3 camera{ValueAt(description->camera_position, 0),
                               ValueAt(description->camera_position, 1), 0};
  AddDecimalRow("X", camera.x, set([camera](CharacterGifData& d, float v) {
                  SetPointValue(d.camera_position, 0, v, camera);
                }));
  AddDecimalRow("Y", camera.y, set([camera](CharacterGifData& d, float v) {
                  SetPointValue(d.camera_position, 1, v, camera);
                }));
  AddDecimalRow("Sing Duration", description->sing_duration,
                set([](CharacterGifData& d, float v) { d.sing_duration = v; }));
  AddDecimalRow("Scale", description->scale, set([](CharacterGifData& d, float v) { d.scale = v; }));
  AddDecimalRow("Speed", description->speed, set([](CharacterGifData& d, float v) { d.speed = v; }));
  AddIntegerRow("Dance Every Num Beats", description->danceEveryNumBeats,
                set([](CharacterGifData& d, int v) { d.danceEveryNumBeats = v; }));
  // Five edit rows under a name label for each animation. The name itself has no edit row here; it
  // changes through the JSON box.
  for (size_t index = 0; index < description->animations.size(); ++index) AddAnimationRows(index);
}

}  // namespace tapline
