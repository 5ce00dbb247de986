#include "game/menus/home/setting_controller.h"

#include <algorithm>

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

void SettingController::ApplySetting() {
  SettingDefaultLanguage();
  engine::Services::Haptics().SetEnabled(isVibration());
  engine::Screen::SetQualityLevel(Quality());
  SetFPS();
  CurrentVolume = static_cast<float>(std::clamp(VolumeLevel(), 0, 10)) / 10;
  ApplyVolume();
}

}  // namespace tapline
