// The settings screen: the instance side of SettingController.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/io/data_folder.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/services.h"
#include "engine/text/number_format.h"
#include "game/audio/audio_manager2.h"
#include "game/audio/audio_output_checker.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/home/adjust_tap_area_position_controller.h"
#include "game/menus/home/delay_text.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/localisation/language_setting_popup.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/popups/toasts/translated_toast.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {
namespace {

// Serves as the name under which the bluetooth delay is read and stored, and as the value
// CurrentAudioOutputDeviceSelected is compared with. Both uses must keep the same spelling, or the
// chosen output and its delay drift apart.
constexpr const char* kBluetooth = "bluetooth";
// Step shared by the common zoom and the per-song zoom; both are kept between 0 and kMaxMapZoom.
constexpr float kZoomStep = 0.1f;
constexpr float kTapAreaSlideSeconds = 0.5f;
// Green marks the output whose delay is being edited, white the other one.
const engine::Color kSelectedOutput{0, 1, 0, 1};
const engine::Color kOtherOutput{1, 1, 1, 1};

// Formats with the invariant culture, so the decimal separator does not change with the device's
// language.
std::string PlainText(float value) {
  return engine::NumberFormat::ToString(value, engine::CultureInfo::Invariant());
}

// Shows exactly one decimal, so a zoom of 1 reads "1.0" and the small float error left by repeated
// steps of 0.1 stays out of sight. A failed format gives an empty label instead of an error.
std::string ZoomText(float zoom) {
  return engine::NumberFormat::Format(zoom, "0.0", engine::CultureInfo::Invariant()).ValueOr("");
}

// Labels are optional: a reference that resolves to nothing is skipped, so a layout may leave a
// control out.
void SetLabel(const engine::Ref<engine::UiText>& label, const std::string& text) {
  if (engine::UiText* shown = label.Get()) shown->SetText(text);
}

// A label whose text the screen sets shows it translated and keeps the English text for later sweeps.
void SetTranslatedLabel(const engine::Ref<engine::UiText>& label, const std::string& english) {
  engine::UiText* shown = label.Get();
  if (!shown) return;
  shown->SetText(TranslatedToast::Translate(english));
  if (auto* translator = shown->GetComponent<InScriptTextTranslatorUI>()) translator->SetOriginText(english);
}

// Sets the box to a stored state. The click handlers below do not call it; they change the setting
// and leave the box's own display to the box.
void InitCheckBox(const engine::Ref<CheckBoxAnimation>& box, bool on) {
  if (CheckBoxAnimation* shown = box.Get()) shown->Init(on);
}

// One cyclic step over `count` values; a step back from 0 lands on the last.
int CyclicStep(int value, int step, int count) {
  // Moving 0 up to count first keeps the sum from going negative, where % would give a negative
  // index. With four values, a step back from 0 becomes (4 - 1) % 4 = 3, and a step forward from 3
  // becomes 4 % 4 = 0.
  if (step < 0 && value == 0) value = count;
  return (value + step) % count;
}

// Rounds to one decimal, halves to the even tenth.
float RoundToTenth(float value) {
  // The multiplication is done in double, and nearbyint follows the default rounding mode: 0.25
  // becomes 2.5, then 2, then 0.2.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10) / 10);
}

// Makes a running round's HUD read the settings again. With no round or no HUD there is nothing to
// refresh, so callers may pass a null game.
void ApplyHud(GameController* game) {
  if (!game) return;
  if (GameUI* ui = game->gameUI.Get()) ui->ApplySetting();
}

}  // namespace

// --- Boolean switches ------------------------------------------------------------------------------------

void SettingController::OnSfxClick() {
  // The new state is worked out once and handed to both the stored setting and the audio manager,
  // so the two cannot disagree. The music and vibration switches follow the same pattern.
  const bool on = !isSfxOn();
  SetSfxOn(on);
  AudioManager2::Instance()->EffectOn(on);
}

void SettingController::OnBgMusicClick() {
  const bool on = !isBgMusicOn();
  SetBgMusicOn(on);
  AudioManager2::Instance()->MusicOn(on);
}

// The haptics service holds its own enabled state, so it is told as well as the stored setting.
void SettingController::OnVibrationClick() {
  const bool on = !isVibration();
  SetVibration(on);
  engine::Services::Haptics().SetEnabled(on);
}

// From here to OnTouchEffectRepeatingClick the handlers flip a stored value and pass nothing on to
// a running round themselves. A switch that must take effect in the round at once needs an extra
// call, as the tap area and HUD switches further down have.
void SettingController::OnDisPlayOpNoteClick() {
  SetDisplayOpNote(!isDisplayOpNote());
}
void SettingController::OnShowRatingClick() {
  SetShowRating(!IsShowRating());
}
void SettingController::OnShowComboClick() {
  SetShowCombo(!IsShowCombo());
}
void SettingController::OnShowNoteSplashClick() {
  SetShowNoteSplash(!IsShowNoteSplash());
}
void SettingController::OnShowFlashLightClick() {
  SetFlashLightEnable(!isFlashLightEnable());
}
void SettingController::OnShowCameraEffectClick() {
  SetCameraEffectEnable(!IsCameraEffectEnable());
}
void SettingController::OnShowSongLengthClick() {
  SetShowSongLength(!IsShowSongLength());
}
void SettingController::OnCombineNoteClick() {
  SetCombineNote(!IsCombineNote());
}
void SettingController::OnTouchEffectRepeatingClick() {
  SetTouchEffectRepeatingEnable(!IsTouchEffectRepeatingEnable());
}

// The setting is flipped before the running round is called, because SetTapAreaTransparent is
// given no argument and so cannot learn the new value from this call.
void SettingController::OnTapAreaTransparentClick() {
  SetTapAreaTransparentEnabled(!TapAreaTransparentEnabled());
  if (GameController* game = GameStatic::RunningController()) game->SetTapAreaTransparent();
}

// Besides flipping the setting, this has the running round's chart set up its main and sub notes
// again. Each link from game to music to chart may be absent, for instance when the screen is
// opened outside a round; then just the setting changes.
void SettingController::OnMultiNoteHitEffectClick() {
  SetMultiNoteHitEffectEnable(!MultiNoteHitEffectEnable());
  GameController* game = GameStatic::RunningController();
  MusicController* music = game ? game->musicController.Get() : nullptr;
  if (LevelData* chart = music ? music->levelData.Get() : nullptr) chart->SetupNoteMainOrSub();
}

// This switch and the next two store first and refresh the HUD second, so that ApplySetting runs
// with the new value in place.
void SettingController::OnShowFPSClick() {
  SetShowFPS(!IsShowFPS());
  ApplyHud(GameStatic::RunningController());
}

void SettingController::OnShowHUDClick() {
  SetShowHUD(!IsShowHUD());
  ApplyHud(GameStatic::RunningController());
}

void SettingController::OnGunSFXClick() {
  SetGunSFXOn(!IsGunSFXOn());
  ApplyHud(GameStatic::RunningController());
}

// --- Steppers --------------------------------------------------------------------------------------------

void SettingController::OnIncreaseVolume() {
  StepVolume(1);
}
void SettingController::OnDecreaseVolume() {
  StepVolume(-1);
}

// The level is a whole number from 0 to 10, and stepping past either end leaves it there. Level 7
// lights the first seven icons and gives a CurrentVolume of 0.7. Level and fraction are both
// stored before ApplyVolume, which is handed neither.
void SettingController::StepVolume(int step) {
  const int level = std::clamp(VolumeLevel() + step, 0, 10);
  SetVolumeLevel(level);
  OnUpdateVolumeUI(level);
  CurrentVolume = static_cast<float>(level) / 10;
  ApplyVolume();
}

// Lights the icons whose index is below the level: level 0 lights none, and level 3 lights those
// at 0, 1 and 2. Empty slots in the list are skipped but still count as positions.
void SettingController::OnUpdateVolumeUI(int level) {
  for (size_t i = 0; i < volumeIcons.size(); ++i)
    if (engine::GameObject* icon = volumeIcons[i].Get()) icon->SetActive(static_cast<int>(i) < level);
}

void SettingController::OnAddRiduzIvuePlayerSensitivity() {
  StepSensitivity(0.1f);
}
void SettingController::OnMinusRiduzIvuPlayerSensitivity() {
  StepSensitivity(-0.1f);
}

// Only the limit in the direction of travel is applied, 10 going up and 0.5 going down. A stored
// value outside the range therefore moves step by step when it heads back, instead of jumping to
// the limit. Rounding to a tenth removes the error that adding 0.1f again and again would build
// up.
void SettingController::StepSensitivity(float step) {
  const float moved = PlayerSensitivity() + step;
  const float sensitivity = RoundToTenth(step > 0 ? std::min(moved, 10.0f) : std::max(moved, 0.5f));
  SetPlayerSensitivity(sensitivity);
  SetLabel(txtRiduzIvuPlayerSensitivity, PlainText(sensitivity));
}

void SettingController::OnAddQuality() {
  StepQuality(1);
}
void SettingController::OnMinusQuality() {
  StepQuality(-1);
}

// Steps through the engine's own list of quality names and wraps at both ends, so the stored
// number is an index into that list.
void SettingController::StepQuality(int step) {
  SetQuality(CyclicStep(Quality(), step, static_cast<int>(engine::Screen::QualityNames().size())));
  RefreshQualityText();
}

// More than a text refresh: it also hands the stored level to the engine. RefreshAllControls calls
// it, so showing the settings for the first time applies the quality level too.
void SettingController::RefreshQualityText() {
  const int level = Quality();
  SetTranslatedLabel(txtQualitySetting, engine::Screen::QualityNames()[static_cast<size_t>(level)]);
  engine::Screen::SetQualityLevel(level);
}

void SettingController::OnIncreaseFPS() {
  StepFps(1);
}
void SettingController::OnDecreaseFPS() {
  StepFps(-1);
}

// An index of -1, which Start sets when the stored rate is not in the list, works in both
// directions: a step up gives 0, and a step down gives -2, which wraps to the last option. An
// empty list leaves everything as it was.
void SettingController::StepFps(int step) {
  const int count = static_cast<int>(fpsOptions.size());
  if (count == 0) return;
  fpsIndex += step;
  if (fpsIndex >= count) fpsIndex = 0;
  if (fpsIndex < 0) fpsIndex = count - 1;
  ApplySelectedFps();
}

// Needs fpsIndex to be a valid position, which StepFps ensures before calling. The label shows the
// rate as read back from the setting, and SetFPS comes last, once the new rate is stored.
void SettingController::ApplySelectedFps() {
  SetFPSSetting(fpsOptions[static_cast<size_t>(fpsIndex)]);
  SetLabel(txtFPSSetting, std::to_string(FPS()));
  SetFPS();
}

void SettingController::OnNextLanguageIndex() {
  StepLanguage(1);
}
void SettingController::OnPreviousLanguageIndex() {
  StepLanguage(-1);
}

// The stored language is an index into LANGUAGES_CODE, so reordering that list would change what
// an already stored choice means.
void SettingController::StepLanguage(int step) {
  SetCurrentLanguage(
      CyclicStep(CurrentLanguage(), step, static_cast<int>(GameConfig::LANGUAGES_CODE.size())));
  OnUpdateLanguageText();
}

// Retranslates just the objects under this screen, which keeps each step cheap. The rest of the
// loaded scenes follow in OnDisable, if the language ended up different. It is also the callback
// for the language popup's closing, so it reads the current language and takes no argument.
void SettingController::OnUpdateLanguageText() {
  SetLabel(txtLanguageSetting, CurrentLanguageName());
  TextTranslatorUI::UpdateAllUnder(*GetGameObject());
}

// There are two servers, so stepping forward and stepping back are the same flip.
void SettingController::OnNextServer() {
  SetUseMainServer(!IsUseMainServer());
  OnUpdateServerText();
}
void SettingController::OnPreviousServer() {
  OnNextServer();
}

void SettingController::OnUpdateServerText() {
  SetLabel(txtServerSetting, IsUseMainServer() ? "S1" : "S2");
}

// Stored directions other than 1 turn into 1, and 1 turns into 0. The check box treats 1 as on.
void SettingController::OnNoteDirectionClick() {
  SetCurrentNoteDirection(CurrentNoteDirection() != 1 ? 1 : 0);
}

// --- Stage zoom ------------------------------------------------------------------------------------------

void SettingController::OnNextCommonMapZoom() {
  // Going up needs just the upper bound and going down just the lower one. The label then reads
  // the stored value back, so it shows what was kept.
  SetCommonMapZoom(std::min(CommonMapZoom() + kZoomStep, kMaxMapZoom));
  ShowCommonMapZoom();
}

void SettingController::OnPreviousCommonMapZoom() {
  SetCommonMapZoom(std::max(CommonMapZoom() - kZoomStep, 0.0f));
  ShowCommonMapZoom();
}

void SettingController::ShowCommonMapZoom() {
  SetLabel(txtCommonMapZoomSetting, ZoomText(CommonMapZoom()));
}

void SettingController::OnNextCurrentMapZoom() {
  StepCurrentMapZoom(kZoomStep);
}
void SettingController::OnPreviousCurrentMapZoom() {
  StepCurrentMapZoom(-kZoomStep);
}

// This zoom belongs to the song of the running round, so without a round there is no key to store
// it under and the click does nothing. The map itself is resized when the screen closes, through
// UpdateMapSize in OnDisable.
void SettingController::StepCurrentMapZoom(float step) {
  const GameController* game = GameStatic::RunningController();
  if (!game) return;
  const float zoom = std::clamp(GetMapZoomSetting(game->songID) + step, 0.0f, kMaxMapZoom);
  SetMapZoomSetting(game->songID, zoom);
  SetLabel(txtCurrentMapZoomSetting, ZoomText(zoom));
}

// --- Note delay per audio output -------------------------------------------------------------------------

void SettingController::OnAddDelayTime() {
  StepDelay(GameConfig::ADJUST_LATENCY_TIME_STEP);
}
void SettingController::OnMinusDelayTime() {
  StepDelay(-GameConfig::ADJUST_LATENCY_TIME_STEP);
}

// The delay may be negative or positive, up to MAX_LATENCY_AUDIO_TIME either way. Reading and
// writing use the same output name, so adjusting the speaker leaves the bluetooth delay untouched.
// With a limit of 500 and a step of 10, a delay of 495 goes to 500 and stays there.
void SettingController::StepDelay(int step) {
  const auto limit = static_cast<float>(GameConfig::MAX_LATENCY_AUDIO_TIME);
  const std::string& output = CurrentAudioOutputDeviceSelected;
  SetTimeNoteDelay(std::clamp(GetTimeNoteDelay(output) + static_cast<float>(step), -limit, limit), output);
  UpdateDelayTimeText();
}

// Clearing the name selects the internal speaker, since UpdateAudioOutputDeviceSelected takes
// every name other than kBluetooth for it. The delay text must be refreshed as well, because each
// output has a delay of its own.
void SettingController::OnSelectInternalDeviceSpeakerSetting() {
  CurrentAudioOutputDeviceSelected.clear();
  UpdateAudioOutputDeviceSelected();
  UpdateDelayTimeText();
}

void SettingController::OnSelectBluetoothDeviceSpeakerSetting() {
  CurrentAudioOutputDeviceSelected = kBluetooth;
  UpdateAudioOutputDeviceSelected();
  UpdateDelayTimeText();
}

// Reads the delay of the selected output, so CurrentAudioOutputDeviceSelected has to be set before
// this is called.
void SettingController::UpdateDelayTimeText() {
  SetLabel(txtDelayTime, DelayText(GetTimeNoteDelay(CurrentAudioOutputDeviceSelected)));
}

// Colours both buttons on every call, so the one selected before loses its highlight.
void SettingController::UpdateAudioOutputDeviceSelected() {
  const bool bluetooth = CurrentAudioOutputDeviceSelected == kBluetooth;
  if (engine::UiImage* speaker = buttonInternalSpeaker.Get())
    speaker->SetColor(bluetooth ? kOtherOutput : kSelectedOutput);
  if (engine::UiImage* headphones = buttonHeadphones.Get())
    headphones->SetColor(bluetooth ? kSelectedOutput : kOtherOutput);
}

// Picks the output that is in use now, overriding an earlier choice by hand. While
// ADJUST_LATENCY_ENABLE is below 1, the connection is not even queried and the selection falls to
// the speaker.
void SettingController::DetectAudioOutput() {
  const bool bluetooth =
      GameConfig::ADJUST_LATENCY_ENABLE >= 1 && AudioOutputChecker::IsBluetoothOutputConnected();
  CurrentAudioOutputDeviceSelected = bluetooth ? kBluetooth : "";
}

// --- Tap line --------------------------------------------------------------------------------------------

void SettingController::OnAddTapAreaPosition() {
  StepTapAreaPosition(1);
}
void SettingController::OnMinusTapAreaPosition() {
  StepTapAreaPosition(-1);
}

// The number of choices varies: the list gains a fourth entry once a custom height exists, and the
// stepper then wraps over four instead of three.
void SettingController::StepTapAreaPosition(int step) {
  const int count = static_cast<int>(tapAreaPositionOptions.size());
  SetTapAreaPositionSetting(CyclicStep(TapAreaPositionSetting(), step, count));
  RefreshTapAreaPosition();
}

// Updates the label and, in a running round, moves the tap line. Rounds whose IsHasNoteDownToUp is
// true keep their line where it is. Start also reaches this through RefreshAllControls, so it runs
// without a click too.
void SettingController::RefreshTapAreaPosition() {
  const int option = TapAreaPositionSetting();
  // Position 3 is the custom choice. It shows its height as a plain number, which needs no
  // translation.
  if (option == 3 && HasCustomTapAreaPosition()) {
    SetLabel(txtTapAreaPositionSetting, PlainText(CustomTapAreaPosition()));
  } else {
    // Custom without a height of its own stands for the default choice.
    const bool listed = static_cast<size_t>(option) < tapAreaPositionOptions.size();
    // The cast to an unsigned type makes a negative option fail the range test as well, so the
    // index used below comes from the list or from the configured default.
    const int shown = listed ? option : GameConfig::TAP_AREA_POS_SETTING;
    SetTranslatedLabel(txtTapAreaPositionSetting, tapAreaPositionOptions[static_cast<size_t>(shown)]);
  }
  // The stored position is the fallback height; in a running round it is replaced by the one the
  // game calculates.
  float y = TapAreaPosition();
  GameController* game = GameStatic::RunningController();
  if (game && !game->IsHasNoteDownToUp()) {
    // The round must load the new position before it slides the line and before the height is
    // calculated, or both would work from the old setting.
    game->LoadTapAreaPositionConfig();
    game->UpdateTapAreaPosition(kTapAreaSlideSeconds);
    y = game->CalculateTapAreaPositionY();
    // The waiting notes move with the line.
    if (lastTapAreaY != 0) game->UpdateBoxPosition(y - lastTapAreaY);
  }
  // Remembered so that the next change can shift the notes by the difference: from -3 to -2.5
  // moves them by 0.5. A remembered 0 counts as no earlier height, and then no shift is made.
  lastTapAreaY = y;
}

// The adjusting screen is created from its template on first use and kept; later clicks just
// activate it again. If the template cannot be loaded, the error is logged and nothing opens, and
// the next click tries again.
void SettingController::OnShowCustomTapAreaPositionScreen() {
  if (!adjustTapAreaScreen) {
    const auto* source = engine::Templates::LoadComponent<AdjustTapAreaPositionController>(
        AdjustTapAreaPositionController::kTemplatePath);
    if (!source) {
      DebugLogger::LogError(std::string("No template ") + AdjustTapAreaPositionController::kTemplatePath);
      return;
    }
    AdjustTapAreaPositionController* screen = engine::Instantiate(source);
    // Gives the new screen its way back to this controller; this is done once, as the same
    // instance is reused.
    screen->settingController = this;
    adjustTapAreaScreen = screen;
  }
  adjustTapAreaScreen->GetGameObject()->SetActive(true);
}

// The height is stored first because RefreshTapAreaPosition shows a number for option 3 only if a
// custom height exists. The option list grows from three entries to four the first time, and later
// heights overwrite the fourth, so it does not keep growing.
void SettingController::OnUpdateCustomTapAreaPosition(float screenY) {
  SetCustomTapAreaPosition(screenY);
  if (tapAreaPositionOptions.size() == 3)
    tapAreaPositionOptions.push_back(PlainText(screenY));
  else
    tapAreaPositionOptions[3] = PlainText(screenY);
  SetTapAreaPositionSetting(3);
  RefreshTapAreaPosition();
}

// --- Clearing and restarting -----------------------------------------------------------------------------

void SettingController::OClearCachedDataButtonClicked() {
  // A directory that cannot be deleted is logged and the remaining caches are still cleared.
  const engine::Status banners =
      StorageRegistry::Instance().Files().DeleteDirectory(engine::DataFolder::Path() / "CloudBannerImage");
  if (!banners.Ok())
    DebugLogger::LogError("The cached banners could not be deleted: " + banners.ErrorMessage());
  if (LevelController* level = LevelController::ins.Get()) level->ClearAllCachedSongAssets();
  SelectedCharacterResource::Instance()->DeleteAllDownloadedAssetFiles();
  IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  // Both song data times go back to a default DateTime, so the time of the last load is forgotten
  // along with the cached files.
  selections.SetSongDataTime(engine::DateTime());
  selections.SetSongDataAdsTime(engine::DateTime());
  TranslatedToast::ShowById("text_3007", "Successfully");
}

// Wipes every stored preference, not just those this screen edits, and does so before the home
// scene loads, so that scene starts from the cleared values.
void SettingController::OnClearData() {
  engine::PlayerPrefs::DeleteAll();
  OnRestartApp();
}

// The process keeps running: this loads the home scene again. The loader's started and finished
// marks are cleared beforehand for both sets of song data, so neither still counts as loading or
// loaded.
void SettingController::OnRestartApp() {
  if (SongDataLoaderController* loader = SongDataLoaderController::ins.Get()) {
    loader->isStartDownloadSongData = false;
    loader->isDownloadedSongData = false;
    loader->isStartDownloadSongDataAds = false;
    loader->isDownloadedSongDataAds = false;
  }
  engine::SceneManager::LoadScene(SceneController::SCENE_HOME);
}

// --- Debug -----------------------------------------------------------------------------------------------

void SettingController::OnClickEnableDebugMode() {
  // With DEBUG_MODE_ENABLE below 1, taps are not even counted.
  if (GameConfig::DEBUG_MODE_ENABLE < 1) return;
  // The first four taps just count; the fifth goes through.
  if (++debugTapCount < 5) return;
  if (ToastManager* toasts = ToastManager::Instance()) (void)toasts->showToast("Debug mode enabled!");
  // Set before the scene loads, since Start reads this flag to decide whether the debug panel is
  // shown.
  PlayerDataStore::IsDebugMode = true;
  engine::SceneManager::LoadScene(SceneController::SCENE_HOME);
}

// The three remote switches are stored as 0 or 1, hence the numbers instead of a negated bool.
void SettingController::ToogleEnableRemoteConfig() {
  PlayerDataStore::SetRemoteConfigEnabled(PlayerDataStore::IsRemoteConfigEnabled() ? 0 : 1);
}
void SettingController::ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA() {
  PlayerDataStore::SetLoadSongDataRemoteEnabled(PlayerDataStore::IsLoadSongDataRemoteEnabled() ? 0 : 1);
}
void SettingController::ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL() {
  PlayerDataStore::SetCharacterCloudUrlRemoteEnabled(PlayerDataStore::IsCharacterCloudUrlRemoteEnabled() ? 0
                                                                                                         : 1);
}

void SettingController::OnSongDataUrlChanged() {
  if (const engine::InputField* input = debugSongDataUrl.Get())
    PlayerDataStore::SetDebugSongDataUrl(input->Text());
}

// --- Showing and hiding ----------------------------------------------------------------------------------

void SettingController::RefreshAllControls() {
  InitCheckBox(settingSFX, isSfxOn());
  InitCheckBox(settingMusic, isBgMusicOn());
  InitCheckBox(settingVibration, isVibration());
  InitCheckBox(settingOpponentNote, isDisplayOpNote());
  InitCheckBox(settingShowRating, IsShowRating());
  InitCheckBox(settingShowCombo, IsShowCombo());
  InitCheckBox(settingShowNoteSplash, IsShowNoteSplash());
  InitCheckBox(settingShowFlashLight, isFlashLightEnable());
  InitCheckBox(settingShowCameraEffect, IsCameraEffectEnable());
  InitCheckBox(settingShowFPS, IsShowFPS());
  InitCheckBox(settingShowSongLength, IsShowSongLength());
  InitCheckBox(settingShowHUD, IsShowHUD());
  InitCheckBox(settingGunSFX, IsGunSFXOn());
  InitCheckBox(settingCombineNote, IsCombineNote());
  InitCheckBox(settingTapAreaTransparent, TapAreaTransparentEnabled());
  InitCheckBox(settingMultiNoteHitEffect, MultiNoteHitEffectEnable());
  InitCheckBox(settingTouchEffectRepeating, IsTouchEffectRepeatingEnable());
  InitCheckBox(settingNoteDirection, CurrentNoteDirection() == 1);

  // The output has to be detected before the next two calls, which colour the buttons and show the
  // delay for whichever output is selected.
  DetectAudioOutput();
  UpdateAudioOutputDeviceSelected();
  UpdateDelayTimeText();

  SetLabel(txtRiduzIvuPlayerSensitivity, PlainText(PlayerSensitivity()));
  RefreshQualityText();
  SetLabel(txtFPSSetting, std::to_string(FPS()));
  RefreshTapAreaPosition();
  OnUpdateLanguageText();
  OnUpdateServerText();
  OnUpdateVolumeUI(VolumeLevel());
  ShowCommonMapZoom();

  // The per-song zoom makes sense only with a song being played, so the row around its label is
  // hidden when there is no running round.
  const GameController* game = GameStatic::RunningController();
  if (game) SetLabel(txtCurrentMapZoomSetting, ZoomText(GetMapZoomSetting(game->songID)));
  if (engine::UiText* zoom = txtCurrentMapZoomSetting.Get())
    if (engine::Transform* row = zoom->GetTransform()->Parent())
      row->GetGameObject()->SetActive(game != nullptr);

  InitCheckBox(settingEnableRemoteConfig, PlayerDataStore::IsRemoteConfigEnabled());
  InitCheckBox(settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA,
               PlayerDataStore::IsLoadSongDataRemoteEnabled());
  InitCheckBox(settingEnableRemoteConfig_CHARACTER_CLOUD_URL,
               PlayerDataStore::IsCharacterCloudUrlRemoteEnabled());
  // The field is filled without raising its change event, so showing the stored text is not taken
  // for an edit by the player.
  if (engine::InputField* input = debugSongDataUrl.Get())
    input->SetTextWithoutNotify(PlayerDataStore::GetDebugSongDataUrl());

  if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// Runs on each showing, while Start runs once. The delays and the language noted here are what
// OnDisable compares with, so they must be taken before the player can change anything. The output
// is detected again because headphones may have been connected since the last showing.
void SettingController::OnEnable() {
  deviceDelayOnShow = GetTimeNoteDelay("");
  bluetoothDelayOnShow = GetTimeNoteDelay(kBluetooth);
  languageOnShow = CurrentLanguage();
  // The callback holds a bare pointer to this screen, so OnDisable has to clear it; otherwise a
  // popup closing later could call into a screen that no longer exists.
  LanguageSettingPopup::onClosed = [this] { OnUpdateLanguageText(); };
  DetectAudioOutput();
  UpdateAudioOutputDeviceSelected();
  UpdateDelayTimeText();
}

void SettingController::Start() {
  // Screens faster than 60 get a third choice: a maxFPS of 120 offers 30, 60 and 120. Otherwise
  // the list stays as it was.
  if (maxFPS() > 60) fpsOptions = {30, 60, maxFPS()};
  const auto found = std::find(fpsOptions.begin(), fpsOptions.end(), FPS());
  // A stored rate missing from the list gives -1, which StepFps can start from; the stored rate
  // itself is left alone until the player steps.
  fpsIndex = found == fpsOptions.end() ? -1 : static_cast<int>(found - fpsOptions.begin());
  // The option list must match the stored choice before RefreshAllControls reads both. A custom
  // height adds the fourth entry; the custom choice without a height is put back to the configured
  // default.
  if (HasCustomTapAreaPosition())
    tapAreaPositionOptions.push_back(PlainText(CustomTapAreaPosition()));
  else if (TapAreaPositionSetting() == 3)
    SetTapAreaPositionSetting(GameConfig::TAP_AREA_POS_SETTING);
  RefreshAllControls();
  if (engine::GameObject* panel = debugPanel.Get()) panel->SetActive(PlayerDataStore::IsDebugMode);
}

// Hands the running round what was changed here: the note delay, the HUD settings and the map
// size. This happens on hiding because steppers such as the delay and the zoom do not touch the
// round while the screen is open.
void SettingController::OnDisable() {
  LanguageSettingPopup::onClosed = nullptr;
  if (GameController* game = GameStatic::RunningController()) {
    game->LoadNoteTimeDelayConfig();
    ApplyHud(game);
    game->UpdateMapSize();
  }
  // Going through every loaded scene is worth it only if the language differs from the one on
  // opening; stepping away and back again costs nothing.
  if (CurrentLanguage() != languageOnShow) TextTranslatorUI::UpdateAllInLoadedScenes();
  ReportLatencyChange();
}

// Sends at most one event per showing, and the speaker comes first: if both delays changed, just
// ":device" is reported. A delay that was moved and then put back counts as unchanged.
void SettingController::ReportLatencyChange() const {
  const float device = GetTimeNoteDelay("");
  const float bluetooth = GetTimeNoteDelay(kBluetooth);
  std::string output;
  float delay = 0;
  if (device != deviceDelayOnShow) {
    output = ":device";
    delay = device;
  } else if (bluetooth != bluetoothDelayOnShow) {
    output = ":bluetooth";
    delay = bluetooth;
  } else {
    return;
  }
  // The event name joins model and output, as in "AdjustLatency:" + model + ":bluetooth", and the
  // value is the delay rounded to a whole number, halves to the even one.
  const std::string model = engine::Services::Device().DeviceModel();
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("AdjustLatency:" + model + output,
                                                       static_cast<int>(std::nearbyint(delay)));
}

// Registers fields and click handlers by name. The strings are separate from the members, so
// renaming a member does not rename its entry, and the unusual spellings are part of the
// registered names. Whatever looks a handler up by name depends on the string staying the same.
void SettingController::Describe(engine::TypeBuilder<SettingController>& type) {
  using S = SettingController;
  type.Field("buttonInternalSpeaker", &S::buttonInternalSpeaker)
      .Field("buttonHeadphones", &S::buttonHeadphones)
      .Field("txtDelayTime", &S::txtDelayTime)
      .Field("settingSFX", &S::settingSFX)
      .Field("settingMusic", &S::settingMusic)
      .Field("settingVibration", &S::settingVibration)
      .Field("settingOpponentNote", &S::settingOpponentNote)
      .Field("settingShowRating", &S::settingShowRating)
      .Field("settingShowCombo", &S::settingShowCombo)
      .Field("settingShowNoteSplash", &S::settingShowNoteSplash)
      .Field("settingShowFlashLight", &S::settingShowFlashLight)
      .Field("settingShowCameraEffect", &S::settingShowCameraEffect)
      .Field("settingShowFPS", &S::settingShowFPS)
      .Field("settingShowSongLength", &S::settingShowSongLength)
      .Field("settingShowHUD", &S::settingShowHUD)
      .Field("settingGunSFX", &S::settingGunSFX)
      .Field("settingCombineNote", &S::settingCombineNote)
      .Field("settingNoteDirection", &S::settingNoteDirection)
      .Field("settingTapAreaTransparent", &S::settingTapAreaTransparent)
      .Field("settingMultiNoteHitEffect", &S::settingMultiNoteHitEffect)
      .Field("settingTouchEffectRepeating", &S::settingTouchEffectRepeating)
      .Field("txtRiduzIvuPlayerSensitivity", &S::txtRiduzIvuPlayerSensitivity)
      .Field("txtQualitySetting", &S::txtQualitySetting)
      .Field("txtFPSSetting", &S::txtFPSSetting)
      .Field("txtTapAreaPositionSetting", &S::txtTapAreaPositionSetting)
      .Field("txtLanguageSetting", &S::txtLanguageSetting)
      .Field("txtServerSetting", &S::txtServerSetting)
      .Field("txtCommonMapZoomSetting", &S::txtCommonMapZoomSetting)
      .Field("txtCurrentMapZoomSetting", &S::txtCurrentMapZoomSetting)
      .Field("volumeIcons", &S::volumeIcons)
      .Field("debugPanel", &S::debugPanel)
      .Field("settingEnableRemoteConfig", &S::settingEnableRemoteConfig)
      .Field("settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA",
             &S::settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA)
      .Field("settingEnableRemoteConfig_CHARACTER_CLOUD_URL",
             &S::settingEnableRemoteConfig_CHARACTER_CLOUD_URL)
      .Field("debugSongDataUrl", &S::debugSongDataUrl)
      .Field("scrollRect", &S::scrollRect)
      .Field("adjustTapAreaScreen", &S::adjustTapAreaScreen)
      .Operation("OnSfxClick", &S::OnSfxClick)
      .Operation("OnBgMusicClick", &S::OnBgMusicClick)
      .Operation("OnVibrationClick", &S::OnVibrationClick)
      .Operation("OnDisPlayOpNoteClick", &S::OnDisPlayOpNoteClick)
      .Operation("OnShowRatingClick", &S::OnShowRatingClick)
      .Operation("OnShowComboClick", &S::OnShowComboClick)
      .Operation("OnShowNoteSplashClick", &S::OnShowNoteSplashClick)
      .Operation("OnShowFlashLightClick", &S::OnShowFlashLightClick)
      .Operation("OnShowCameraEffectClick", &S::OnShowCameraEffectClick)
      .Operation("OnShowSongLengthClick", &S::OnShowSongLengthClick)
      .Operation("OnCombineNoteClick", &S::OnCombineNoteClick)
      .Operation("OnTouchEffectRepeatingClick", &S::OnTouchEffectRepeatingClick)
      .Operation("OnTapAreaTransparentClick", &S::OnTapAreaTransparentClick)
      .Operation("OnMultiNoteHitEffectClick", &S::OnMultiNoteHitEffectClick)
      .Operation("OnShowFPSClick", &S::OnShowFPSClick)
      .Operation("OnShowHUDClick", &S::OnShowHUDClick)
      .Operation("OnGunSFXClick", &S::OnGunSFXClick)
      .Operation("OnIncreaseVolume", &S::OnIncreaseVolume)
      .Operation("OnDecreaseVolume", &S::OnDecreaseVolume)
      .Operation("OnAddRiduzIvuePlayerSensitivity", &S::OnAddRiduzIvuePlayerSensitivity)
      .Operation("OnMinusRiduzIvuPlayerSensitivity", &S::OnMinusRiduzIvuPlayerSensitivity)
      .Operation("OnAddQuality", &S::OnAddQuality)
      .Operation("OnMinusQuality", &S::OnMinusQuality)
      .Operation("OnIncreaseFPS", &S::OnIncreaseFPS)
      .Operation("OnDecreaseFPS", &S::OnDecreaseFPS)
      .Operation("OnAddTapAreaPosition", &S::OnAddTapAreaPosition)
      .Operation("OnMinusTapAreaPosition", &S::OnMinusTapAreaPosition)
      .Operation("OnShowCustomTapAreaPositionScreen", &S::OnShowCustomTapAreaPositionScreen)
      .Operation<float>("OnUpdateCustomTapAreaPosition", &S::OnUpdateCustomTapAreaPosition)
      .Operation("OnNextLanguageIndex", &S::OnNextLanguageIndex)
      .Operation("OnPreviousLanguageIndex", &S::OnPreviousLanguageIndex)
      .Operation("OnNextCommonMapZoom", &S::OnNextCommonMapZoom)
      .Operation("OnPreviousCommonMapZoom", &S::OnPreviousCommonMapZoom)
      .Operation("OnNextCurrentMapZoom", &S::OnNextCurrentMapZoom)
      .Operation("OnPreviousCurrentMapZoom", &S::OnPreviousCurrentMapZoom)
      .Operation("OnAddDelayTime", &S::OnAddDelayTime)
      .Operation("OnMinusDelayTime", &S::OnMinusDelayTime)
      .Operation("OnSelectInternalDeviceSpeakerSetting", &S::OnSelectInternalDeviceSpeakerSetting)
      .Operation("OnSelectBluetoothDeviceSpeakerSetting", &S::OnSelectBluetoothDeviceSpeakerSetting)
      .Operation("OnNoteDirectionClick", &S::OnNoteDirectionClick)
      .Operation("OnNextServer", &S::OnNextServer)
      .Operation("OnPreviousServer", &S::OnPreviousServer)
      .Operation("OClearCachedDataButtonClicked", &S::OClearCachedDataButtonClicked)
      .Operation("OnClearData", &S::OnClearData)
      .Operation("OnRestartApp", &S::OnRestartApp)
      .Operation("OnClickEnableDebugMode", &S::OnClickEnableDebugMode)
      .Operation("ToogleEnableRemoteConfig", &S::ToogleEnableRemoteConfig)
      .Operation("ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA",
                 &S::ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA)
      .Operation("ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL",
                 &S::ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL)
      .Operation("OnSongDataUrlChanged", &S::OnSongDataUrlChanged);
}

}  // namespace tapline
