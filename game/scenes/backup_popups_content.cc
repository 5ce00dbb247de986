/*
 * Builds the backup and restore popups from the same three helpers: a hidden shade with a titled
 * box, an id line and captioned buttons. Each popup's component sits on the shade, the box's
 * parent, so hiding that one object hides the whole popup. The composers then fill the component's
 * fields and bind the buttons to its methods by name, so those strings have to match the popup
 * classes.
 */
#include "game/scenes/backup_popups_content.h"

#include <string>

#include "engine/core/argument.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/ui/input_field.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::RectTransform;
using engine::Transform;

constexpr int kTitleSize = 44;
constexpr int kTextSize = 28;
constexpr int kIdSize = 24;

// A shaded screen with a titled box; a close button and the back key hide it.
RectTransform* PopupBox(const std::string& name, Transform* parent, const std::string& title) {
  // Covers the parent and takes touches, so the screen behind cannot be pressed while the popup is
  // open.
  RectTransform* root = MakePanel(name, parent, {0, 0}, {1, 1}, kShadeColor, true);
  RectTransform* box =
      MakeMenuPanel("Box", root->GetTransform(), {0.06f, 0.34f}, {0.94f, 0.66f}, kPopupBoxColor);
  engine::UiText* heading =
      MakeLabel(MakeRect("Title", box->GetTransform(), {0.05f, 0.76f}, {0.85f, 0.94f}), title, kTitleSize);
  heading->SetColor(kAccentColor);
  heading->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", box->GetTransform(), {0.84f, 0.78f}, {0.96f, 0.94f}, "X");
  MarkBackButton(close);
  // Closing calls SetActive(false) on the shade directly and needs no popup component, which the
  // caller adds only after this helper returns.
  close->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(root->GetGameObject()), "SetActive", engine::Argument(false)});
  root->GetGameObject()->SetActive(false);
  // The box is returned because the content goes into it; callers reach the shade, where the
  // component belongs, through the box's parent.
  return box;
}

engine::Button* BoxButton(RectTransform* box, const std::string& name, const std::string& caption,
                          engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::Button* button = MakeButton(name, box->GetTransform(), anchorMin, anchorMax, caption);
  FitToBox(LabelOf(button), kTextSize);
  return button;
}

// A hint over the box's id line; the line's text, in a field that takes touches when the id is typed.
engine::UiText* IdLine(RectTransform* box, const std::string& hint, bool typed) {
  MakeLabel(MakeRect("Hint", box->GetTransform(), {0.05f, 0.6f}, {0.95f, 0.74f}), hint, kTextSize);
  RectTransform* field =
      MakePanel("IdField", box->GetTransform(), {0.05f, 0.38f}, {0.95f, 0.58f}, kFieldColor, typed);
  engine::UiText* text =
      MakeLabel(MakeRect("Text", field->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", kIdSize);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  // The caller gets the text and not the field; the field is the text's parent, which is how the
  // restore popup finds it.
  return text;
}

BackupGameDataPopup* ComposeBackupPopup(Transform* parent) {
  RectTransform* box = PopupBox("BackupGameDataPopup", parent, "Backup");
  auto* popup = box->GetTransform()->Parent()->GetGameObject()->AddComponent<BackupGameDataPopup>();
  engine::UiText* id = IdLine(box, "Your backup id", false);
  // Overrides the left alignment that IdLine sets: a shown id is centred, a typed one stays at the
  // left.
  id->SetAlignment(engine::TextAnchor::MiddleCenter);
  FitToBox(id, kIdSize);
  popup->backupDataId = id;
  Bind(BoxButton(box, "BtnCopyId", "Copy", {0.05f, 0.08f}, {0.45f, 0.3f}), popup, "OnCopyIdButtonClicked");
  engine::Button* upload = BoxButton(box, "BtnBackup", "Upload", {0.55f, 0.08f}, {0.95f, 0.3f});
  // The button is passed as the call's argument, so the handler receives the button that was
  // pressed.
  Bind(upload, popup, "OnBackupDataButtonClicked", engine::Argument(upload));
  return popup;
}

RestoreGameDataPopup* ComposeRestorePopup(Transform* parent) {
  RectTransform* box = PopupBox("RestoreGameDataPopup", parent, "Restore");
  auto* popup = box->GetTransform()->Parent()->GetGameObject()->AddComponent<RestoreGameDataPopup>();
  engine::UiText* text = IdLine(box, "Type a backup id", true);
  // The input goes on the field panel, which was made to take touches here, and writes into the
  // label inside it.
  auto* input = text->GetTransform()->Parent()->GetGameObject()->AddComponent<engine::InputField>();
  input->SetTextComponent(text);
  popup->backupDataId = input;
  engine::Button* restore = BoxButton(box, "BtnRestore", "Restore", {0.3f, 0.08f}, {0.7f, 0.3f});
  Bind(restore, popup, "OnRestoreDataButtonClicked");
  popup->restoreButton = restore;
  return popup;
}

}  // namespace

BackupPopups ComposeBackupPopups(Transform* parent) {
  // Braced initialisers run from left to right, so the backup popup is made first, and the order
  // must match the members of BackupPopups.
  return {ComposeBackupPopup(parent), ComposeRestorePopup(parent)};
}

void RegisterBackupPopupsContent() {
  engine::ComponentType::Of<BackupGameDataPopup>();
  engine::ComponentType::Of<RestoreGameDataPopup>();
}

}  // namespace tapline
