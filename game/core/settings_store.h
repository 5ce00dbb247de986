#pragma once

#include <string>
#include <vector>

namespace tapline {

// The settings store: static properties over the preferences that any scene reads. The settings screen
// (SettingController) inherits them, so every setting also reads as SettingController::<name>.
class SettingsStore {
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

  // The largest stage zoom the settings set.
  static constexpr float kMaxMapZoom = 10;
  // The stage zoom of every song without its own: preference "common_map_zoom" (default 1). A stored zoom
  // that is no number reads as the default, one outside 0 to kMaxMapZoom as the nearest of them.
  static float CommonMapZoom();
  // The player's stage zoom for a song: preference "map_zoom_" + song id, else CommonMapZoom (read as
  // CommonMapZoom is).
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
  // An authored text in the chosen language: `perLanguage`'s entry at the language index (an authored blank
  // stays blank), else `fallback`; always `fallback` while GameConfig::SETTING_LANGUAGE_ENABLE is 0.
  static const std::string& TextInCurrentLanguage(const std::string& fallback,
                                                  const std::vector<std::string>& perLanguage);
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
};

}  // namespace tapline
