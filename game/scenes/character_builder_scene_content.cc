/*
 * Builds the character builder's scene in code: a camera, a preview figure copied from the GIF
 * template, the view component and a canvas of controls. The composer fills the view's fields as
 * it goes, which is how the view gets its widgets, row templates, icons and sample. Control comes
 * back through buttons bound to the view by operation name, except the back button, which goes to
 * the scene controller. Registration hands the composer to the scene manager under the scene's
 * name; the GIF template has to be registered before the composer runs.
 */
#include "game/scenes/character_builder_scene_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/mask.h"
#include "engine/ui/toggle.h"
#include "game/modes/maker/character_builder_view.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/maker_scene_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/stage/character_gif.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

// RegisterCharacterContent registers the template under the same text, written out separately
// there. The two must stay equal, or the preview has no template to copy.
constexpr const char* kGifTemplatePath = "Prefabs/dv-gif-prefab";
// The shipped GIF character's description stands as the sample while no character is in use.
constexpr const char* kSamplePath = "Characters/Vex/Vex";
// This order becomes the order of the view's spritesIcon, and the first entry is the one the slot
// button shows at the start.
constexpr const char* kSlotIcons[] = {"Sprites/Icons/default-dv", "Sprites/Icons/default-sk",
                                      "Sprites/Icons/default-op"};
constexpr int kBeat = 100;
// World units (camera height 10): the preview stands in the clear band under the header, left of the
// icon column.
constexpr engine::Vector3 kFloor{-1.0f, 1.35f, 0};
constexpr float kPreviewScale = 1.0f;
// Canvas units of the form's rows.
constexpr float kFormWidth = 660;
constexpr float kLabelRowHeight = 40;
constexpr float kFieldRowHeight = 52;
constexpr int kRowFont = 26;

// Gives a row its size twice: on the rect, and as the preferred size that a layout group reads, so
// the row measures the same either way. The size delta equals the full size because the callers
// anchor their rows at the single point {0, 1}; with stretched anchors it would be added to the
// parent's size.
void SetRowHeight(engine::RectTransform* row, float height) {
  row->SetSizeDelta({kFormWidth, height});
  auto* element = row->GetGameObject()->AddComponent<engine::LayoutElement>();
  element->SetPreferredHeight(height);
  element->SetPreferredWidth(kFormWidth);
}

// The four hidden row templates of the form.
void MakeRowTemplates(CharacterBuilderView& view, Transform* templates) {
  engine::RectTransform* label = MakeRect("LabelRow", templates, {0, 1}, {0, 1});
  SetRowHeight(label, kLabelRowHeight);
  engine::UiText* text = MakeLeftLabel(label, "", kRowFont + 2);
  text->SetBold(true);
  text->SetColor(kAccentColor);
  label->GetGameObject()->SetActive(false);
  view.textTemplate = text;

  engine::InputField* field = MakeTextField("FieldRow", templates, {0, 1}, {0, 1}, kFieldColor, "", kRowFont);
  // The field's own object is the row here, so the sizing goes straight onto it, with no wrapper
  // rect.
  SetRowHeight(engine::RectTransform::Of(*field->GetGameObject()), kFieldRowHeight);
  field->GetGameObject()->SetActive(false);
  view.inputFieldTemplate = field;

  engine::RectTransform* inline_ = MakeRect("InlineRow", templates, {0, 1}, {0, 1});
  SetRowHeight(inline_, kFieldRowHeight);
  // The name text sits on the row object itself and the field is its child, covering the right
  // half: 330 of the 660 units. The view is handed the text, so the input has to be reached from
  // it as a child.
  engine::UiText* name = inline_->GetGameObject()->AddComponent<engine::UiText>();
  name->SetFontSize(kRowFont);
  name->SetAlignment(engine::TextAnchor::MiddleLeft);
  name->SetRaycastTarget(false);
  MakeTextField("Field", inline_->GetTransform(), {0.5f, 0.05f}, {1, 0.95f}, kFieldColor, "", kRowFont);
  inline_->GetGameObject()->SetActive(false);
  view.inlineInputFieldTemplate = name;

  // At alpha 0.01 the panel is all but invisible, yet it gives the toggle a target graphic as wide
  // as the row, so that box and label belong to one control.
  engine::RectTransform* toggleRow =
      MakePanel("ToggleRow", templates, {0, 1}, {0, 1}, {0, 0, 0, 0.01f}, true);
  SetRowHeight(toggleRow, kFieldRowHeight);
  auto* toggle = toggleRow->GetGameObject()->AddComponent<engine::Toggle>();
  // The box takes 0.08 of 660, or 52.8 units, by 0.9 of 52, or 46.8 units, which is close to
  // square. Changing the form's width or the row height calls for new anchors.
  engine::UiImage* box = MakeSpriteImage(
      MakeRect("Box", toggleRow->GetTransform(), {0, 0.05f}, {0.08f, 0.95f}), "Sprites/Ui/tick box");
  engine::UiImage* tick =
      MakeSpriteImage(MakeRect("Tick", box->GetTransform(), {0, 0}, {1, 1}), "Sprites/Ui/tick box ticked 0");
  toggle->SetTargetGraphic(toggleRow->GetGameObject()->GetComponent<engine::UiImage>());
  // The toggle shows and hides the tick alone; the box under it stays drawn in both states.
  toggle->SetCheckGraphic(tick);
  toggle->SetToggleTransition(engine::ToggleTransition::None);
  MakeLeftLabel(MakeRect("Label", toggleRow->GetTransform(), {0.1f, 0}, {1, 1}), "", kRowFont);
  toggleRow->GetGameObject()->SetActive(false);
  view.toggleTemplate = toggle;
}

// Makes a button, fits its label to the box at size 30 and ties its click to the view by operation
// name. The name is plain text, so the compiler does not notice when a method is renamed in the
// view.
engine::Button* Action(const std::string& name, Transform* parent, engine::Vector2 min, engine::Vector2 max,
                       const std::string& label, CharacterBuilderView* view, const std::string& operation) {
  engine::Button* button = MakeButton(name, parent, min, max, label);
  FitToBox(LabelOf(button), 30);
  Bind(button, view, operation);
  return button;
}

// A picture of the preview with its caption under it.
engine::UiImage* IconBox(const std::string& name, Transform* parent, float bottom, float top,
                         const std::string& caption) {
  // The cell spans its parent's width between `bottom` and `top`, both fractions of the parent's
  // height. The picture takes the upper 0.7 of the cell and the caption the lower 0.28, with a
  // thin gap between them.
  engine::RectTransform* cell = MakeRect(name, parent, {0, bottom}, {1, top});
  auto* image = MakeRect("Image", cell->GetTransform(), {0.1f, 0.3f}, {0.9f, 1})
                    ->GetGameObject()
                    ->AddComponent<engine::UiImage>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  // No sprite is set yet, so the image is off and the cell shows just its caption. Code that later
  // gives it a sprite must also enable it.
  image->SetEnabled(false);
  FitToBox(MakeLabel(MakeRect("Caption", cell->GetTransform(), {0, 0}, {1, 0.28f}), caption, 20), 20);
  return image;
}

// The order of steps matters: the floor and the preview exist before the view that points at them,
// the view before the buttons bound to it, and its icon list is filled before the slot button
// reads the first entry.
void ComposeCharacterBuilder() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  // Ten units back on z, so that objects at z 0, such as the floor, lie in front of the camera and
  // not at its own depth.
  camera->GetTransform()->SetPosition({0, 0, -10});
  auto* scene = GameObject::Create("SceneController")->AddComponent<SceneController>();

  // A bare transform with nothing to draw. The preview is not positioned here; the view receives
  // this point through tFloor.
  GameObject* floor = GameObject::Create("Floor");
  floor->GetTransform()->SetPosition(kFloor);
  GameObject* preview = engine::Instantiate(engine::Templates::Load(kGifTemplatePath));
  preview->SetName("Preview");
  preview->GetTransform()->SetLocalScale({kPreviewScale, kPreviewScale, 1});

  auto* view = GameObject::Create("CharacterBuilder")->AddComponent<CharacterBuilderView>();
  view->bpm = kBeat;
  // Found on the root because ComposeGifCharacter adds CharacterGif there; a template that carried
  // it on a child would leave this null.
  view->character = preview->GetComponent<CharacterGif>();
  view->listTick.emplace_back(preview);
  view->tFloor = floor->GetTransform();
  view->sampleData = engine::Resources::Load<engine::TextAsset>(kSamplePath);
  for (const char* icon : kSlotIcons)
    view->spritesIcon.push_back(engine::Resources::Load<engine::Sprite>(icon));

  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  Transform* top = MakeScreenArea(canvas);
  // Header: back, title, the slot switch showing the slot's icon.
  engine::RectTransform* header = MakePanel("Header", top, {0, 0.93f}, {1, 1}, kScreenColor, true);
  engine::Button* back = MakeButton("BtnBack", header->GetTransform(), {0.02f, 0.1f}, {0.16f, 0.9f}, "");
  MakeMenuImage(MakeRect("Icon", back->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "back");
  // The builder is opened from the maker's main panel, so back returns there.
  Bind(back, scene, "LoadScene", engine::Argument(std::string(kCharacterMakerScene)));
  MarkBackButton(back);
  engine::UiText* title =
      MakeLabel(MakeRect("Title", header->GetTransform(), {0.18f, 0}, {0.8f, 1}), "Character Builder", 44);
  title->SetBold(true);
  FitToBox(title, 44);
  engine::Button* slot = Action("BtnSlot", header->GetTransform(), {0.82f, 0.1f}, {0.98f, 0.9f}, "", view,
                                "OnSwitchCharacterType");
  auto* slotIcon = MakeRect("Icon", slot->GetTransform(), {0.12f, 0.1f}, {0.88f, 0.9f})
                       ->GetGameObject()
                       ->AddComponent<engine::UiImage>();
  slotIcon->SetPreserveAspect(true);
  slotIcon->SetRaycastTarget(false);
  // front() needs a non-empty list, which the loop over kSlotIcons has ensured by now.
  slotIcon->SetSprite(view->spritesIcon.front().Get());
  view->imgIconType = slotIcon;

  // The icon column beside the preview: icon, defeated icon, full icon and the health-bar swatch.
  engine::RectTransform* icons = MakeMenuPanel("Icons", top, {0.74f, 0.62f}, {0.98f, 0.92f}, kCellColor);
  // The three cells are 0.26 high and start 0.25 apart, which leaves the lowest 0.22 of the panel
  // to the health-bar swatch.
  view->imgIcon = IconBox("Icon", icons->GetTransform(), 0.72f, 0.98f, "Icon");
  view->imgIconDie = IconBox("IconDie", icons->GetTransform(), 0.47f, 0.73f, "Defeated");
  view->imgIconFull = IconBox("IconFull", icons->GetTransform(), 0.22f, 0.48f, "Full");
  engine::RectTransform* swatch = MakeRect("HealthBar", icons->GetTransform(), {0, 0.02f}, {1, 0.22f});
  engine::RectTransform* bar =
      MakePanel("Swatch", swatch->GetTransform(), {0.12f, 0.45f}, {0.88f, 0.95f}, {1, 1, 1, 1}, false);
  view->imgHealthBarColor = bar->GetGameObject()->GetComponent<engine::UiImage>();
  FitToBox(MakeLabel(MakeRect("Caption", swatch->GetTransform(), {0, 0}, {1, 0.42f}), "Health bar", 20), 20);

  // The animation stepper under the preview.
  Action("BtnLeft", top, {0.02f, 0.565f}, {0.14f, 0.615f}, "<", view, "OnLeftButtonClick");
  view->statusText = MakeLabel(MakeRect("Status", top, {0.15f, 0.565f}, {0.59f, 0.615f}), "", 28);
  Action("BtnRight", top, {0.6f, 0.565f}, {0.72f, 0.615f}, ">", view, "OnRightButtonClick");
  Action("BtnRefresh", top, {0.74f, 0.565f}, {0.98f, 0.615f}, "Refresh", view, "RefreshCharacter");

  // The id box and the JSON box.
  view->inputFieldId =
      MakeTextField("InputId", top, {0.02f, 0.505f}, {0.98f, 0.555f}, kFieldColor, "Character id", 28);
  engine::InputField* json =
      MakeTextField("InputJson", top, {0.02f, 0.335f}, {0.98f, 0.495f}, kFieldColor, "Character JSON", 18);
  json->SetMultiLine(true);
  // Long JSON runs past the box, so the mask cuts it off at the edge and keeps it from covering
  // the form below.
  json->GetGameObject()->AddComponent<engine::RectMask2D>();
  for (const char* part : {"Text", "Placeholder"})
    if (Transform* label = json->GetTransform()->Find(part)) {
      // The typed text and the hint get the same wrapped, top-left layout, so typing starts where
      // the hint stood. A child that is not found is skipped.
      auto* text = label->GetGameObject()->GetComponent<engine::UiText>();
      text->SetAlignment(engine::TextAnchor::UpperLeft);
      text->SetWrap(true);
      engine::RectTransform::Of(*label->GetGameObject())->SetAnchorMin({0.02f, 0.02f});
    }
  view->inputFieldData = json;

  // The form, a scrolling column of rows.
  engine::RectTransform* form = MakePanel("Form", top, {0.02f, 0.135f}, {0.98f, 0.325f}, kCellColor, true);
  // The view gets the column inside the form, not the form itself, so that rows added to it land
  // in the scrolling content.
  view->transformInputFieldHolder = MakeScrollColumn(form, 0.5f, kFormWidth, 6)->GetTransform();
  // The templates hang beside the form and not in its column, where they would mix with the real
  // rows.
  Transform* templates = MakeRect(kTemplatesHolder, top, {0, 0}, {1, 1})->GetTransform();
  MakeRowTemplates(*view, templates);

  // The actions, two rows of four.
  struct Act {
    const char* name;
    const char* label;
    const char* operation;
  };
  const Act rows[2][4] = {{{"BtnUpdate", "Update", "OnUpdateButtonClick"},
                           {"BtnLoad", "Load", "OnLoadButtonClick"},
                           {"BtnSave", "Save", "OnSaveButtonClick"},
                           {"BtnRemove", "Remove", "OnRemoveButtonClick"}},
                          {{"BtnForm", "Form", "LoadListCharacterDataIntoTextField"},
                           {"BtnToJson", "To JSON", "CharacterDataToJson"},
                           {"BtnUse", "Use", "UseThisCharacter"},
                           {"BtnReset", "Reset", "ResetCharacter"}}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      // For r = 0 and c = 3, left is 0.02 + 0.72 = 0.74, so BtnRemove spans 0.74 to 0.97 across
      // and 0.07 to 0.125 up, just under the form's lower edge at 0.135. The second row ends at
      // 0.065, clear of the first.
      const float left = 0.02f + 0.24f * static_cast<float>(c);
      const float bottom = r == 0 ? 0.07f : 0.01f;
      Action(rows[r][c].name, top, {left, bottom}, {left + 0.23f, bottom + 0.055f}, rows[r][c].label, view,
             rows[r][c].operation);
    }
  PlaceBackKey(top, false);
}

}  // namespace

// Builds nothing itself: the composer is passed as a function for the scene manager to call.
void RegisterCharacterBuilderContent() {
  engine::ComponentType::Of<CharacterBuilderView>();
  engine::SceneManager::Register(kCharacterBuilderScene, ComposeCharacterBuilder);
}

}  // namespace tapline
