#include <benchmark/benchmark.h>

#include "engine/prefs/player_prefs.h"
#include "game/menus/home/setting_controller.h"

namespace tapline {
namespace {

// The settings a frame of play reads (note splash and touch-effect repeat per hit, the HUD parts per
// judgement, the camera effect and opponent notes per event and spawn, the song's zoom): each a lookup in
// the preferences' cache, nothing read from the file.
void BM_SettingsPlayFrameReads(benchmark::State& state) {
  engine::PlayerPrefs::Use(nullptr);
  SettingController::SetShowHUD(true);
  SettingController::SetMapZoomSetting("tutorial", 1.2f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SettingController::IsShowNoteSplash());
    benchmark::DoNotOptimize(SettingController::IsTouchEffectRepeatingEnable());
    benchmark::DoNotOptimize(SettingController::IsCameraEffectEnable());
    benchmark::DoNotOptimize(SettingController::isDisplayOpNote());
    benchmark::DoNotOptimize(SettingController::IsShowComboStatus());
    benchmark::DoNotOptimize(SettingController::IsShowRatingStatus());
    benchmark::DoNotOptimize(SettingController::TapAreaTransparentEnabled());
    benchmark::DoNotOptimize(SettingController::GetMapZoomSetting("tutorial"));
  }
  engine::PlayerPrefs::DeleteAll();
}
BENCHMARK(BM_SettingsPlayFrameReads);

}  // namespace
}  // namespace tapline
