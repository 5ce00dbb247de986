#include "game/menus/home/setting_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/services.h"
#include "engine/services/system_language.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/menus/browse/music_player_screen.h"
#include "game/ui/popups/localisation/text_translator_ui.h"

namespace tapline {
namespace {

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
  return engine::PlayerPrefs::GetInt("setting_quality", GameConfig::DEFAULT_QUALITY_LEVEL);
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
  DebugLogger::LogError("tap_area_position " + std::to_string(stored) + " is no position; using the default");
  return GameConfig::TAP_AREA_POS_SETTING;
}

float SettingController::TapAreaPosition() {
  switch (TapAreaPositionSetting()) {
    case 1:
      return GameConfig::LINE_POS_Y;
    case 2:
      return GameConfig::LINE_POS_Y_HIGH;
    default:
      return GameConfig::LINE_POS_Y_LOW;
  }
}

int SettingController::CurrentLanguage() {
  return engine::PlayerPrefs::GetInt(kCurrentLanguageKey, kEnglish);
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

void SettingController::ApplySetting() {
  SettingDefaultLanguage();
  CurrentVolume = static_cast<float>(std::clamp(engine::PlayerPrefs::GetInt("volume_level", 10), 0, 10)) / 10;
  if (MusicPlayerScreen* player = MusicPlayerScreen::ins.Get()) player->ChangeVolume(CurrentVolume);
}

void SettingController::SettingDefaultLanguage() {
  if (engine::PlayerPrefs::HasKey(kCurrentLanguageKey)) return;
  const std::string code = CodeOfSystemLanguage(engine::Services::Device().Language());
  const auto& codes = GameConfig::LANGUAGES_CODE;
  const auto found = std::find(codes.begin(), codes.end(), code);
  SetCurrentLanguage(found == codes.end() ? kEnglish : static_cast<int>(found - codes.begin()));
}

void SettingController::OnUpdateLanguageText() {
  if (engine::UiText* label = txtLanguageSetting.Get()) label->SetText(CurrentLanguageName());
  TextTranslatorUI::UpdateAllUnder(*GetGameObject());
}

void SettingController::OnPreviousLanguageIndex() {
  StepLanguage(-1);
}

void SettingController::OnNextLanguageIndex() {
  StepLanguage(1);
}

void SettingController::StepLanguage(int step) {
  const int count = static_cast<int>(GameConfig::LANGUAGES_CODE.size());
  SetCurrentLanguage(((CurrentLanguage() + step) % count + count) % count);
  OnUpdateLanguageText();
}

void SettingController::Start() {
  OnUpdateLanguageText();
}

void SettingController::OnEnable() {
  languageOnShow_ = CurrentLanguage();
}

void SettingController::OnDisable() {
  if (CurrentLanguage() != languageOnShow_) TextTranslatorUI::UpdateAllInLoadedScenes();
}

void SettingController::Describe(engine::TypeBuilder<SettingController>& type) {
  type.Field("txtLanguageSetting", &SettingController::txtLanguageSetting)
      .Operation("OnPreviousLanguageIndex", &SettingController::OnPreviousLanguageIndex)
      .Operation("OnNextLanguageIndex", &SettingController::OnNextLanguageIndex);
}

}  // namespace tapline
