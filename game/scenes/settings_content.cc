/*
 * Composes the settings panel and what goes with it: the screen for dragging the tap line, the
 * language picker and the button that opens the settings. ComposeSettingsPanel makes the canvas
 * and its SettingController, then a RowBuilder fills the scroll content from the top down, its
 * running height placing each row. Controls call their target by method name, and the labels and
 * check boxes the controller works with are stored in its fields as they are made. The content
 * gets its height only after the last row, and the finished panel is left switched off.
 */
#include "game/scenes/settings_content.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/core/templates.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "game/ads/banner_clearance.h"
#include "game/core/game_config.h"
#include "game/menus/home/adjust_tap_area_position_controller.h"
#include "game/menus/home/settings_button.h"
#include "game/menus/home/support_panel_opener.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/backup_popups_content.h"
#include "game/scenes/latency_calibration_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/layout/game_version_info.h"
#include "game/ui/popups/localisation/flag_sprites.h"
#include "game/ui/popups/localisation/language_setting_popup_small.h"
#include "game/ui/popups/localisation/text_translator_ui.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;

// The step from the top of one row to the top of the next, with the gap included: the coloured
// part of a row is 76 - 8 = 68 units tall.
constexpr float kRowHeight = 76;
constexpr float kRowGap = 8;
constexpr int kFontSize = 28;
constexpr int kVolumeSteps = 10;
// Over the screens and the HUD, under the drag screen, the popups and the toasts.
constexpr int kSettingsSortingOrder = 200;
constexpr int kDragScreenSortingOrder = 500;
// Object names from the panel's root downwards: "Scroll" and "Content" are given in
// ComposeSettingsPanel and "CalibrationRow" in ComposeRows. If one of them is renamed alone,
// CalibrationRow finds nothing and returns null.
constexpr const char* kCalibrationRowPath = "Scroll/Content/CalibrationRow";
const Color kPanelColor{0.22f, 0.24f, 0.42f, 1};
const Color kRowColor{0.16f, 0.18f, 0.3f, 1};
const Color kVolumeColor{0.35f, 0.85f, 0.45f, 1};
const Color kOutputText{0.1f, 0.1f, 0.16f, 1};

// MakeButton sets its label to 40, too large for a row, so the row buttons come through here
// afterwards. A button without a "Text" child is left as it is.
void ShrinkLabel(engine::Button* button, int fontSize) {
  if (Transform* text = button->GetTransform()->Find("Text"))
    text->GetGameObject()->GetComponent<engine::UiText>()->SetFontSize(fontSize);
}

// Builds the rows top down in the scroll content; each row spans the content's width.
class RowBuilder {
 public:
  // Both pointers are kept without ownership, so the content and the controller must outlive the
  // builder, which is only needed while the rows are composed.
  RowBuilder(Transform* content, SettingController* settings) : content_(content), settings_(settings) {}

  // The total of the blocks placed so far, trailing gap included. It is the full content height
  // only once the last row has been added.
  float Height() const { return top_; }

  RectTransform* Row(const std::string& name, Color color = kRowColor) { return Block(name, 1, color); }

  // A rect as tall as `rowCount` rows.
  RectTransform* Block(const std::string& name, int rowCount, Color color) {
    // The block hangs from the top edge of the content: anchors and pivot are at the top, and a
    // width delta of 0 means the parent's full width. The first row sits at y 0 and the second at
    // -76. A block of 4 rows is 304 - 8 = 296 units tall and moves the next one down by 304.
    // Positions are fixed here, so hiding a row later does not by itself pull up the rows below.
    const float height = kRowHeight * static_cast<float>(rowCount);
    RectTransform* block = MakePanel(name, content_, {0, 1}, {1, 1}, color, false);
    block->SetPivot({0.5f, 1});
    block->SetSizeDelta({0, height - kRowGap});
    block->SetAnchoredPosition({0, -top_});
    top_ += height;
    return block;
  }

  // A header takes a full row with a transparent background, so it counts towards the height like
  // any other row.
  void Header(const std::string& title) {
    RectTransform* row = Row("Header" + title, {0, 0, 0, 0});
    engine::UiText* label = Label(row, title, {0.03f, 0}, {0.97f, 1});
    label->SetColor(kAccentColor);
    label->SetBold(true);
  }

  // A translated label on the left of the row.
  engine::UiText* Label(RectTransform* row, const std::string& text, engine::Vector2 anchorMin = {0.04f, 0},
                        engine::Vector2 anchorMax = {0.6f, 1}) {
    engine::UiText* label =
        MakeLabel(MakeRect("Label", row->GetTransform(), anchorMin, anchorMax), text, kFontSize);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    return label;
  }

  // A check box: its button flips the picture and calls the handler.
  CheckBoxAnimation* Check(const std::string& title, const std::string& handler) {
    // The row is named after the handler, not the title, so the title can be reworded without
    // changing the object's name.
    return CheckIn(Row("Row" + handler), title, settings_, handler);
  }

  // Takes a row that already exists, so that ComposeDebugPanel can put check boxes on rows inside
  // its own block, where Check would add a new row to the content.
  CheckBoxAnimation* CheckIn(RectTransform* row, const std::string& title, engine::Object* target,
                             const std::string& handler) {
    Label(row, title, {0.04f, 0}, {0.78f, 1});
    // The nearly invisible face is what receives the touch, over the whole box, because the two
    // pictures on it are made with raycasts off.
    RectTransform* face =
        MakePanel("CheckBox", row->GetTransform(), {0.8f, 0.1f}, {0.96f, 0.9f}, {0, 0, 0, 0.01f}, true);
    auto* box = face->GetGameObject()->AddComponent<CheckBoxAnimation>();
    // Both pictures cover the same area of the face, and the CheckBoxAnimation holds one for each
    // state.
    box->enable = CheckPicture(face, "On", "toggle on");
    box->disable = CheckPicture(face, "Off", "toggle off");
    auto* button = face->GetGameObject()->AddComponent<engine::Button>();
    button->SetTransition(engine::SelectableTransition::None);
    // One click makes two calls: Toggle on the box itself, registered first, and then the handler
    // on the target. The box changes its picture without the handler having to do it.
    Bind(button, box, "Toggle");
    Bind(button, target, handler);
    return box;
  }

  // "<" value ">": the value label in the middle.
  engine::UiText* Stepper(const std::string& title, const std::string& previous, const std::string& next) {
    // Named after the "next" handler. The row is split into title up to 0.48, "<" from 0.5 to
    // 0.62, value up to 0.84 and ">" up to 0.96. The value label is made empty, so MakeLabel adds
    // no translator, and the caller stores the returned label in the controller's field that fills
    // it.
    RectTransform* row = Row("Row" + next);
    Label(row, title, {0.04f, 0}, {0.48f, 1});
    StepButton(row, "BtnPrevious", "<", {0.5f, 0.1f}, {0.62f, 0.9f}, previous);
    engine::UiText* shown =
        MakeLabel(MakeRect("Value", row->GetTransform(), {0.62f, 0}, {0.84f, 1}), "", kFontSize);
    StepButton(row, "BtnNext", ">", {0.84f, 0.1f}, {0.96f, 0.9f}, next);
    return shown;
  }

  // A value the screen sets in code but that still follows later language changes.
  static void TranslatedInScript(engine::UiText* label) {
    // Meant for labels that were made empty. A label made with words already has the translator
    // that MakeLabel adds, and would then carry two.
    label->GetGameObject()->AddComponent<InScriptTextTranslatorUI>()->textUI = label;
  }

  // Row and button names both come from the handler, so one handler should serve only one Action
  // row. Rows that share an operation name go through ActionOn with a name of their own.
  engine::Button* Action(const std::string& title, const std::string& caption, const std::string& handler) {
    return ActionOn(settings_, "Row" + handler, title, caption, handler);
  }

  // A row whose button calls `operation` of `target`.
  engine::Button* ActionOn(engine::Object* target, const std::string& name, const std::string& title,
                           const std::string& caption, const std::string& operation) {
    // The target can be something other than the settings controller; the backup rows pass their
    // popups here.
    RectTransform* row = Row(name);
    Label(row, title);
    engine::Button* button =
        MakeButton("Btn" + operation, row->GetTransform(), {0.62f, 0.1f}, {0.96f, 0.9f}, caption);
    ShrinkLabel(button, kFontSize);
    Bind(button, target, operation);
    return button;
  }

  void BindHandler(engine::Button* button, const std::string& handler) { Bind(button, settings_, handler); }

  engine::Button* StepButton(RectTransform* row, const std::string& name, const std::string& caption,
                             engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             const std::string& handler) {
    engine::Button* button = MakeButton(name, row->GetTransform(), anchorMin, anchorMax, caption);
    ShrinkLabel(button, kFontSize);
    Bind(button, settings_, handler);
    return button;
  }

 private:
  // Makes a still picture that an ImageAnimate controls: at most one frame, not started by itself
  // and not repeated. If the sprite cannot be had, the frame list stays empty and the image is
  // already transparent.
  engine::Ref<ImageAnimate> CheckPicture(RectTransform* face, const std::string& name,
                                         const std::string& sprite) {
    RectTransform* rect = MakeRect(name, face->GetTransform(), {0, 0}, {1, 1});
    MakeMenuImage(rect, sprite);
    auto* picture = rect->GetGameObject()->AddComponent<ImageAnimate>();
    if (engine::Sprite* shown = MenuSprite(sprite)) picture->spriteList.emplace_back(shown);
    picture->autoPlay = false;
    picture->isLoop = false;
    return picture;
  }

  Transform* content_;
  SettingController* settings_;
  float top_ = 0;
};

// The icons go into volumeIcons from the quietest to the loudest, so an index in that list is also
// a position from left to right.
void ComposeVolumeRow(RowBuilder& rows, SettingController* settings) {
  RectTransform* row = rows.Row("RowVolume");
  rows.Label(row, "Volume", {0.04f, 0}, {0.3f, 1});
  rows.StepButton(row, "BtnDecrease", "-", {0.3f, 0.1f}, {0.4f, 0.9f}, "OnDecreaseVolume");
  for (int i = 0; i < kVolumeSteps; ++i) {
    // Each bar starts 0.042 further right and is 0.032 wide, leaving a gap of 0.01. Bar 0 covers
    // 0.42 to 0.452 across and 0.5 to 0.7 upwards. Bar 9 covers 0.798 to 0.83 across and 0.14 to
    // 0.88 upwards, which is still clear of the "+" button at 0.86. A change in kVolumeSteps needs
    // these factors worked out again.
    const float left = 0.42f + static_cast<float>(i) * 0.042f;
    RectTransform* icon = MakePanel(
        "Volume" + std::to_string(i), row->GetTransform(), {left, 0.5f - 0.04f * static_cast<float>(i)},
        {left + 0.032f, 0.7f + 0.02f * static_cast<float>(i)}, kVolumeColor, false);
    settings->volumeIcons.emplace_back(icon->GetGameObject());
  }
  rows.StepButton(row, "BtnIncrease", "+", {0.86f, 0.1f}, {0.96f, 0.9f}, "OnIncreaseVolume");
}

// The output buttons are light faces with the output's picture, so the green tint of the selected one
// stands out.
engine::Button* OutputButton(RowBuilder& rows, RectTransform* row, const std::string& name,
                             const std::string& caption, const std::string& icon, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, const std::string& handler) {
  // Built from a panel rather than with MakeButton, which would dress it in the kit's usual button
  // pictures. The white colour leaves the light picture untinted.
  RectTransform* face = MakePanel(name, row->GetTransform(), anchorMin, anchorMax, Color::White(), true);
  SliceMenuSprite(*face->GetGameObject()->GetComponent<engine::UiImage>(), "button light");
  auto* button = face->GetGameObject()->AddComponent<engine::Button>();
  // Without a transition the button does not recolour its face on a press, so the tint that marks
  // the selected output is not overwritten.
  button->SetTransition(engine::SelectableTransition::None);
  rows.BindHandler(button, handler);
  MakeMenuImage(MakeRect("Icon", face->GetTransform(), {0.03f, 0.12f}, {0.3f, 0.88f}), icon)
      ->SetPreserveAspect(true);
  engine::UiText* label =
      MakeLabel(MakeRect("Text", face->GetTransform(), {0.3f, 0}, {0.97f, 1}), caption, kFontSize);
  label->SetColor(kOutputText);
  // Captions shrink from 28 to no less than 14, since two of these buttons and a title share one
  // row.
  FitToBox(label, kFontSize);
  return button;
}

void ComposeOutputRow(RowBuilder& rows, SettingController* settings) {
  RectTransform* row = rows.Row("RowAudioOutput");
  rows.Label(row, "Audio output", {0.04f, 0}, {0.4f, 1});
  engine::Button* speaker = OutputButton(rows, row, "BtnInternalSpeaker", "Speaker", "speaker", {0.42f, 0.1f},
                                         {0.68f, 0.9f}, "OnSelectInternalDeviceSpeakerSetting");
  engine::Button* headphones = OutputButton(rows, row, "BtnHeadphones", "Bluetooth", "wireless", {0.7f, 0.1f},
                                            {0.96f, 0.9f}, "OnSelectBluetoothDeviceSpeakerSetting");
  // The controller gets the face images and not the buttons, because the colour of the face shows
  // which output is chosen.
  settings->buttonInternalSpeaker = speaker->GetGameObject()->GetComponent<engine::UiImage>();
  settings->buttonHeadphones = headphones->GetGameObject()->GetComponent<engine::UiImage>();
}

// One block of four rows, so that debugPanel is a single object that shows or hides the three
// check boxes and the address field together. It is composed last, so while it is hidden the empty
// space lies at the end of the list.
void ComposeDebugPanel(RowBuilder& rows, SettingController* settings) {
  RectTransform* panel = rows.Block("DebugPanel", 4, {0, 0, 0, 0});
  const char* titles[] = {"Remote config", "Remote song data", "Remote characters"};
  const char* handlers[] = {"ToogleEnableRemoteConfig", "ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA",
                            "ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL"};
  // The three arrays run in parallel: entry i of each gives the title, the handler and the
  // controller's field for the same box. A new entry goes into all three, and the loop count and
  // the layout below follow.
  engine::Ref<CheckBoxAnimation>* boxes[] = {&settings->settingEnableRemoteConfig,
                                             &settings->settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA,
                                             &settings->settingEnableRemoteConfig_CHARACTER_CLOUD_URL};
  for (int i = 0; i < 3; ++i) {
    // Each quarter of the panel holds a box 0.23 tall with a gap of 0.02. The first spans 0.77 to
    // 1, the second 0.52 to 0.75 and the third 0.27 to 0.5, which leaves the last quarter to the
    // field below.
    const float top = 1 - static_cast<float>(i) * 0.25f;
    RectTransform* row = MakePanel(std::string("Row") + handlers[i], panel->GetTransform(), {0, top - 0.23f},
                                   {1, top}, kRowColor, false);
    *boxes[i] = rows.CheckIn(row, titles[i], settings, handlers[i]);
  }
  RectTransform* field = MakePanel("DebugSongDataUrl", panel->GetTransform(), {0.04f, 0.02f}, {0.96f, 0.23f},
                                   {0.05f, 0.05f, 0.08f, 1}, true);
  auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
  // Made empty, so no translator is attached and the typed address stays as it is.
  engine::UiText* text = MakeLabel(MakeRect("Text", field->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", 24);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  input->SetTextComponent(text);
  input->onEndEdit.AddPersistentListener(
      {engine::Ref<engine::Object>(settings), "OnSongDataUrlChanged", engine::Argument()});
  settings->debugSongDataUrl = input;
  settings->debugPanel = panel->GetGameObject();
}

// A check box row: its title, the handler it calls and the screen's field that holds it.
struct CheckRow {
  const char* title;
  const char* handler;
  // A pointer to a member, so a table row can name the field to fill without a controller at hand.
  engine::Ref<CheckBoxAnimation> SettingController::*box;
};

void ComposeChecks(RowBuilder& rows, SettingController* settings, std::initializer_list<CheckRow> checks) {
  // For {"Music", "OnBgMusicClick", &S::settingMusic} this adds the row "RowOnBgMusicClick", and
  // its box ends up in settings->settingMusic.
  for (const CheckRow& check : checks) settings->*check.box = rows.Check(check.title, check.handler);
}

// Backup and restore: two rows opening their popups, which lie over the whole settings screen.
void ComposeBackupRows(RowBuilder& rows, Transform* screen) {
  // The popups are composed on the screen and not in the scroll content, where the mask would cut
  // them and they would move with the rows. Both rows call "Show", so their names are given
  // explicitly instead of being taken from the operation.
  const BackupPopups popups = ComposeBackupPopups(screen);
  rows.ActionOn(popups.backup, "RowBackup", "Backup", "Open", "Show");
  rows.ActionOn(popups.restore, "RowRestore", "Restore", "Open", "Show");
}

// The order of the calls is the order on the screen. `screen` is passed on for the backup popups
// only; the rows themselves go into the builder's content.
void ComposeRows(RowBuilder& rows, SettingController* settings, Transform* screen) {
  using S = SettingController;
  rows.Header("Sound");
  ComposeChecks(
      rows, settings,
      {{"Sound effects", "OnSfxClick", &S::settingSFX}, {"Music", "OnBgMusicClick", &S::settingMusic}});
  ComposeVolumeRow(rows, settings);
  ComposeChecks(rows, settings, {{"Vibration", "OnVibrationClick", &S::settingVibration}});

  rows.Header("Play");
  settings->txtTapAreaPositionSetting =
      rows.Stepper("Tap line", "OnMinusTapAreaPosition", "OnAddTapAreaPosition");
  // The value is empty when made and is set in code, so it needs the in-script translator.
  // Steppers without this call, such as the frame rate, show what the controller writes with no
  // translator attached.
  RowBuilder::TranslatedInScript(settings->txtTapAreaPositionSetting.Get());
  rows.Action("Custom tap line", "Drag", "OnShowCustomTapAreaPositionScreen");
  settings->txtFPSSetting = rows.Stepper("Frame rate", "OnDecreaseFPS", "OnIncreaseFPS");
  ComposeChecks(rows, settings,
                {{"Opponent notes", "OnDisPlayOpNoteClick", &S::settingOpponentNote},
                 {"Rising notes", "OnNoteDirectionClick", &S::settingNoteDirection}});

  rows.Header("Note delay");
  ComposeOutputRow(rows, settings);
  settings->txtDelayTime = rows.Stepper("Delay", "OnMinusDelayTime", "OnAddDelayTime");
  // An empty transparent row that keeps a place in the list. ComposeSettingsPanel looks it up by
  // this name and hands it to PlaceCalibrationScreens.
  rows.Row("CalibrationRow", {0, 0, 0, 0});

  rows.Header("Notes");
  ComposeChecks(rows, settings,
                {{"See-through tap areas", "OnTapAreaTransparentClick", &S::settingTapAreaTransparent},
                 {"Combine notes", "OnCombineNoteClick", &S::settingCombineNote},
                 {"Chord hit effect", "OnMultiNoteHitEffectClick", &S::settingMultiNoteHitEffect},
                 {"Repeat touch effect", "OnTouchEffectRepeatingClick", &S::settingTouchEffectRepeating},
                 {"Note splash", "OnShowNoteSplashClick", &S::settingShowNoteSplash}});
  settings->txtRiduzIvuPlayerSensitivity =
      rows.Stepper("Sensitivity", "OnMinusRiduzIvuPlayerSensitivity", "OnAddRiduzIvuePlayerSensitivity");

  rows.Header("HUD");
  ComposeChecks(rows, settings,
                {{"Show HUD", "OnShowHUDClick", &S::settingShowHUD},
                 {"Rating", "OnShowRatingClick", &S::settingShowRating},
                 {"Combo", "OnShowComboClick", &S::settingShowCombo},
                 {"Song length", "OnShowSongLengthClick", &S::settingShowSongLength},
                 {"Frame rate counter", "OnShowFPSClick", &S::settingShowFPS}});

  rows.Header("Effects");
  ComposeChecks(rows, settings,
                {{"Flash lights", "OnShowFlashLightClick", &S::settingShowFlashLight},
                 {"Camera effects", "OnShowCameraEffectClick", &S::settingShowCameraEffect},
                 {"Gun sounds", "OnGunSFXClick", &S::settingGunSFX}});

  rows.Header("Graphics");
  settings->txtQualitySetting = rows.Stepper("Quality", "OnMinusQuality", "OnAddQuality");
  RowBuilder::TranslatedInScript(settings->txtQualitySetting.Get());
  settings->txtCommonMapZoomSetting =
      rows.Stepper("Stage zoom", "OnPreviousCommonMapZoom", "OnNextCommonMapZoom");
  // Hidden outside a game.
  settings->txtCurrentMapZoomSetting =
      rows.Stepper("This song's zoom", "OnPreviousCurrentMapZoom", "OnNextCurrentMapZoom");

  rows.Header("Language");
  settings->txtLanguageSetting = rows.Stepper("Language", "OnPreviousLanguageIndex", "OnNextLanguageIndex");
  settings->txtServerSetting = rows.Stepper("Server", "OnPreviousServer", "OnNextServer");

  // Support: the panel of the open scene, made on the first click.
  rows.Header("Support");
  RectTransform* support = rows.Row("RowSupport");
  rows.Label(support, "Help and links");
  engine::Button* openSupport =
      MakeButton("BtnSupport", support->GetTransform(), {0.62f, 0.1f}, {0.96f, 0.9f}, "Open");
  ShrinkLabel(openSupport, kFontSize);
  // The opener sits on the button itself, so the button calls a component of its own object and
  // the settings controller takes no part.
  Bind(openSupport, openSupport->GetGameObject()->AddComponent<SupportPanelOpener>(), "OnClick");

  rows.Header("Data");
  rows.Action("Downloads", "Clear", "OClearCachedDataButtonClicked");
  rows.Action("All data", "Erase", "OnClearData");
  ComposeBackupRows(rows, screen);
  rows.Action("Start again", "Restart", "OnRestartApp");
  ComposeDebugPanel(rows, settings);
}

// The canvas is named after the template path under which RegisterSettingsContent registers this
// function. The screen's size is read once, when the function runs, and the pixel sizes are not
// worked out again later.
GameObject* ComposeAdjustTapAreaPositionScreen() {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay(AdjustTapAreaPositionController::kTemplatePath);
  canvas->SetSortingOrder(kDragScreenSortingOrder);
  // Canvas units are screen pixels, the space of the pointer.
  if (auto* scaler = canvas->GetGameObject()->GetComponent<engine::CanvasScaler>()) {
    scaler->SetUiScaleMode(engine::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1);
  }
  GameObject* root = canvas->GetGameObject();
  Transform* top = root->GetTransform();
  auto* screen = root->AddComponent<AdjustTapAreaPositionController>();
  // Pixel sizes follow the screen, as a scaled canvas would.
  const float height = static_cast<float>(engine::Screen::Height());
  // The fraction is cut off: a screen 1280 pixels high gives 35.84, so a font size of 35.
  const int fontSize = static_cast<int>(height * 0.028f);
  // The shade takes the touches, which keeps them from the screens underneath while the line is
  // being dragged.
  MakePanel("Shade", top, {0, 0}, {1, 1}, {0, 0, 0, 0.55f}, true);
  MakeLabel(MakeRect("Hint", top, {0.05f, 0.72f}, {0.95f, 0.8f}), "Drag the tap line", fontSize);
  // Both anchors are at the bottom left corner, so the anchored position counts in pixels from
  // there. The size comes from the delta alone: on a 720 x 1280 screen the line is 648 wide and
  // 25.6 high. It takes no touches itself.
  RectTransform* preview = MakePanel("TapArea", top, {0, 0}, {0, 0}, {1, 0.82f, 0.3f, 0.9f}, false);
  preview->SetSizeDelta({static_cast<float>(engine::Screen::Width()) * 0.9f, height * 0.02f});
  screen->tapArea = preview;
  engine::Button* apply = MakeButton("BtnApply", top, {0.35f, 0.84f}, {0.65f, 0.9f}, "OK");
  ShrinkLabel(apply, fontSize);
  Bind(apply, screen, "OnClickApply");
  return root;
}

}  // namespace

// Everything is put directly on `parent`: the button showing the current flag, the full-screen
// closer and the list. The closer is made before the list because later siblings are drawn on top;
// the other way round it would cover the flags.
void ComposeLanguagePicker(Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::Button* current = MakeButton("BtnLanguage", parent, anchorMin, anchorMax, "");
  auto* picker = current->GetGameObject()->AddComponent<LanguageSettingPopupSmall>();
  // One image for each entry of LANGUAGES_NAME, in the same order, so an index in languageImages
  // is also the language's index. Entries are added without a check, because skipping one would
  // shift those after it.
  for (int i = 0; i < static_cast<int>(GameConfig::LANGUAGES_NAME.size()); ++i)
    picker->languageImages.emplace_back(FlagSprite(i));
  auto* shown = MakeRect("Flag", current->GetTransform(), {0.12f, 0.2f}, {0.88f, 0.8f})
                    ->GetGameObject()
                    ->AddComponent<engine::UiImage>();
  // The flag lies over the button's face and must let the tap through to it.
  shown->SetRaycastTarget(false);
  picker->currentLanguageImage = shown;
  Bind(current, picker, "ShowListLanguages");

  // Behind the list, a tap anywhere else closes it.
  RectTransform* close = MakePanel("CloseListLanguages", parent, {0, 0}, {1, 1}, {0, 0, 0, 0.5f}, true);
  Bind(close->GetGameObject()->AddComponent<engine::Button>(), picker, "HideListLanguages");
  RectTransform* list = MakeMenuPanel("ListLanguages", parent, {0.38f, 0.2f}, {0.62f, 0.88f}, kPanelColor);
  auto* column = list->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(8);
  column->SetPadding({0, 0, 24, 24});
  column->SetChildAlignment(engine::TextAnchor::UpperCenter);
  // The column only places its children and leaves their size alone, so the flags keep the 78 x 52
  // set below instead of being stretched over the list.
  column->SetChildControlWidth(false);
  column->SetChildControlHeight(false);
  column->SetChildForceExpandWidth(false);
  column->SetChildForceExpandHeight(false);

  // The pattern for the list's buttons, handed over as languageButtonPrefab. It is switched off on
  // its own as well, since its parent, the closer, is shown together with the list and would
  // otherwise show it too.
  RectTransform* flag =
      MakePanel("LanguageButton", close->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, Color::White(), true);
  flag->SetSizeDelta({78, 52});
  auto* button = flag->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(flag->GetGameObject()->GetComponent<engine::UiImage>());
  flag->GetGameObject()->SetActive(false);

  picker->languageButtonPrefab = button;
  picker->listLanguagesContainer = list->GetGameObject();
  picker->closeListLanguagesButton = close->GetGameObject();
  picker->container = list->GetTransform();
  // The picker starts closed. Both objects are switched off only after they are fully built and
  // stored in the picker's fields.
  list->GetGameObject()->SetActive(false);
  close->GetGameObject()->SetActive(false);
}

// Later siblings are drawn over earlier ones, so the shade comes first, then the frame, the
// heading and the list. The pointers returned belong to objects of the scene; the caller does not
// own them.
SettingsPanel ComposeSettingsPanel() {
  GameObject* root = MakeScreenCanvas("SettingsCanvas", kSettingsSortingOrder)->GetGameObject();
  auto* settings = root->AddComponent<SettingController>();
  Transform* top = root->GetTransform();
  MakePanel("Shade", top, {0, 0}, {1, 1}, kShadeColor, true);
  // Down to the strip, over Home's version line: the panel shows the version at its own foot.
  RectTransform* frame = MakeMenuPanel("Frame", top, {0.03f, 0.01f}, {0.97f, 0.97f}, kPanelColor);
  engine::UiText* version =
      MakeLabel(MakeRect("GameVersion", frame->GetTransform(), {0.05f, 0.01f}, {0.95f, 0.045f}), "", 24);
  FitToBox(version, 24);
  version->GetGameObject()->AddComponent<GameVersionInfo>()->gameVersionText = version;

  // MakeLabel turns raycasts off, so the title has to take them back before the button added to it
  // can receive a tap.
  RectTransform* titleRect = MakeRect("Title", top, {0.2f, 0.9f}, {0.8f, 0.96f});
  engine::UiText* title = MakeLabel(titleRect, "Settings", 52);
  title->SetBold(true);
  // The wide screen's low heading band shrinks the title and the close rather than cutting them.
  FitToBox(title, 52);
  // The hidden debug switch is the title itself.
  title->SetRaycastTarget(true);
  Bind(titleRect->GetGameObject()->AddComponent<engine::Button>(), settings, "OnClickEnableDebugMode");

  engine::Button* close = MakeButton("BtnClose", top, {0.82f, 0.905f}, {0.95f, 0.955f}, "X");
  FitToBox(LabelOf(close), 40);
  MarkBackButton(close);
  // Closing only switches the canvas off. The rows and the controller's references stay, so the
  // panel can be shown again without being composed anew.
  close->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(root), "SetActive", engine::Argument(false)});

  // The name is the first part of kCalibrationRowPath. The panel is nearly invisible but takes
  // touches, so a drag that starts between two rows still reaches the scroll view.
  RectTransform* view = MakePanel("Scroll", top, {0.05f, 0.06f}, {0.95f, 0.89f}, {0, 0, 0, 0.01f}, true);
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
  // Anchored to the top edge with its pivot there, so the content grows downwards and the list
  // opens at its first row.
  RectTransform* content = MakeRect("Content", view->GetTransform(), {0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  scroll->SetContent(content);
  scroll->SetViewport(view);
  scroll->SetHorizontal(false);
  settings->scrollRect = scroll;
  // The frame and its rows end above the bottom banner as it shows; the screen under the panel keeps its
  // banner area while the panel is up.
  root->AddComponent<BannerClearance>()->raised = {frame, view};

  RowBuilder rows(content->GetTransform(), settings);
  ComposeRows(rows, settings, top);
  // Has to follow ComposeRows, as the height is the sum of the rows: the 51 row heights composed
  // there, with the debug panel counted as 4, make 51 x 76 = 3876 units. Set earlier, the list
  // could not be scrolled to its end.
  content->SetSizeDelta({0, rows.Height()});
  // The row can be looked up only after ComposeRows has made it.
  if (RectTransform* row = CalibrationRow(*settings)) PlaceCalibrationScreens(top, row->GetTransform());

  root->SetActive(false);
  return {settings, CalibrationRow(*settings)};
}

// Looks the row up by its path each time instead of keeping a pointer. The result is null if the
// controller's object has no such row.
RectTransform* CalibrationRow(const SettingController& settings) {
  Transform* row = settings.GetTransform()->Find(kCalibrationRowPath);
  return row ? row->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

engine::Button* MakeSettingsButton(Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::Button* button = MakeButton("BtnSettings", parent, anchorMin, anchorMax, "");
  // The button's own caption is empty, so the picture takes its place as a child of the face, with
  // raycasts off so that the tap reaches the button.
  MakeMenuImage(MakeRect("Icon", button->GetTransform(), {0.15f, 0.15f}, {0.85f, 0.85f}), "settings");
  Bind(button, button->GetGameObject()->AddComponent<SettingsButton>(), "OnClick");
  // A scene with the button has the panel to make on its first opening.
  SettingController::SetPanelComposition([] { return ComposeSettingsPanel().settings; });
  return button;
}

// Call this before the drag screen's template is requested. The composing function is passed
// along, not called, so the template's pixel sizes are not taken from the screen as it is at this
// point.
void RegisterSettingsContent() {
  engine::ComponentType::Of<SettingController>();
  engine::ComponentType::Of<SettingsButton>();
  engine::ComponentType::Of<AdjustTapAreaPositionController>();
  engine::ComponentType::Of<LanguageSettingPopupSmall>();
  RegisterBackupPopupsContent();
  engine::Templates::Register(AdjustTapAreaPositionController::kTemplatePath,
                              ComposeAdjustTapAreaPositionScreen);
}

}  // namespace tapline
