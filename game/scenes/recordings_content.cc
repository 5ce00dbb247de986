/*
 * Builds the recordings list of a song, the popup that plays a recording pasted as text, and the
 * button on a song row that leads to the list. ComposeRecordingsPanel sets up one
 * ListRecordedController with the panel it shows and hides, the list view, and an inactive row
 * template. Rows and popups carry their own components, and their buttons call methods on them by
 * name.
 */
#include "game/scenes/recordings_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "game/menus/browse/freeplay/list_recorded_controller.h"
#include "game/menus/browse/freeplay/recorded_item_ui.h"
#include "game/menus/browse/freeplay/recorded_preview_popup.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

// Makes the row the controller's list is filled from. Both anchors are the parent's top left
// corner, so the size comes from the size delta alone and does not stretch with the parent.
RecordedItemUI* MakeRecordedItemTemplate(engine::Transform* parent) {
  engine::RectTransform* root = MakePanel("RecordedItem", parent, {0, 1}, {0, 1}, kCellColor, false);
  // The row is 10 shorter than kRowHeight and the list's spacing is 10, so a row and its gap
  // together come to kRowHeight. Change the two numbers together.
  root->SetSizeDelta({600, ListRecordedController::kRowHeight - 10});
  // The template itself stays hidden, so a row made from it has to be activated to be seen.
  root->GetGameObject()->SetActive(false);
  auto* row = root->GetGameObject()->AddComponent<RecordedItemUI>();
  engine::UiText* title = MakeLabel(MakeRect("Title", root->GetTransform(), {0.03f, 0}, {0.5f, 1}), "", 30);
  title->SetAlignment(engine::TextAnchor::MiddleLeft);
  row->titleTxt = title;
  // The title ends at 0.5 and the three buttons fill the rest: share to 0.68, delete from 0.7 to
  // 0.84, play from 0.86. The narrow boxes are why the two worded labels are fitted.
  engine::Button* share = MakeButton("BtnShare", root->GetTransform(), {0.52f, 0.2f}, {0.68f, 0.8f}, "SHARE");
  FitToBox(LabelOf(share), 22);
  Bind(share, row, "OnClickShare");
  engine::Button* remove =
      MakeButton("BtnDelete", root->GetTransform(), {0.7f, 0.2f}, {0.84f, 0.8f}, "DELETE");
  FitToBox(LabelOf(remove), 22);
  Bind(remove, row, "OnClickDelete");
  engine::Button* play = MakeButton("BtnPlay", root->GetTransform(), {0.86f, 0.2f}, {0.98f, 0.8f}, "");
  MakeMenuImage(MakeRect("Icon", play->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "play");
  Bind(play, row, "OnClickPlay");
  return row;
}

// A shaded popup with a field for a pasted recording text and its preview button; hidden until opened.
engine::GameObject* ComposePastePopup(engine::Transform* parent) {
  // The root is the shade over all of `parent`. It carries the popup component and is the object
  // that opening and closing switch.
  engine::RectTransform* root = MakePanel("RecordedPreviewPopup", parent, {0, 0}, {1, 1}, kShadeColor, true);
  auto* popup = root->GetGameObject()->AddComponent<RecordedPreviewPopup>();
  engine::RectTransform* box =
      MakeMenuPanel("Box", root->GetTransform(), {0.06f, 0.36f}, {0.94f, 0.64f}, kPopupBoxColor);
  engine::UiText* heading = MakeLabel(MakeRect("Title", box->GetTransform(), {0.05f, 0.74f}, {0.82f, 0.94f}),
                                      "Play a shared mix", 34);
  heading->SetColor(kAccentColor);
  heading->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", box->GetTransform(), {0.84f, 0.76f}, {0.96f, 0.94f}, "X");
  MarkBackButton(close);
  close->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(root->GetGameObject()), "SetActive", engine::Argument(false)});
  engine::RectTransform* field =
      MakePanel("RecordField", box->GetTransform(), {0.05f, 0.4f}, {0.95f, 0.66f}, kFieldColor, true);
  engine::UiText* text = MakeLabel(MakeRect("Text", field->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", 24);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
  // The field shows what is typed through this label, which is a child of the field with a small
  // margin at each side.
  input->SetTextComponent(text);
  popup->recordDataInputField = input;
  engine::Button* preview =
      MakeButton("BtnPreview", box->GetTransform(), {0.3f, 0.08f}, {0.7f, 0.3f}, "Preview");
  FitToBox(LabelOf(preview), 28);
  Bind(preview, popup, "OnPreview");
  // Returned hidden, for the caller to wire to the button that opens it.
  root->GetGameObject()->SetActive(false);
  return root->GetGameObject();
}

}  // namespace

// Covers the three components of the recordings list; SongUI, which gets only a button here, is
// not among them.
void RegisterRecordingsContent() {
  engine::ComponentType::Of<ListRecordedController>();
  engine::ComponentType::Of<RecordedItemUI>();
  engine::ComponentType::Of<RecordedPreviewPopup>();
}

// Call it last among the things composed into `parent`, since the holder covers them only as the
// latest child.
void ComposeRecordingsPanel(engine::Transform* parent) {
  // The controller stays on an active holder so that it is known before the first rows fill.
  engine::RectTransform* holder = MakeRect("ListRecorded", parent, {0, 0}, {1, 1});
  auto* controller = holder->GetGameObject()->AddComponent<ListRecordedController>();
  // The controller shows and hides this panel, not the holder it sits on, so hiding the list
  // leaves the controller active.
  engine::RectTransform* panel =
      MakePanel("RecordedPanel", holder->GetTransform(), {0.05f, 0.15f}, {0.95f, 0.85f}, kScreenColor, true);
  panel->GetGameObject()->SetActive(false);
  controller->container = panel->GetGameObject();
  engine::Transform* top = panel->GetTransform();
  controller->songNameTxt = MakeLabel(MakeRect("SongName", top, {0.05f, 0.9f}, {0.6f, 0.98f}), "", 40);
  controller->songNameTxt->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", top, {0.84f, 0.9f}, {0.97f, 0.98f}, "X");
  // Closing goes through the controller, unlike the paste popup, whose close button just
  // deactivates it.
  Bind(close, controller, "HideListRecorded");
  MarkBackButton(close);

  engine::RectTransform* view =
      MakePanel("Recordings", top, {0.04f, 0.03f}, {0.96f, 0.88f}, {0, 0, 0, 0.01f}, true);
  // Clips the rows to the view, so one scrolled partly out does not draw over the title line
  // above.
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* list = view->GetGameObject()->AddComponent<engine::RecyclingListView>();
  list->SetDirection(engine::ListDirection::Vertical);
  list->SetSpacing(10);
  controller->scroller = list;
  // The template hangs under the panel rather than the list view, which keeps it apart from the
  // rows the list manages.
  controller->recordedItemPrefab = MakeRecordedItemTemplate(top);
  // A mix shared as text plays from here too.
  engine::GameObject* paste = ComposePastePopup(holder->GetTransform());
  // Fits between the song name, which ends at 0.6, and the close button, which starts at 0.84. The
  // popup it opens is made first because the listener needs it as a target. That popup is a later
  // sibling of the panel, so it draws over the list and is not hidden along with it.
  engine::Button* open = MakeButton("BtnPaste", top, {0.62f, 0.9f}, {0.82f, 0.98f}, "PASTE");
  FitToBox(LabelOf(open), 26);
  open->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(paste), "SetActive", engine::Argument(true)});
}

// Adds the button to an existing row and stores it there, so call it once per row: a second call
// would add another button and replace the stored one.
void AddPreviewRecordedButton(SongUI& cell) {
  // Under the music preview, clear of the song option button and the note-direction tabs.
  engine::Button* button =
      MakeButton("BtnPreviewRecorded", cell.GetTransform(), {0.625f, 0.3f}, {0.715f, 0.54f}, "REC");
  // The button is only 0.09 of the row wide, so the label is kept small and shrinks further if it
  // must.
  FitToBox(LabelOf(button), 16);
  Bind(button, &cell, "OnClickPreviewRecorded");
  button->GetGameObject()->SetActive(false);
  cell.btnPreviewRecorded = button->GetGameObject();
}

}  // namespace tapline
