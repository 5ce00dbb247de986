#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/animation/check_box_animation.h"

namespace tapline {

class AdjustTapAreaPositionController;

// The settings: static properties over the preferences that any scene reads, and the settings screen (the
// instance side), a scrolling panel whose controls each change and show one setting. The screen works in
// the menus and over a running game, where the steps that concern play also reach the game controller.
class SettingController : public engine::Component {
 public:
  // Integer preferences, on above 0 (default 1).
  static bool IsCombineNote();
  static bool MultiNoteHitEffectEnable();
  // The opponent's notes are shown: preference "isDisplayOpNote", on above 0 (default 1).
  static bool isDisplayOpNote();
  // Held notes repeat their touch effect: preference "is_touch_effect_repeating", on above 0 (default 1).
  static bool IsTouchEffectRepeatingEnable();
  // Haptic taps are allowed: preference "isVibration", on above 0 (default 1).
  static bool isVibration();
  // Flash effects are allowed: preference "IsFlashLightEnable", on above 0 (default 1).
  static bool isFlashLightEnable();
  // The HUD: preference "is_show_hud", on above 0 (default 1). The rating, combo, song-length and
  // frame-rate parts count as shown only while the HUD is shown too.
  static bool IsShowHUD();
  static bool IsShowRatingStatus();
  static bool IsShowComboStatus();
  static bool IsShowSongLengthStatus();
  static bool IsShowFPSStatus();
  // The graphics-quality level: preference "setting_quality", default GameConfig::DEFAULT_QUALITY_LEVEL.
  // A stored level the engine does not have reads as the default (and stays stored as it is).
  static int Quality();

  // The stage zoom of every song without its own: preference "common_map_zoom" (default 1).
  static float CommonMapZoom();
  // The player's stage zoom for a song: preference "map_zoom_" + song id, else CommonMapZoom.
  static float GetMapZoomSetting(const std::string& songId);
  // The player's note latency of an audio output, milliseconds: preference "timeNoteDelay" + the output's
  // name ("" built in, "bluetooth"); a value that is not a number reads as the output's default.
  static float GetTimeNoteDelay(const std::string& outputName);

  // The tap-area position choice, preference "tap_area_position": 0 low, 1 middle, 2 high, 3 custom. A
  // stored value outside them reads as GameConfig::TAP_AREA_POS_SETTING (and stays stored as it is).
  static int TapAreaPositionSetting();
  // The tap-line height of the choice; custom without a stored position stands low.
  static float TapAreaPosition();
  // Touch effects are placed: preference "is_show_note_splash" above 0 (default on).
  static bool IsShowNoteSplash();
  // Camera zooms play: preference "IsCameraEffectEnable" above 0 (default on).
  static bool IsCameraEffectEnable();
  // The tap areas are drawn see-through: preference "tap_area_transparent" above 0 (default on).
  static bool TapAreaTransparentEnabled();

  // The chosen language: an index into GameConfig::LANGUAGES_CODE, preference "CurrentLanguage" (default
  // 1, English). A stored index outside the table (restored or damaged data) reads as English and stays
  // stored as it is.
  static int CurrentLanguage();
  static void SetCurrentLanguage(int index);
  static std::string CurrentLanguageCode();
  static std::string CurrentLanguageName();
  // On the first run only (no "CurrentLanguage" stored yet): stores the language of the device's system
  // language, English for every language the table lacks.
  static void SettingDefaultLanguage();

  // The game volume factor, the stored volume level / 10 once the settings are applied; 1 until then.
  inline static float CurrentVolume = 1.0f;

  // --- The rest of the settings store ----------------------------------------------------------------
  // Each a preference; booleans are on above 0 (default on) and are written 1 or 0. The marked setters
  // save the preferences at once. Reads return what is stored, unchecked, except where said.
  static bool isSfxOn();
  static void SetSfxOn(bool on);
  static bool isBgMusicOn();
  static void SetBgMusicOn(bool on);
  static void SetVibration(bool on);
  static void SetDisplayOpNote(bool on);
  static bool IsShowRating();
  static void SetShowRating(bool on);
  static bool IsShowCombo();
  static void SetShowCombo(bool on);
  static void SetShowNoteSplash(bool on);
  static void SetFlashLightEnable(bool on);    // saves
  static void SetCameraEffectEnable(bool on);  // saves
  static bool IsShowFPS();
  static void SetShowFPS(bool on);
  static bool IsShowSongLength();
  static void SetShowSongLength(bool on);
  static void SetShowHUD(bool on);
  static bool IsGunSFXOn();
  static void SetGunSFXOn(bool on);
  static void SetCombineNote(bool on);  // saves
  static void SetTapAreaTransparentEnabled(bool on);
  static void SetMultiNoteHitEffectEnable(bool on);
  static void SetTouchEffectRepeatingEnable(bool on);
  // Downloads try the main address first: preference "is_use_main_server".
  static bool IsUseMainServer();
  static void SetUseMainServer(bool on);
  // 0 to 10, preference "volume_level" (default 10).
  static int VolumeLevel();
  static void SetVolumeLevel(int level);
  // Preference "player_sensitivity" (default 1).
  static float PlayerSensitivity();
  static void SetPlayerSensitivity(float sensitivity);  // saves
  // Preference "setting_fps"; by default DEFAULT_FPS when the display goes above it, else the display's
  // highest rate.
  static int FPS();
  static void SetFPSSetting(int fps);  // saves
  // The display's highest refresh rate; kUnknownDisplayRate when the display reports none.
  static int maxFPS();
  static constexpr int kUnknownDisplayRate = 60;
  static void SetQuality(int level);                  // saves
  static void SetTapAreaPositionSetting(int option);  // saves
  // A screen height in pixels, preference "custom_tap_area_position2"; -999 (none) by default and always
  // while GameConfig::CUSTOM_TAP_AREA_POSITION_ENABLE is 0.
  static float CustomTapAreaPosition();
  static void SetCustomTapAreaPosition(float screenY);  // saves
  static bool HasCustomTapAreaPosition();
  static void SetCommonMapZoom(float zoom);
  static void SetMapZoomSetting(const std::string& songId, float zoom);
  static void SetTimeNoteDelay(float milliseconds, const std::string& outputName);
  // 0 notes down, 1 notes up: preference "currentNoteDirection" (default GameConfig::DEFAULT_NOTE_DIRECTION).
  static int CurrentNoteDirection();
  static void SetCurrentNoteDirection(int direction);  // saves
  // The output whose note delay the settings and calibration screens edit: "" or "bluetooth".
  inline static std::string CurrentAudioOutputDeviceSelected;
  // The engine's target frame rate becomes FPS.
  static void SetFPS();
  // CurrentVolume to the game's sounds and, once there is an ad manager, to the ads.
  static void ApplyVolume();
  // The stored settings at start (the level controller's and Home's): the first language, haptics,
  // quality, frame rate and the volume (a stored level outside 0 to 10 is clamped).
  static void ApplySetting();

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
      settingCombineNote, settingTapAreaTransparent, settingMultiNoteHitEffect, settingTouchEffectRepeating;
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
