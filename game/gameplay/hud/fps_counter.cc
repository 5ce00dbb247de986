/*
 * Keeps the overlay's text current on a timer of real time, so it goes on while the game clock is
 * frozen. Start applies the saved visibility through ShowFPS; from then on Update acts when a
 * refresh falls due: in debug mode it queries the memory figures first, because Compose then reads
 * them into the text. Hiding the overlay stops these refreshes and the queries made with them.
 */
#include "game/gameplay/hud/fps_counter.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/services/services.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

constexpr int64_t kBytesPerMegabyte = 1048576;

// What follows the first ".com/" of the address; nothing without one.
std::string AssetPath(const std::string& address) {
  const size_t at = address.find(".com/");
  // The 5 is the length of the searched text: a match at index 8 returns what starts at index 13.
  return at == std::string::npos ? std::string() : address.substr(at + 5);
}

}  // namespace

void FpsCounter::Describe(engine::TypeBuilder<FpsCounter>& type) {
  type.Field("text", &FpsCounter::text)
      .Field("hudRefreshRate", &FpsCounter::hudRefreshRate)
      .Operation("ShowFPS", &FpsCounter::ShowFPS);
}

void FpsCounter::Awake() {
  ins = this;
}

void FpsCounter::Start() {
  ShowFPS(SettingsStore::IsShowFPSStatus());
  if (!PlayerDataStore::IsDebugMode) return;
  // Stays null outside debug mode or without a level, hence the test in Compose.
  if (const LevelController* level = LevelController::ins.Get()) debugSong_ = level->GetCurrentSong();
}

void FpsCounter::Update() {
  if (!fpsVisible_ || engine::Time::UnscaledTime() <= nextRefreshTime_) return;
  if (PlayerDataStore::IsDebugMode) UpdateMemoryInfo();
  if (engine::UiText* shown = text.Get()) shown->SetText(Compose(engine::Time::UnscaledDeltaTime()));
  // Counted from now, not from the missed due time, so a long stall is followed by one refresh and
  // no burst. With the default of 1, a refresh at 5.3 s makes the next one due just after 6.3 s.
  nextRefreshTime_ = engine::Time::UnscaledTime() + hudRefreshRate;
}

std::string FpsCounter::Compose(float unscaledDelta) const {
  // Single precision and cut toward zero: a frame of exactly 1/60 s reads 59.
  const float rate = unscaledDelta > 0 ? 1.0f / unscaledDelta : 0.0f;
  const LevelController* level = LevelController::ins.Get();
  std::string shown = "v" + GameConfig::GAME_VERSION_STR +
                      (level && level->IsPCMode() ? "\nFPS: " : " FPS: ") +
                      std::to_string(static_cast<int>(rate));
  if (!PlayerDataStore::IsDebugMode) return shown;
  shown += "\nAvaiableMem: " + std::to_string(availMem) + "MB\nUseMem: " + std::to_string(UseMem) + "MB";
  if (debugSong_) shown += "\n" + debugSong_->songName + "\n" + AssetPath(debugSong_->AssetUrl());
  return shown;
}

void FpsCounter::UpdateMemoryInfo() {
  engine::DeviceService& device = engine::Services::Device();
  if (device.Platform() != engine::RuntimePlatform::Android) return;
  const engine::MemoryFacts memory = device.Memory();
  availMem = memory.availableBytes / kBytesPerMegabyte;
  // Both terms are cut to whole megabytes first, so the two figures add up to the whole-megabyte
  // total: 4000 with 1500 available gives 2500.
  UseMem = memory.totalBytes / kBytesPerMegabyte - availMem;
}

void FpsCounter::ShowFPS(bool shown) {
  fpsVisible_ = shown;
  if (engine::UiText* label = text.Get()) label->GetGameObject()->SetActive(shown);
}

}  // namespace tapline
