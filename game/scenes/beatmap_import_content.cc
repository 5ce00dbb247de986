/*
 * Adds the own-songs row to an already composed free-play screen. Its two buttons call two
 * controllers placed on the free-play object, RhythmDataConverter and BeatmapImportController,
 * which share one file popup. "Your music" also needs the stage list, so the converter is given
 * the list, a hook that opens it, and a Next button that starts hidden. Buttons are bound to
 * methods by name, each after its controller exists.
 */
#include "game/scenes/beatmap_import_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/menus/browse/file_path_popup.h"
#include "game/menus/browse/freeplay/beatmap_import_controller.h"
#include "game/menus/browse/freeplay/boost_item_ui.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/own_music/rhythm_data_converter.h"
#include "game/menus/home/character_select.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::Transform;

constexpr int kButtonLabelSize = 28;
constexpr float kRowHeight = 84;
constexpr float kRowGap = 12;

engine::Button* MakeRowButton(const char* name, Transform* row, const char* label) {
  // The anchors fill the row only until the layout group places the button.
  engine::Button* button = MakeButton(name, row, {0, 0}, {1, 1}, label);
  LabelOf(button)->SetFontSize(kButtonLabelSize);
  // Both buttons carry the same weight, so they split the spare width evenly: a row 912 wide, less
  // the gap of 12, leaves 450 for each when neither asks for a width of its own.
  button->GetGameObject()->AddComponent<engine::LayoutElement>()->SetFlexibleWidth(1);
  return button;
}

// The popup over the whole free-play screen that names a file where no chooser can be had and tells why
// one was refused: the title, the message, the path field and the close button.
FilePathPopup* ComposeFilePathPopup(Transform* screen) {
  engine::RectTransform* shade = MakePanel("FilePathPopup", screen, {0, 0}, {1, 1}, kShadeColor, true);
  // Hidden before the popup component is added, so the component starts out on an inactive object.
  shade->GetGameObject()->SetActive(false);
  auto* popup = shade->GetGameObject()->AddComponent<FilePathPopup>();
  engine::RectTransform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.06f, 0.33f}, {0.94f, 0.67f}, kPopupBoxColor);
  Transform* top = box->GetTransform();
  // Title and message are made empty; the popup holds both labels and supplies the words, which
  // differ between asking for a path and reporting a refusal.
  engine::UiText* title = MakeLabel(MakeRect("Title", top, {0.05f, 0.8f}, {0.95f, 0.96f}), "", 40);
  FitToBox(title, 40);
  title->SetBold(true);
  title->SetColor(kAccentColor);
  popup->titleText = title;
  engine::UiText* message = MakeLabel(MakeRect("Message", top, {0.06f, 0.46f}, {0.94f, 0.79f}), "", 26);
  message->SetWrap(true);
  popup->messageText = message;

  engine::RectTransform* pathRow = MakeRect("PathRow", top, {0.05f, 0.27f}, {0.95f, 0.44f});
  // The row is handed over as one object, so the field and its Open button are shown or hidden
  // together.
  popup->pathRow = pathRow->GetGameObject();
  engine::RectTransform* field =
      MakePanel("PathField", pathRow->GetTransform(), {0, 0}, {0.72f, 1}, kFieldColor, true);
  auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
  input->SetTextComponent(
      MakeLeftLabel(MakeRect("Text", field->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", 24));
  popup->pathField = input;
  engine::Button* usePath = MakeButton("BtnUsePath", pathRow->GetTransform(), {0.75f, 0}, {1, 1}, "Open");
  LabelOf(usePath)->SetFontSize(kButtonLabelSize);
  Bind(usePath, popup, "OnClickUsePath");
  // Hidden apart from the shade, so opening the popup shows the message alone unless the path row
  // is switched on as well.
  pathRow->GetGameObject()->SetActive(false);

  engine::Button* close = MakeButton("BtnClose", top, {0.3f, 0.05f}, {0.7f, 0.22f}, "Close");
  LabelOf(close)->SetFontSize(kButtonLabelSize);
  Bind(close, popup, "Close");
  // Marked so that the back key closes the popup through the same button and the same Close call.
  MarkBackButton(close);
  return popup;
}

// The stage list's Next button, shown only while "Your music" asks for a stage.
void AddStageListNext(CharacterSelect& stages) {
  engine::Button* next =
      MakeButton("BtnNext", stages.GetTransform(), {0.62f, 0.755f}, {0.95f, 0.82f}, "Next");
  LabelOf(next)->SetFontSize(kButtonLabelSize);
  next->GetGameObject()->SetActive(false);
  // The list keeps the whole object, not the button, because what it does with it is to show and
  // hide it.
  stages.nextButton = next->GetGameObject();
}

}  // namespace

void ComposeOwnSongsRow(FreePlayController& freePlay, CharacterSelect& stages) {
  Transform* screen = freePlay.GetTransform();
  // Under the song list, in its column: hidden, it leaves the list its whole height.
  engine::RectTransform* row = MakeRect("OwnSongsRow", screen->Find("ListColumn"), {0, 0}, {1, 0});
  auto* height = row->GetGameObject()->AddComponent<engine::LayoutElement>();
  // Minimum and preferred height are equal and the flexible share is 0, which holds the row at 84:
  // the column neither squeezes it nor stretches it.
  height->SetMinHeight(kRowHeight);
  height->SetPreferredHeight(kRowHeight);
  height->SetFlexibleHeight(0);
  auto* buttons = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  buttons->SetSpacing(kRowGap);
  buttons->SetChildForceExpandWidth(true);
  buttons->SetChildForceExpandHeight(true);

  // One popup serves both controllers, so a change to its fields or methods affects both buttons.
  FilePathPopup* filePopup = ComposeFilePathPopup(screen);
  auto* ownMusic = freePlay.GetGameObject()->AddComponent<RhythmDataConverter>();
  ownMusic->filePopup = filePopup;
  ownMusic->characterSelect = &stages;
  AddStageListNext(stages);
  // The list passed in is ignored, because opening goes through BoostItemUI, which is told which
  // of the view's lists to open.
  ownMusic->openStageList = [](CharacterSelect&) {
    BoostItemUI::OpenList(&SelectCharacterViewUI::OpenListMaps);
  };
  Bind(MakeRowButton("BtnYourMusic", row->GetTransform(), "Your music"), ownMusic, "OnClickYourMusic");

  // The import button is made here without asking about debug mode or platform. The controller
  // holds both the button and the row, so it can hide the button alone or the row with it.
  auto* import = freePlay.GetGameObject()->AddComponent<BeatmapImportController>();
  import->freePlayController = &freePlay;
  import->filePopup = filePopup;
  import->ownSongsRow = row->GetGameObject();
  engine::Button* importButton = MakeRowButton("BtnImportBeatmap", row->GetTransform(), "Import beatmap");
  Bind(importButton, import, "OnClickImportBeatmap");
  import->importButton = importButton->GetGameObject();
}

void RegisterBeatmapImportContent() {
  engine::ComponentType::Of<RhythmDataConverter>();
  // Registered with the others although nothing in this row places one.
  engine::ComponentType::Of<OwnMusicHolder>();
  engine::ComponentType::Of<BeatmapImportController>();
  engine::ComponentType::Of<FilePathPopup>();
}

}  // namespace tapline
