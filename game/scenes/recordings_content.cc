#include "game/scenes/recordings_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/mask.h"
#include "engine/ui/recycling_list_view.h"
#include "game/menus/browse/freeplay/list_recorded_controller.h"
#include "game/menus/browse/freeplay/recorded_item_ui.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

RecordedItemUI* MakeRecordedItemTemplate(engine::Transform* parent) {
  engine::RectTransform* root = MakePanel("RecordedItem", parent, {0, 1}, {0, 1}, kCellColor, false);
  root->SetSizeDelta({600, ListRecordedController::kRowHeight - 10});
  root->GetGameObject()->SetActive(false);
  auto* row = root->GetGameObject()->AddComponent<RecordedItemUI>();
  engine::UiText* title = MakeLabel(MakeRect("Title", root->GetTransform(), {0.04f, 0}, {0.7f, 1}), "", 32);
  title->SetAlignment(engine::TextAnchor::MiddleLeft);
  row->titleTxt = title;
  engine::Button* play = MakeButton("BtnPlay", root->GetTransform(), {0.74f, 0.2f}, {0.96f, 0.8f}, "");
  MakeMenuImage(MakeRect("Icon", play->GetTransform(), {0.2f, 0.15f}, {0.8f, 0.85f}), "play");
  Bind(play, row, "OnClickPlay");
  return row;
}

}  // namespace

void RegisterRecordingsContent() {
  engine::ComponentType::Of<ListRecordedController>();
  engine::ComponentType::Of<RecordedItemUI>();
}

void ComposeRecordingsPanel(engine::Transform* parent) {
  // The controller stays on an active holder so that it is known before the first rows fill.
  engine::RectTransform* holder = MakeRect("ListRecorded", parent, {0, 0}, {1, 1});
  auto* controller = holder->GetGameObject()->AddComponent<ListRecordedController>();
  engine::RectTransform* panel =
      MakePanel("RecordedPanel", holder->GetTransform(), {0.05f, 0.15f}, {0.95f, 0.85f}, kScreenColor, true);
  panel->GetGameObject()->SetActive(false);
  controller->container = panel->GetGameObject();
  engine::Transform* top = panel->GetTransform();
  controller->songNameTxt = MakeLabel(MakeRect("SongName", top, {0.05f, 0.9f}, {0.8f, 0.98f}), "", 40);
  controller->songNameTxt->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", top, {0.84f, 0.9f}, {0.97f, 0.98f}, "X");
  Bind(close, controller, "HideListRecorded");
  MarkBackButton(close);

  engine::RectTransform* view =
      MakePanel("Recordings", top, {0.04f, 0.03f}, {0.96f, 0.88f}, {0, 0, 0, 0.01f}, true);
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* list = view->GetGameObject()->AddComponent<engine::RecyclingListView>();
  list->SetDirection(engine::ListDirection::Vertical);
  list->SetSpacing(10);
  controller->scroller = list;
  controller->recordedItemPrefab = MakeRecordedItemTemplate(top);
}

void AddPreviewRecordedButton(SongUI& cell) {
  // Under the music preview, clear of the song option button and the note-direction tabs.
  engine::Button* button =
      MakeButton("BtnPreviewRecorded", cell.GetTransform(), {0.625f, 0.3f}, {0.715f, 0.54f}, "REC");
  FitToBox(LabelOf(button), 16);
  Bind(button, &cell, "OnClickPreviewRecorded");
  button->GetGameObject()->SetActive(false);
  cell.btnPreviewRecorded = button->GetGameObject();
}

}  // namespace tapline
