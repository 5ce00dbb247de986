#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/settings_store.h"
#include "game/ui/animation/check_box_animation.h"

namespace tapline {

class AdjustTapAreaPositionController;

// The settings screen, over the settings store it inherits: a scrolling panel whose controls each change and
// show one setting. The screen works in the menus and over a running game, where the steps that concern play
// also reach the game controller.
class SettingController : public engine::Component, public SettingsStore {
 public:
  // CurrentVolume to the game's sounds and, once there is an ad manager, to the ads.
  static void ApplyVolume();
  // The stored settings at start (the level controller's and Home's): the first language, haptics,
  // quality, frame rate and the volume (a stored level outside 0 to 10 is clamped).
  static void ApplySetting();

  // The settings panel of the loaded scenes, hidden until shown. Most visits to a scene never open it,
  // so it is made on the first ask, by the composition registered here; null when none is.
  static SettingController* Panel();
  // Returns the composition it replaces.
  static std::function<SettingController*()> SetPanelComposition(std::function<SettingController*()> compose);
  // Shows the panel, making it first if needed: what the settings buttons call.
  static void ShowPanel();

  // --- The settings screen (the instance side) ------------------------------------------------------
  // Names of the first three tap-area choices (also their translation keys); a fourth entry holds the
  // custom height's text once there is one.
  std::vector<std::string> tapAreaPositionOptions{"LOW", "MEDIUM", "HIGH"};
  engine::Ref<engine::UiImage> buttonInternalSpeaker;
  engine::Ref<engine::UiImage> buttonHeadphones;
  engine::Ref<engine::UiText> txtDelayTime;
  engine::Ref<CheckBoxAnimation> settingSFX, settingMusic, settingVibration, settingOpponentNote,
      settingShowRating, settingShowCombo, settingShowNoteSplash, settingShowFlashLight,
      settingShowCameraEffect, settingShowFPS, settingShowSongLength, settingShowHUD, settingGunSFX,
      settingCombineNote, settingTapAreaTransparent, settingMultiNoteHitEffect, settingTouchEffectRepeating,
      settingNoteDirection;
  engine::Ref<engine::UiText> txtRiduzIvuPlayerSensitivity, txtQualitySetting, txtFPSSetting,
      txtTapAreaPositionSetting, txtLanguageSetting, txtServerSetting, txtCommonMapZoomSetting,
      txtCurrentMapZoomSetting;
  // One per volume step; icon i shows while i is below the level.
  std::vector<engine::Ref<engine::GameObject>> volumeIcons;
  engine::Ref<engine::GameObject> debugPanel;
  engine::Ref<CheckBoxAnimation> settingEnableRemoteConfig,
      settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA, settingEnableRemoteConfig_CHARACTER_CLOUD_URL;
  engine::Ref<engine::InputField> debugSongDataUrl;
  std::vector<int> fpsOptions{30, 60};
  // The shown frame rate's place in fpsOptions; -1 when the stored rate is none of them.
  int fpsIndex = -1;
  int languageOnShow = 1;
  engine::Ref<engine::ScrollRect> scrollRect;
  float deviceDelayOnShow = 0;
  float bluetoothDelayOnShow = 0;
  engine::Ref<AdjustTapAreaPositionController> adjustTapAreaScreen;
  // The tap line's height at the last refresh; 0 before the first.
  float lastTapAreaY = 0;
  int debugTapCount = 0;

  // Each flips its stored setting; the check box flips its own picture.
  void OnSfxClick();
  void OnBgMusicClick();
  void OnVibrationClick();
  void OnDisPlayOpNoteClick();
  void OnShowRatingClick();
  void OnShowComboClick();
  void OnShowNoteSplashClick();
  void OnShowFlashLightClick();
  void OnShowCameraEffectClick();
  void OnShowSongLengthClick();
  void OnCombineNoteClick();
  void OnTouchEffectRepeatingClick();
  void OnTapAreaTransparentClick();
  void OnMultiNoteHitEffectClick();
  // The HUD switches a running game shows at once.
  void OnShowFPSClick();
  void OnShowHUDClick();
  void OnGunSFXClick();
  void OnIncreaseVolume();
  void OnDecreaseVolume();
  void OnAddRiduzIvuePlayerSensitivity();
  void OnMinusRiduzIvuPlayerSensitivity();
  void OnAddQuality();
  void OnMinusQuality();
  void OnIncreaseFPS();
  void OnDecreaseFPS();
  void OnAddTapAreaPosition();
  void OnMinusTapAreaPosition();
  // Opens the drag screen of the custom tap line, made from its template on first use.
  void OnShowCustomTapAreaPositionScreen();
  // The drag screen's result: a screen height in pixels, which becomes the custom (fourth) choice.
  void OnUpdateCustomTapAreaPosition(float screenY);
  void OnNextLanguageIndex();
  void OnPreviousLanguageIndex();
  void OnNextCommonMapZoom();
  void OnPreviousCommonMapZoom();
  // The running song's own zoom; nothing without a game.
  void OnNextCurrentMapZoom();
  void OnPreviousCurrentMapZoom();
  void OnAddDelayTime();
  void OnMinusDelayTime();
  void OnSelectInternalDeviceSpeakerSetting();
  void OnSelectBluetoothDeviceSpeakerSetting();
  void OnNoteDirectionClick();
  void OnNextServer();
  void OnPreviousServer();
  // Deletes the downloaded banners, songs and characters and lets both catalogues expire.
  void OClearCachedDataButtonClicked();
  // Deletes every preference, then starts again from Home so nothing read before survives in memory.
  void OnClearData();
  void OnRestartApp();
  // The hidden switch: the fifth tap and every later one turn debug mode on and reload Home.
  void OnClickEnableDebugMode();
  void ToogleEnableRemoteConfig();
  void ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA();
  void ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL();
  void OnSongDataUrlChanged();

  // Refreshes that other screens call too.
  void UpdateDelayTimeText();
  void UpdateAudioOutputDeviceSelected();
  // Shows the chosen language's name and re-translates the texts under the screen, inactive ones included.
  void OnUpdateLanguageText();
  void OnUpdateServerText();
  void OnUpdateVolumeUI(int level);

  // First show: the frame-rate and tap-area choices, every control, the debug panel.
  void Start() override;
  // Every show: the delays and the language to compare at hiding, the audio output.
  void OnEnable() override;
  // In a game the delay, the HUD and the zoom are applied; a changed language reaches every text; a
  // changed delay is reported once.
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<SettingController>& type);

 private:
  void RefreshAllControls();
  void RefreshQualityText();
  void RefreshTapAreaPosition();
  void ApplySelectedFps();
  void DetectAudioOutput();
  void StepLanguage(int step);
  void StepQuality(int step);
  void StepTapAreaPosition(int step);
  void StepSensitivity(float step);
  void StepVolume(int step);
  void StepFps(int step);
  void StepDelay(int step);
  void StepCurrentMapZoom(float step);
  void ShowCommonMapZoom();
  void ReportLatencyChange() const;
};

}  // namespace tapline
