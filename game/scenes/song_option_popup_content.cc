/*
 * Composes the song options popup and adds the download and options buttons to a song row. The
 * popup's component sits on a root that stays active, while everything visible hangs under a
 * container that is switched off at the end. Small helpers make the repeated parts (choices,
 * characters, time fields), bind each to a popup method by name, and hand back the object the
 * popup keeps in its fields. Both the popup and the row drive their download button through the
 * same DownloadButtonUI component with a spinner.
 */
#include "game/scenes/song_option_popup_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/ui/input_field.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/browse/download_manager.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/browse/options/song_option_popup.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::Color;
using engine::Transform;

// Multiplies the icon's colour, so the unselected character shows the same picture darkened to
// about a third.
const Color kUnselectedTint{0.35f, 0.35f, 0.4f, 1};

// A choice button with the accent marker under its label while it is the chosen one.
engine::GameObject* MakeChoice(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, const std::string& label, SongOptionPopup* popup,
                               const std::string& operation) {
  // The button's own label is left empty because the marker, created after it, would cover it. The
  // visible label is made after the marker so that it lies on top.
  engine::Button* button = MakeButton(name, parent, anchorMin, anchorMax, "");
  // A lit, rounded face in the accent colour.
  engine::RectTransform* marker =
      MakePanel("Selected", button->GetTransform(), {0.04f, 0.08f}, {0.96f, 0.92f}, kAccentColor, false);
  engine::UiImage* face = marker->GetGameObject()->GetComponent<engine::UiImage>();
  SliceMenuSprite(*face, "button light");
  // Set again after the sprite change, so the accent is the colour that remains whatever
  // SliceMenuSprite does to the image.
  face->SetColor(kAccentColor);
  engine::UiText* text = MakeLabel(MakeRect("Label", button->GetTransform(), {0, 0}, {1, 1}), label, 26);
  text->SetBold(true);
  Bind(button, popup, operation);
  // The marker is returned, not the button, so hiding it removes just the highlight and leaves the
  // choice there to be tapped.
  return marker->GetGameObject();
}

// A character button: the unselected look below and the selected look over it, both the song's icon.
void MakeCharacter(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                   engine::Vector2 anchorMax, SongOptionPopup* popup, const std::string& operation,
                   engine::Ref<engine::UiImage>& enable, engine::Ref<engine::UiImage>& disable) {
  engine::Button* button = MakeButton(name, parent, anchorMin, anchorMax, "");
  const auto icon = [&](const char* part) {
    auto* image = MakeRect(part, button->GetTransform(), {0.08f, 0.08f}, {0.92f, 0.92f})
                      ->GetGameObject()
                      ->AddComponent<engine::UiImage>();
    image->SetPreserveAspect(true);
    // The icons cover most of the button; without this they could take the taps themselves.
    image->SetRaycastTarget(false);
    return image;
  };
  // Creation order matters here: "Disable" comes first so that "Enable" is drawn over it. With
  // both showing, only the selected look is seen.
  engine::UiImage* unselected = icon("Disable");
  unselected->SetColor(kUnselectedTint);
  disable = unselected;
  enable = icon("Enable");
  Bind(button, popup, operation);
}

engine::InputField* MakeTimeField(const std::string& name, Transform* parent, float left,
                                  const std::string& label, SongOptionPopup* popup) {
  FitToBox(MakeLabel(MakeRect(name + "Label", parent, {left, 0}, {left + 0.18f, 1}), label, 26), 26);
  engine::RectTransform* box =
      MakePanel(name, parent, {left + 0.19f, 0.05f}, {left + 0.46f, 0.95f}, kFieldColor, true);
  auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(MakeLabel(MakeRect("Text", box->GetTransform(), {0, 0}, {1, 1}), "", 30));
  field->SetContentType(engine::ContentType::IntegerNumber);
  field->SetCharacterLimit(SongOptionPopup::kTimeFieldLength);
  // Both time fields report to the same method with an empty argument, so the handler is not told
  // which one changed and has to look at the fields itself.
  field->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(popup), "OnStartEndTimeValueChanged", engine::Argument()});
  return field;
}

}  // namespace

SongOptionPopup* ComposeSongOptionPopup(Transform* screen) {
  // The root has no image of its own and is never switched off here; the dimmed container below it
  // carries the visible popup.
  engine::RectTransform* root = MakeRect("SongOptionPopup", screen, {0, 0}, {1, 1});
  auto* popup = root->GetGameObject()->AddComponent<SongOptionPopup>();
  engine::RectTransform* dim =
      MakePanel("Container", root->GetTransform(), {0, 0}, {1, 1}, kShadeColor, true);
  popup->container = dim->GetGameObject();
  Transform* box = MakeMenuPanel("Box", dim->GetTransform(), {0.05f, 0.16f}, {0.95f, 0.84f}, kPopupBoxColor)
                       ->GetTransform();
  MakeLabel(MakeRect("Title", box, {0.1f, 0.9f}, {0.85f, 0.98f}), "SONG OPTIONS", 40)->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", box, {0.86f, 0.905f}, {0.97f, 0.975f}, "x");
  Bind(close, popup, "Hide");
  MarkBackButton(close);

  // The last two arguments are the popup's own fields, passed by reference and filled inside the
  // helper.
  MakeCharacter("BtnCharacter1", box, {0.1f, 0.68f}, {0.46f, 0.88f}, popup, "OnSelectCharacter1",
                popup->character1Enable, popup->character1Disable);
  MakeCharacter("BtnCharacter2", box, {0.54f, 0.68f}, {0.9f, 0.88f}, popup, "OnSelectCharacter2",
                popup->character2Enable, popup->character2Disable);
  popup->noteDownEnable =
      MakeChoice("BtnNoteDown", box, {0.1f, 0.59f}, {0.46f, 0.66f}, "DOWN", popup, "OnSelectNoteDown");
  popup->noteUpEnable =
      MakeChoice("BtnNoteUp", box, {0.54f, 0.59f}, {0.9f, 0.66f}, "UP", popup, "OnSelectNoteUp");
  popup->botPlayEnable =
      MakeChoice("BtnBotPlay", box, {0.1f, 0.5f}, {0.9f, 0.57f}, "BOT PLAY", popup, "OnSelectBotPlay");
  popup->selectMode = ComposeDifficulty(box, {0.1f, 0.41f}, {0.9f, 0.48f});

  Transform* times = MakeRect("Times", box, {0.05f, 0.32f}, {0.95f, 0.39f})->GetTransform();
  popup->startTime = MakeTimeField("StartTime", times, 0, "Start", popup);
  popup->endTime = MakeTimeField("EndTime", times, 0.52f, "End", popup);

  // Four buttons, each 0.24 wide, with gaps of about 0.013, fill the row from 0 to 1. A fifth
  // would mean new anchors for all of them.
  Transform* tools = MakeRect("Tools", box, {0.05f, 0.22f}, {0.95f, 0.3f})->GetTransform();
  Bind(MakeButton("BtnReset", tools, {0, 0}, {0.24f, 1}, "Reset"), popup, "OnResetAll");
  Bind(MakeButton("BtnStoryMode", tools, {0.253f, 0}, {0.493f, 1}, "Story"), popup, "OpenStoryMode");
  engine::Button* download = MakeButton("BtnDownload", tools, {0.507f, 0}, {0.747f, 1}, "Save");
  Bind(download, popup, "DownloadSong");
  auto* downloadButton = download->GetGameObject()->AddComponent<DownloadButtonUI>();
  // Kept to the right end of the button, so the caption stays readable beside the spinner.
  engine::RectTransform* busy = MakeRect("Loading", download->GetTransform(), {0.7f, 0.2f}, {0.98f, 0.8f});
  MakeSpinner(busy);
  downloadButton->iconLoading = busy->GetGameObject();
  popup->downloadButton = downloadButton;
  engine::Button* redownload = MakeButton("BtnRedownload", tools, {0.76f, 0}, {1, 1}, "Refresh");
  Bind(redownload, popup, "ReDownloadSong");
  // Four to a row: a smaller label than a lone button's, so each word fits on a narrow phone.
  for (engine::UiText* caption : tools->GetGameObject()->GetComponentsInChildren<engine::UiText>(true))
    FitToBox(caption, 30);
  // Kept as a whole object, so the popup can show or hide the refresh button without touching the
  // other three.
  popup->redownloadButton = redownload->GetGameObject();
  // Has to come after the loop, which also covers these two captions and would otherwise set their
  // limit back to 30.
  for (engine::Button* button : {download, redownload}) FitToBox(LabelOf(button), 24);

  engine::Button* play = MakeButton("BtnPlay", box, {0.2f, 0.09f}, {0.8f, 0.19f}, "PLAY");
  Bind(play, popup, "Play");
  popup->buttonPlay = play->GetGameObject();
  // Uses exactly the same rectangle as BtnPlay. The popup holds both objects separately, so it can
  // swap one for the other in place; if the anchors of one change, the other's must too.
  engine::Button* playByAds = MakeButton("BtnPlayByAds", box, {0.2f, 0.09f}, {0.8f, 0.19f}, "AD  PLAY");
  MakeMenuImage(MakeRect("Icon", playByAds->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "gift");
  Bind(playByAds, popup, "PlayWithAds");
  popup->buttonPlayByAds = playByAds->GetGameObject();
  // Starts empty and sits below the play buttons: its top at 0.08 stays just under their foot at
  // 0.09.
  popup->guideText = MakeLabel(MakeRect("GuideText", box, {0.04f, 0.015f}, {0.96f, 0.08f}), "", 24);
  popup->guideText->SetColor(kAccentColor);
  // Comes last and affects only the container, so the popup component on the root remains active
  // and can switch the container on again.
  dim->GetGameObject()->SetActive(false);
  return popup;
}

// Expects a row that does not have these buttons yet, as each call adds another pair. Both use the
// narrow column from 0.72 to 0.8, options at the top and download at the foot, leaving the middle
// from 0.26 to 0.74 free.
void AddSongRowDownloadAndOptions(SongUI* row) {
  Transform* top = row->GetTransform();
  engine::Button* options = MakeButton("BtnSongOption", top, {0.72f, 0.74f}, {0.8f, 0.98f}, "");
  MakeMenuImage(MakeRect("Icon", options->GetTransform(), {0.15f, 0.1f}, {0.85f, 0.9f}), "settings");
  Bind(options, row, "OnClickCustomSongOptionPopup");
  // The row stores the object and not the button component, so it can hide the whole control.
  row->songOption = options->GetGameObject();

  engine::Button* download = MakeButton("BtnDownload", top, {0.72f, 0.02f}, {0.8f, 0.26f}, "Save");
  // The button is only 0.08 of the row wide, so its caption gets a small fixed size.
  LabelOf(download)->SetFontSize(18);
  Bind(download, row, "DownloadSong");
  auto* button = download->GetGameObject()->AddComponent<DownloadButtonUI>();
  engine::RectTransform* busy = MakeRect("Loading", download->GetTransform(), {0, 0}, {1, 1});
  MakeSpinner(busy);
  // This spinner covers the whole button, unlike the popup's, so it starts hidden to keep the
  // caption visible.
  busy->GetGameObject()->SetActive(false);
  button->iconLoading = busy->GetGameObject();
  row->downloadButton = button;
}

void RegisterSongOptionContent() {
  engine::ComponentType::Of<SongOptionPopup>();
  engine::ComponentType::Of<DownloadButtonUI>();
  // Registered along with the others, although the composing code above adds no such component
  // itself.
  engine::ComponentType::Of<DownloadManager>();
}

}  // namespace tapline
