/*
 * Pushes stored settings to the running services and finds or makes the settings panel on demand.
 * ApplySetting derives CurrentVolume before ApplyVolume hands it on, while ShowPanel goes through
 * Panel, which falls back to the composition registered with SetPanelComposition.
 */
#include "game/menus/home/setting_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/menus/browse/music_player_screen.h"

namespace tapline {

void SettingController::ApplyVolume() {
  AudioManager2::Instance()->SetGameVolume(CurrentVolume);
  if (MusicPlayerScreen* player = MusicPlayerScreen::ins.Get()) player->ChangeVolume(CurrentVolume);
  if (AdsManager* ads = AdsManager::ins.Get()) ads->UpdateVolume();
}

namespace {
std::function<SettingController*()>& PanelComposition() {
  // A function-local static is built on first use, so registering a composition works even during
  // static initialisation.
  static std::function<SettingController*()> compose;
  return compose;
}
}  // namespace

SettingController* SettingController::Panel() {
  if (auto* panel = engine::FindObjectOfType<SettingController>(true)) return panel;
  return PanelComposition() ? PanelComposition()() : nullptr;
}

std::function<SettingController*()> SettingController::SetPanelComposition(
    std::function<SettingController*()> compose) {
  return std::exchange(PanelComposition(), std::move(compose));
}

void SettingController::ShowPanel() {
  if (SettingController* panel = Panel()) panel->GetGameObject()->SetActive(true);
}

void SettingController::ApplySetting() {
  SettingDefaultLanguage();
  engine::Services::Haptics().SetEnabled(isVibration());
  engine::Screen::SetQualityLevel(Quality());
  SetFPS();
  // A stored level of 7 becomes 0.7, and 14 is clamped to 10 and becomes 1.
  CurrentVolume = static_cast<float>(std::clamp(VolumeLevel(), 0, 10)) / 10;
  ApplyVolume();
}

}  // namespace tapline
