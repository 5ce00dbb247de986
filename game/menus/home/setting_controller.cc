#include "game/menus/home/setting_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/services/services.h"
#include "engine/services/system_language.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/menus/browse/music_player_screen.h"

namespace tapline {
namespace {

constexpr float kNoCustomTapArea = -999;

bool Flag(const char* key) {
  return engine::PlayerPrefs::GetInt(key, 1) > 0;
}

void SetFlag(const char* key, bool on) {
  engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
}

// Some settings are kept at once rather than at the next save.
void Flush() {
  if (const engine::Status saved = engine::PlayerPrefs::Save(); !saved.Ok())
    DebugLogger::LogError("The settings could not be saved: " + saved.ErrorMessage());
}

constexpr const char* kCurrentLanguageKey = "CurrentLanguage";
constexpr int kEnglish = 1;

// The table entry of `index`, English when it lies outside the table.
const std::string& LanguageEntry(const std::vector<std::string>& table, int index) {
  const bool inTable = index >= 0 && static_cast<size_t>(index) < table.size();
  return table[inTable ? static_cast<size_t>(index) : kEnglish];
}

const char* CodeOfSystemLanguage(engine::SystemLanguage language) {
  using engine::SystemLanguage;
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

bool SettingController::IsCombineNote() {
  return engine::PlayerPrefs::GetInt("is_combine_note", 1) > 0;
}

bool SettingController::isDisplayOpNote() {
  return engine::PlayerPrefs::GetInt("isDisplayOpNote", 1) > 0;
}

float SettingController::CommonMapZoom() {
  return engine::PlayerPrefs::GetFloat("common_map_zoom", 1);
}

float SettingController::GetMapZoomSetting(const std::string& songId) {
  return engine::PlayerPrefs::GetFloat("map_zoom_" + songId, CommonMapZoom());
}

float SettingController::GetTimeNoteDelay(const std::string& outputName) {
  const float fallback =
      outputName.empty() ? GameConfig::DEFAULT_LATENCY_TIME : GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME;
  const float stored = engine::PlayerPrefs::GetFloat("timeNoteDelay" + outputName, fallback);
  if (std::isfinite(stored)) return stored;
  DebugLogger::LogError("timeNoteDelay" + outputName + " is not a number; using the default");
  return fallback;
}

bool SettingController::IsTouchEffectRepeatingEnable() {
  return engine::PlayerPrefs::GetInt("is_touch_effect_repeating", 1) > 0;
}

bool SettingController::isVibration() {
  return engine::PlayerPrefs::GetInt("isVibration", 1) > 0;
}

bool SettingController::isFlashLightEnable() {
  return engine::PlayerPrefs::GetInt("IsFlashLightEnable", 1) > 0;
}

int SettingController::Quality() {
  const int stored = engine::PlayerPrefs::GetInt("setting_quality", GameConfig::DEFAULT_QUALITY_LEVEL);
  if (stored >= 0 && static_cast<size_t>(stored) < engine::Screen::QualityNames().size()) return stored;
  engine::Log::Warning("setting_quality " + std::to_string(stored) +
                       " is no quality level; using the default");
  return GameConfig::DEFAULT_QUALITY_LEVEL;
}

bool SettingController::IsShowHUD() {
  return engine::PlayerPrefs::GetInt("is_show_hud", 1) > 0;
}

bool SettingController::IsShowRatingStatus() {
  return engine::PlayerPrefs::GetInt("is_show_rating", 1) > 0 && IsShowHUD();
}

bool SettingController::IsShowComboStatus() {
  return engine::PlayerPrefs::GetInt("is_show_combo", 1) > 0 && IsShowHUD();
}

bool SettingController::IsShowSongLengthStatus() {
  return engine::PlayerPrefs::GetInt("is_show_song_length", 1) > 0 && IsShowHUD();
}

bool SettingController::IsShowFPSStatus() {
  return engine::PlayerPrefs::GetInt("is_show_fps", 1) > 0 && IsShowHUD();
}

bool SettingController::MultiNoteHitEffectEnable() {
  return engine::PlayerPrefs::GetInt("multi_note_hit_effect", 1) > 0;
}

bool SettingController::IsShowNoteSplash() {
  return engine::PlayerPrefs::GetInt("is_show_note_splash", 1) > 0;
}

bool SettingController::IsCameraEffectEnable() {
  return engine::PlayerPrefs::GetInt("IsCameraEffectEnable", 1) > 0;
}

bool SettingController::TapAreaTransparentEnabled() {
  return engine::PlayerPrefs::GetInt("tap_area_transparent", 1) > 0;
}

int SettingController::TapAreaPositionSetting() {
  const int stored = engine::PlayerPrefs::GetInt("tap_area_position", GameConfig::TAP_AREA_POS_SETTING);
  if (stored >= 0 && stored <= 3) return stored;
  engine::Log::Warning("tap_area_position " + std::to_string(stored) + " is no position; using the default");
  return GameConfig::TAP_AREA_POS_SETTING;
}

float SettingController::TapAreaPosition() {
  const int option = TapAreaPositionSetting();
  const engine::Camera* camera = engine::Camera::Main();
  if (option == 3 && HasCustomTapAreaPosition() && camera) {
    // The height scaled to a 9:16 screen, cut to two decimals.
    const float y = camera->ScreenToWorldPoint(engine::Vector3(0, CustomTapAreaPosition(), 0)).y;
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

int SettingController::CurrentLanguage() {
  const int stored = engine::PlayerPrefs::GetInt(kCurrentLanguageKey, kEnglish);
  const int count = static_cast<int>(GameConfig::LANGUAGES_CODE.size());
  if (stored >= 0 && stored < count) return stored;
  engine::Log::Warning("CurrentLanguage " + std::to_string(stored) + " is no language; using English");
  return kEnglish;
}

void SettingController::SetCurrentLanguage(int index) {
  engine::PlayerPrefs::SetInt(kCurrentLanguageKey, index);
}

std::string SettingController::CurrentLanguageCode() {
  return LanguageEntry(GameConfig::LANGUAGES_CODE, CurrentLanguage());
}

std::string SettingController::CurrentLanguageName() {
  return LanguageEntry(GameConfig::LANGUAGES_NAME, CurrentLanguage());
}

void SettingController::SettingDefaultLanguage() {
  if (engine::PlayerPrefs::HasKey(kCurrentLanguageKey)) return;
  const std::string code = CodeOfSystemLanguage(engine::Services::Device().Language());
  const auto& codes = GameConfig::LANGUAGES_CODE;
  const auto found = std::find(codes.begin(), codes.end(), code);
  SetCurrentLanguage(found == codes.end() ? kEnglish : static_cast<int>(found - codes.begin()));
}

// --- The rest of the settings store ----------------------------------------------------------------------

bool SettingController::isSfxOn() {
  return Flag("isSfxOn");
}
void SettingController::SetSfxOn(bool on) {
  SetFlag("isSfxOn", on);
}
bool SettingController::isBgMusicOn() {
  return Flag("isBgMusicOn");
}
void SettingController::SetBgMusicOn(bool on) {
  SetFlag("isBgMusicOn", on);
}
void SettingController::SetVibration(bool on) {
  SetFlag("isVibration", on);
}
void SettingController::SetDisplayOpNote(bool on) {
  SetFlag("isDisplayOpNote", on);
}
bool SettingController::IsShowRating() {
  return Flag("is_show_rating");
}
void SettingController::SetShowRating(bool on) {
  SetFlag("is_show_rating", on);
}
bool SettingController::IsShowCombo() {
  return Flag("is_show_combo");
}
void SettingController::SetShowCombo(bool on) {
  SetFlag("is_show_combo", on);
}
void SettingController::SetShowNoteSplash(bool on) {
  SetFlag("is_show_note_splash", on);
}
void SettingController::SetFlashLightEnable(bool on) {
  SetFlag("IsFlashLightEnable", on);
  Flush();
}
void SettingController::SetCameraEffectEnable(bool on) {
  SetFlag("IsCameraEffectEnable", on);
  Flush();
}
bool SettingController::IsShowFPS() {
  return Flag("is_show_fps");
}
void SettingController::SetShowFPS(bool on) {
  SetFlag("is_show_fps", on);
}
bool SettingController::IsShowSongLength() {
  return Flag("is_show_song_length");
}
void SettingController::SetShowSongLength(bool on) {
  SetFlag("is_show_song_length", on);
}
void SettingController::SetShowHUD(bool on) {
  SetFlag("is_show_hud", on);
}
bool SettingController::IsGunSFXOn() {
  return Flag("isGunSFXOn");
}
void SettingController::SetGunSFXOn(bool on) {
  SetFlag("isGunSFXOn", on);
}
void SettingController::SetCombineNote(bool on) {
  SetFlag("is_combine_note", on);
  Flush();
}
void SettingController::SetTapAreaTransparentEnabled(bool on) {
  SetFlag("tap_area_transparent", on);
}
void SettingController::SetMultiNoteHitEffectEnable(bool on) {
  SetFlag("multi_note_hit_effect", on);
}
void SettingController::SetTouchEffectRepeatingEnable(bool on) {
  SetFlag("is_touch_effect_repeating", on);
}
bool SettingController::IsUseMainServer() {
  return Flag("is_use_main_server");
}
void SettingController::SetUseMainServer(bool on) {
  SetFlag("is_use_main_server", on);
}

int SettingController::VolumeLevel() {
  return engine::PlayerPrefs::GetInt("volume_level", 10);
}
void SettingController::SetVolumeLevel(int level) {
  engine::PlayerPrefs::SetInt("volume_level", level);
}
float SettingController::PlayerSensitivity() {
  return engine::PlayerPrefs::GetFloat("player_sensitivity", 1);
}
void SettingController::SetPlayerSensitivity(float sensitivity) {
  engine::PlayerPrefs::SetFloat("player_sensitivity", sensitivity);
  Flush();
}

int SettingController::maxFPS() {
  // Read each time: the window reports its display after the first settings may have been read.
  int highest = -1;
  for (const engine::DisplayMode& mode : engine::Screen::Resolutions())
    highest = std::max(highest, mode.refreshRate);
  return highest > 0 ? highest : kUnknownDisplayRate;
}
int SettingController::FPS() {
  const int highest = maxFPS();
  return engine::PlayerPrefs::GetInt("setting_fps",
                                     GameConfig::DEFAULT_FPS < highest ? GameConfig::DEFAULT_FPS : highest);
}
void SettingController::SetFPSSetting(int fps) {
  engine::PlayerPrefs::SetInt("setting_fps", fps);
  Flush();
}
void SettingController::SetQuality(int level) {
  engine::PlayerPrefs::SetInt("setting_quality", level);
  Flush();
}
void SettingController::SetTapAreaPositionSetting(int option) {
  engine::PlayerPrefs::SetInt("tap_area_position", option);
  Flush();
}
float SettingController::CustomTapAreaPosition() {
  if (GameConfig::CUSTOM_TAP_AREA_POSITION_ENABLE == 0) return kNoCustomTapArea;
  return engine::PlayerPrefs::GetFloat("custom_tap_area_position2", kNoCustomTapArea);
}
void SettingController::SetCustomTapAreaPosition(float screenY) {
  engine::PlayerPrefs::SetFloat("custom_tap_area_position2", screenY);
  Flush();
}
bool SettingController::HasCustomTapAreaPosition() {
  return CustomTapAreaPosition() != kNoCustomTapArea;
}
void SettingController::SetCommonMapZoom(float zoom) {
  engine::PlayerPrefs::SetFloat("common_map_zoom", zoom);
}
void SettingController::SetMapZoomSetting(const std::string& songId, float zoom) {
  engine::PlayerPrefs::SetFloat("map_zoom_" + songId, zoom);
}
void SettingController::SetTimeNoteDelay(float milliseconds, const std::string& outputName) {
  engine::PlayerPrefs::SetFloat("timeNoteDelay" + outputName, milliseconds);
}
int SettingController::CurrentNoteDirection() {
  return engine::PlayerPrefs::GetInt("currentNoteDirection", GameConfig::DEFAULT_NOTE_DIRECTION);
}
void SettingController::SetCurrentNoteDirection(int direction) {
  engine::PlayerPrefs::SetInt("currentNoteDirection", direction);
  Flush();
}

void SettingController::SetFPS() {
  engine::Screen::SetTargetFrameRate(FPS());
}

void SettingController::ApplyVolume() {
  AudioManager2::Instance()->SetGameVolume(CurrentVolume);
  if (MusicPlayerScreen* player = MusicPlayerScreen::ins.Get()) player->ChangeVolume(CurrentVolume);
  if (AdsManager* ads = AdsManager::ins.Get()) ads->UpdateVolume();
}

void SettingController::ApplySetting() {
  SettingDefaultLanguage();
  engine::Services::Haptics().SetEnabled(isVibration());
  engine::Screen::SetQualityLevel(Quality());
  SetFPS();
  CurrentVolume = static_cast<float>(std::clamp(VolumeLevel(), 0, 10)) / 10;
  ApplyVolume();
}

}  // namespace tapline
