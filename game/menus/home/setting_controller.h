#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/ui/ui_text.h"

namespace tapline {

// The settings: static properties over the preferences that any scene reads, and the settings screen (the
// instance side). So far: the two note settings that chart preparation reads, and the chosen language.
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
  // The tap-line height of the choice. No custom screen position is stored yet, so custom stands low.
  static float TapAreaPosition();
  // Touch effects are placed: preference "is_show_note_splash" above 0 (default on).
  static bool IsShowNoteSplash();
  // Camera zooms play: preference "IsCameraEffectEnable" above 0 (default on).
  static bool IsCameraEffectEnable();
  // The tap areas are drawn see-through: preference "tap_area_transparent" above 0 (default on).
  static bool TapAreaTransparentEnabled();

  // The chosen language: an index into GameConfig::LANGUAGES_CODE, preference "CurrentLanguage" (default
  // 1, English). Read and stored as they are; the code and name of an index outside the table are those of
  // English, so restored or damaged data cannot index past it.
  static int CurrentLanguage();
  static void SetCurrentLanguage(int index);
  static std::string CurrentLanguageCode();
  static std::string CurrentLanguageName();
  // On the first run only (no "CurrentLanguage" stored yet): stores the language of the device's system
  // language, English for every language the table lacks.
  static void SettingDefaultLanguage();

  // The game volume factor, the stored volume level / 10 once the settings are applied; 1 until then.
  inline static float CurrentVolume = 1.0f;

  // Home start: applying the stored settings. So far the default language and the game volume
  // (preference "volume_level", 0 to 10, default 10; a value outside is clamped).
  static void ApplySetting();

  // The settings screen's language label.
  engine::Ref<engine::UiText> txtLanguageSetting;

  // Shows the chosen language's name and re-translates the texts under the screen, inactive ones included.
  void OnUpdateLanguageText();
  // One step through the 11 languages, wrapping around at either end.
  void OnPreviousLanguageIndex();
  void OnNextLanguageIndex();

  void Start() override;
  void OnEnable() override;
  // When the language changed while the screen was shown, every translated text of the loaded scenes
  // follows.
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<SettingController>& type);

 private:
  void StepLanguage(int step);

  int languageOnShow_ = 1;
};

}  // namespace tapline
