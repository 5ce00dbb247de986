/*
 * Reads and writes the player's settings as single values in the player preferences, one text key
 * each. Setters store what they are given without checking it; many getters of numbers repair bad
 * values on the way out, by clamping or by falling back to a default, and usually log each bad
 * value once. The stored value itself stays as it was. Setters that call Flush write to storage at
 * once, while the others rely on a later save. SetFPS applies a setting to the screen rather than
 * storing it.
 */
#include "game/core/settings_store.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/services/services.h"
#include "engine/services/system_language.h"
#include "engine/text/number_format.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/note_direction.h"

namespace tapline {
namespace {

// Settings are read every frame, so a stored value that cannot be used is logged once per key and value.
void WarnOnce(const std::string& key, const std::string& stated, const std::string& message) {
  static std::set<std::string> logged;
  // Insert reports true only for a new pair, so "volume_level=12" warns once per run and a later
  // "volume_level=15" warns again.
  if (logged.insert(key + "=" + stated).second) engine::Log::Warning(message);
}

// A stored number beyond what the settings screens can set (a damaged or edited file) reads as the nearest
// value they can set.
template <class T>
T Clamped(const std::string& key, T stored, T low, T high) {
  // `low` must not exceed `high`. A stored volume of 12 with bounds 0 and 10 comes back as 10,
  // while the preferences keep 12.
  const T used = std::clamp(stored, low, high);
  const std::string stated = engine::NumberFormat::ToString(stored, engine::CultureInfo::Invariant());
  if (used != stored)
    WarnOnce(key, stated,
             "Stored setting " + key + " " + stated + " lies outside what can be set; reading " +
                 engine::NumberFormat::ToString(used, engine::CultureInfo::Invariant()));
  return used;
}

// A stored zoom that is no number (NaN, an infinity) reads as `fallback`; any other is clamped to what the
// settings can set. Each is logged once.
float MapZoom(const std::string& key, float fallback) {
  const float stored = engine::PlayerPrefs::GetFloat(key, fallback);
  // Tested before clamping because NaN compares false with both bounds, so std::clamp would return
  // it unchanged.
  if (std::isfinite(stored)) return Clamped(key, stored, 0.0f, SettingsStore::kMaxMapZoom);
  const std::string stated = engine::NumberFormat::ToString(stored, engine::CultureInfo::Invariant());
  WarnOnce(key, stated,
           "Stored setting " + key + " is not a number; reading " +
               engine::NumberFormat::ToString(fallback, engine::CultureInfo::Invariant()));
  return fallback;
}

// Stands for "no position stored". Small whole numbers are exact in a float, so comparing with ==
// and != is reliable here.
constexpr float kNoCustomTapArea = -999;

bool Flag(const char* key) {
  // A missing key counts as on, as do all positive values; 0 and negative values are off.
  return engine::PlayerPrefs::GetInt(key, 1) > 0;
}

void SetFlag(const char* key, bool on) {
  engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
}

// Some settings are kept at once rather than at the next save.
void Flush() {
  // A failed save is logged and not returned, so callers of the setters do not learn of it.
  if (const engine::Status saved = engine::PlayerPrefs::Save(); !saved.Ok())
    DebugLogger::LogError("The settings could not be saved: " + saved.ErrorMessage());
}

constexpr const char* kCurrentLanguageKey = "CurrentLanguage";
// An index into the language tables of GameConfig, so English must stay at position 1 in both.
constexpr int kEnglish = 1;

// The table entry of `index`, English when it lies outside the table.
const std::string& LanguageEntry(const std::vector<std::string>& table, int index) {
  // The English entry is read without a check of its own, so a table needs at least two entries.
  // The result refers into the table and lives as long as it does.
  const bool inTable = index >= 0 && static_cast<size_t>(index) < table.size();
  return table[inTable ? static_cast<size_t>(index) : kEnglish];
}

const char* CodeOfSystemLanguage(engine::SystemLanguage language) {
  using engine::SystemLanguage;
  // The codes must be spelled as in GameConfig::LANGUAGES_CODE: SettingDefaultLanguage searches
  // for the exact text and takes English when it finds none.
  switch (language) {
    case SystemLanguage::Chinese:
      return "zh-CN";
    case SystemLanguage::French:
      return "fr";
    case SystemLanguage::German:
      return "de";
    case SystemLanguage::Italian:
      return "it";
    case SystemLanguage::Japanese:
      return "ja";
    case SystemLanguage::Korean:
      return "ko";
    case SystemLanguage::Portuguese:
      return "pt";
    case SystemLanguage::Russian:
      return "ru";
    case SystemLanguage::Spanish:
      return "es";
    case SystemLanguage::Vietnamese:
      return "vi";
    default:
      return "en";  // the simplified and traditional Chinese values included
  }
}

}  // namespace

bool SettingsStore::IsCombineNote() {
  return engine::PlayerPrefs::GetInt("is_combine_note", 1) > 0;
}

bool SettingsStore::isDisplayOpNote() {
  return engine::PlayerPrefs::GetInt("isDisplayOpNote", 1) > 0;
}

float SettingsStore::CommonMapZoom() {
  return MapZoom("common_map_zoom", 1);
}

// A song without a zoom of its own follows the common one: with 0.5 stored in common and 0.8 for
// one song, that song reads 0.8 and the rest 0.5, given a maximum that allows both.
float SettingsStore::GetMapZoomSetting(const std::string& songId) {
  return MapZoom("map_zoom_" + songId, CommonMapZoom());
}

// Each output has its own delay: an empty name uses the key "timeNoteDelay" itself, the name
// "Buds" uses "timeNoteDelayBuds". The name also picks which default applies.
float SettingsStore::GetTimeNoteDelay(const std::string& outputName) {
  const float fallback =
      outputName.empty() ? GameConfig::DEFAULT_LATENCY_TIME : GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME;
  const std::string key = "timeNoteDelay" + outputName;
  const float stored = engine::PlayerPrefs::GetFloat(key, fallback);
  if (!std::isfinite(stored)) {
    DebugLogger::LogError(key + " is not a number; using the default");
    return fallback;
  }
  // What the latency screens can set.
  const auto bound = static_cast<float>(GameConfig::MAX_LATENCY_AUDIO_TIME);
  // The range is the same on both sides of zero: with a maximum of 500, a stored -620 reads as
  // -500.
  return Clamped(key, stored, -bound, bound);
}

bool SettingsStore::IsTouchEffectRepeatingEnable() {
  return engine::PlayerPrefs::GetInt("is_touch_effect_repeating", 1) > 0;
}

bool SettingsStore::isVibration() {
  return engine::PlayerPrefs::GetInt("isVibration", 1) > 0;
}

bool SettingsStore::isFlashLightEnable() {
  return engine::PlayerPrefs::GetInt("IsFlashLightEnable", 1) > 0;
}

// The level is an index into the engine's quality names, so 4 names allow 0 to 3. Any other value
// gives the default rather than the nearest level.
int SettingsStore::Quality() {
  const int stored = engine::PlayerPrefs::GetInt("setting_quality", GameConfig::DEFAULT_QUALITY_LEVEL);
  if (stored >= 0 && static_cast<size_t>(stored) < engine::Screen::QualityNames().size()) return stored;
  WarnOnce("setting_quality", std::to_string(stored),
           "setting_quality " + std::to_string(stored) + " is no quality level; using the default");
  return GameConfig::DEFAULT_QUALITY_LEVEL;
}

bool SettingsStore::IsShowHUD() {
  return engine::PlayerPrefs::GetInt("is_show_hud", 1) > 0;
}

// Combines the player's choice with the HUD switch: hiding the HUD turns this off without touching
// the stored choice. The combo, song length and FPS variants work alike.
bool SettingsStore::IsShowRatingStatus() {
  return engine::PlayerPrefs::GetInt("is_show_rating", 1) > 0 && IsShowHUD();
}

bool SettingsStore::IsShowComboStatus() {
  return engine::PlayerPrefs::GetInt("is_show_combo", 1) > 0 && IsShowHUD();
}

bool SettingsStore::IsShowSongLengthStatus() {
  return engine::PlayerPrefs::GetInt("is_show_song_length", 1) > 0 && IsShowHUD();
}

bool SettingsStore::IsShowFPSStatus() {
  return engine::PlayerPrefs::GetInt("is_show_fps", 1) > 0 && IsShowHUD();
}

bool SettingsStore::MultiNoteHitEffectEnable() {
  return engine::PlayerPrefs::GetInt("multi_note_hit_effect", 1) > 0;
}

bool SettingsStore::IsShowNoteSplash() {
  return engine::PlayerPrefs::GetInt("is_show_note_splash", 1) > 0;
}

bool SettingsStore::IsCameraEffectEnable() {
  return engine::PlayerPrefs::GetInt("IsCameraEffectEnable", 1) > 0;
}

bool SettingsStore::TapAreaTransparentEnabled() {
  return engine::PlayerPrefs::GetInt("tap_area_transparent", 1) > 0;
}

int SettingsStore::TapAreaPositionSetting() {
  const int stored = engine::PlayerPrefs::GetInt("tap_area_position", GameConfig::TAP_AREA_POS_SETTING);
  if (stored >= 0 && stored <= 3) return stored;
  WarnOnce("tap_area_position", std::to_string(stored),
           "tap_area_position " + std::to_string(stored) + " is no position; using the default");
  return GameConfig::TAP_AREA_POS_SETTING;
}

float SettingsStore::TapAreaPosition() {
  const int option = TapAreaPositionSetting();
  const engine::Camera* camera = engine::Camera::Main();
  // Option 3 needs both a stored position and a main camera. If one is missing it falls to the
  // default case below and gives the low line, as option 0 does.
  if (option == 3 && HasCustomTapAreaPosition() && camera) {
    // The height scaled to a 9:16 screen, cut to two decimals.
    const float y = camera->ScreenToWorldPoint(engine::Vector3(0, CustomTapAreaPosition(), 0)).y;
    // 0.5625 is 9 / 16. A world height of -3.217 at an aspect of 0.45 becomes -2.5736 and is cut
    // towards zero to -2.57.
    return std::trunc(y * camera->Aspect() / 0.5625f * 100) / 100;
  }
  switch (option) {
    case 1:
      return GameConfig::LINE_POS_Y;
    case 2:
      return GameConfig::LINE_POS_Y_HIGH;
    default:
      return GameConfig::LINE_POS_Y_LOW;
  }
}

int SettingsStore::CurrentLanguage() {
  const int stored = engine::PlayerPrefs::GetInt(kCurrentLanguageKey, kEnglish);
  const int count = static_cast<int>(GameConfig::LANGUAGES_CODE.size());
  if (stored >= 0 && stored < count) return stored;
  WarnOnce(kCurrentLanguageKey, std::to_string(stored),
           "CurrentLanguage " + std::to_string(stored) + " is no language; using English");
  return kEnglish;
}

void SettingsStore::SetCurrentLanguage(int index) {
  engine::PlayerPrefs::SetInt(kCurrentLanguageKey, index);
}

std::string SettingsStore::CurrentLanguageCode() {
  return LanguageEntry(GameConfig::LANGUAGES_CODE, CurrentLanguage());
}

// Returns a reference to `fallback` or into `perLanguage`, so both must outlive the use of the
// result; a temporary passed here would leave it dangling. A list of 3 texts with language 4 gives
// the fallback.
const std::string& SettingsStore::TextInCurrentLanguage(const std::string& fallback,
                                                        const std::vector<std::string>& perLanguage) {
  if (GameConfig::SETTING_LANGUAGE_ENABLE == 0) return fallback;
  const size_t language = static_cast<size_t>(CurrentLanguage());
  return language < perLanguage.size() ? perLanguage[language] : fallback;
}

std::string SettingsStore::CurrentLanguageName() {
  return LanguageEntry(GameConfig::LANGUAGES_NAME, CurrentLanguage());
}

void SettingsStore::SettingDefaultLanguage() {
  // An existing choice stands, so this acts only while no language has been stored.
  if (engine::PlayerPrefs::HasKey(kCurrentLanguageKey)) return;
  const std::string code = CodeOfSystemLanguage(engine::Services::Device().Language());
  const auto& codes = GameConfig::LANGUAGES_CODE;
  const auto found = std::find(codes.begin(), codes.end(), code);
  // The position found is the language index: "de" at position 5 stores 5. A code missing from the
  // table stores English.
  SetCurrentLanguage(found == codes.end() ? kEnglish : static_cast<int>(found - codes.begin()));
}

// --- The rest of the settings store ----------------------------------------------------------------------

bool SettingsStore::isSfxOn() {
  return Flag("isSfxOn");
}
void SettingsStore::SetSfxOn(bool on) {
  SetFlag("isSfxOn", on);
}
bool SettingsStore::isBgMusicOn() {
  return Flag("isBgMusicOn");
}
void SettingsStore::SetBgMusicOn(bool on) {
  SetFlag("isBgMusicOn", on);
}
void SettingsStore::SetVibration(bool on) {
  SetFlag("isVibration", on);
}
void SettingsStore::SetDisplayOpNote(bool on) {
  SetFlag("isDisplayOpNote", on);
}
// The player's choice alone, without the HUD condition of IsShowRatingStatus.
bool SettingsStore::IsShowRating() {
  return Flag("is_show_rating");
}
void SettingsStore::SetShowRating(bool on) {
  SetFlag("is_show_rating", on);
}
bool SettingsStore::IsShowCombo() {
  return Flag("is_show_combo");
}
void SettingsStore::SetShowCombo(bool on) {
  SetFlag("is_show_combo", on);
}
void SettingsStore::SetShowNoteSplash(bool on) {
  SetFlag("is_show_note_splash", on);
}
void SettingsStore::SetFlashLightEnable(bool on) {
  SetFlag("IsFlashLightEnable", on);
  Flush();
}
void SettingsStore::SetCameraEffectEnable(bool on) {
  SetFlag("IsCameraEffectEnable", on);
  Flush();
}
bool SettingsStore::IsShowFPS() {
  return Flag("is_show_fps");
}
void SettingsStore::SetShowFPS(bool on) {
  SetFlag("is_show_fps", on);
}
bool SettingsStore::IsShowSongLength() {
  return Flag("is_show_song_length");
}
void SettingsStore::SetShowSongLength(bool on) {
  SetFlag("is_show_song_length", on);
}
void SettingsStore::SetShowHUD(bool on) {
  SetFlag("is_show_hud", on);
}
bool SettingsStore::IsGunSFXOn() {
  return Flag("isGunSFXOn");
}
void SettingsStore::SetGunSFXOn(bool on) {
  SetFlag("isGunSFXOn", on);
}
void SettingsStore::SetCombineNote(bool on) {
  SetFlag("is_combine_note", on);
  Flush();
}
void SettingsStore::SetTapAreaTransparentEnabled(bool on) {
  SetFlag("tap_area_transparent", on);
}
void SettingsStore::SetMultiNoteHitEffectEnable(bool on) {
  SetFlag("multi_note_hit_effect", on);
}
void SettingsStore::SetTouchEffectRepeatingEnable(bool on) {
  SetFlag("is_touch_effect_repeating", on);
}
bool SettingsStore::IsUseMainServer() {
  return Flag("is_use_main_server");
}
void SettingsStore::SetUseMainServer(bool on) {
  SetFlag("is_use_main_server", on);
}

int SettingsStore::VolumeLevel() {
  return Clamped("volume_level", engine::PlayerPrefs::GetInt("volume_level", 10), 0, 10);
}
void SettingsStore::SetVolumeLevel(int level) {
  engine::PlayerPrefs::SetInt("volume_level", level);
}
float SettingsStore::PlayerSensitivity() {
  return Clamped("player_sensitivity", engine::PlayerPrefs::GetFloat("player_sensitivity", 1), 0.5f, 10.0f);
}
void SettingsStore::SetPlayerSensitivity(float sensitivity) {
  engine::PlayerPrefs::SetFloat("player_sensitivity", sensitivity);
  Flush();
}

int SettingsStore::maxFPS() {
  // Read each time: the window reports its display after the first settings may have been read.
  int highest = -1;
  // Starting from -1 lets an empty list, or one whose rates are all 0, end at kUnknownDisplayRate;
  // rates of 60 and 120 give 120.
  for (const engine::DisplayMode& mode : engine::Screen::Resolutions())
    highest = std::max(highest, mode.refreshRate);
  return highest > 0 ? highest : kUnknownDisplayRate;
}
int SettingsStore::FPS() {
  // The display caps the default alone: a default of 60 on a 50 Hz display gives 50. A rate the
  // player has stored is returned as it is.
  const int highest = maxFPS();
  return engine::PlayerPrefs::GetInt("setting_fps",
                                     GameConfig::DEFAULT_FPS < highest ? GameConfig::DEFAULT_FPS : highest);
}
void SettingsStore::SetFPSSetting(int fps) {
  engine::PlayerPrefs::SetInt("setting_fps", fps);
  Flush();
}
void SettingsStore::SetQuality(int level) {
  engine::PlayerPrefs::SetInt("setting_quality", level);
  Flush();
}
void SettingsStore::SetTapAreaPositionSetting(int option) {
  engine::PlayerPrefs::SetInt("tap_area_position", option);
  Flush();
}
float SettingsStore::CustomTapAreaPosition() {
  // With the feature off a stored position is ignored but kept, so HasCustomTapAreaPosition is
  // false and TapAreaPosition uses a fixed line.
  if (GameConfig::CUSTOM_TAP_AREA_POSITION_ENABLE == 0) return kNoCustomTapArea;
  return engine::PlayerPrefs::GetFloat("custom_tap_area_position2", kNoCustomTapArea);
}
// In screen coordinates, since TapAreaPosition passes the value through the camera's
// ScreenToWorldPoint.
void SettingsStore::SetCustomTapAreaPosition(float screenY) {
  engine::PlayerPrefs::SetFloat("custom_tap_area_position2", screenY);
  Flush();
}
bool SettingsStore::HasCustomTapAreaPosition() {
  return CustomTapAreaPosition() != kNoCustomTapArea;
}
void SettingsStore::SetCommonMapZoom(float zoom) {
  engine::PlayerPrefs::SetFloat("common_map_zoom", zoom);
}
void SettingsStore::SetMapZoomSetting(const std::string& songId, float zoom) {
  engine::PlayerPrefs::SetFloat("map_zoom_" + songId, zoom);
}
void SettingsStore::SetTimeNoteDelay(float milliseconds, const std::string& outputName) {
  engine::PlayerPrefs::SetFloat("timeNoteDelay" + outputName, milliseconds);
}
int SettingsStore::CurrentNoteDirection() {
  const int stored = engine::PlayerPrefs::GetInt("currentNoteDirection", GameConfig::DEFAULT_NOTE_DIRECTION);
  if (stored >= 0 && stored <= static_cast<int>(NoteDirection::DOWN_TO_UP)) return stored;
  // Not the nearest direction, which may be one still to unlock: the default.
  const int fallback = GameConfig::DEFAULT_NOTE_DIRECTION;
  // Equal bounds leave one possible result, so a stored 7 with a default of 0 reads as 0 and
  // Clamped still logs it once.
  return Clamped("currentNoteDirection", stored, fallback, fallback);
}
void SettingsStore::SetCurrentNoteDirection(int direction) {
  engine::PlayerPrefs::SetInt("currentNoteDirection", direction);
  Flush();
}

// SetFPSSetting stores a rate without applying it; the screen takes it up when this runs.
void SettingsStore::SetFPS() {
  engine::Screen::SetTargetFrameRate(FPS());
}

}  // namespace tapline
