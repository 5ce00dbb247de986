// The gameplay controller's tap-area layout and scroll speed.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/text/number_format.h"
#include "engine/tween/tweens.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// Decides where the tap areas sit and how fast the notes scroll, and keeps travel distance and
// travel time in step. CalculateTapAreaPositionY gives the height before fitting;
// UpdateTapAreaPosition multiplies it by sizeChangeRatio, moves the tap area there and then has
// the distance and time worked out anew. Scroll speed changes, immediate or gradual, end in
// ChangeSpeed, which refuses speeds that are not positive and lays the notes out again.
// changeGameSpeed stands apart: it alters the time scale and the music's playback, not boxSpeed.
std::string Number(float value) {
  return engine::NumberFormat::ToString(value);
}

// An event value may ask for a standstill or a reverse scroll; play keeps its speed instead.
bool Refused(float speed, float current) {
  // Zero and NaN fail this test as well as negative speeds, so ChangeSpeed never divides by them.
  if (speed > 0) return false;
  DebugLogger::LogError("Scroll speed " + Number(speed) + " refused; keeping " + Number(current));
  return true;
}

// The see-through setting's alpha of the tap areas.
constexpr float kTransparentTapAreaAlpha = 155.0f / 255.0f;

// Without a level controller the song's normal difficulty counts, and without a music controller
// the factor is 1.
float SongSpeedMultiple(const MusicController* music) {
  const LevelController* level = LevelController::ins.Get();
  return music ? music->currentSong.GetSpeedMultiple(level ? level->gameDifficultMode : DifficultMode::normal)
               : 1;
}

}  // namespace

// Rising notes use a fixed line and falling notes the player's height. The banner matters only for
// falling notes with the position setting at 0.
float GameController::CalculateTapAreaPositionY() {
  const bool movesUp = IsHasNoteDownToUp();
  float y = movesUp ? GameConfig::LINE_POS_Y : SettingsStore::TapAreaPosition();
  const AdsManager* ads = AdsManager::ins.Get();
  const engine::Camera* camera = mainCamera.Get();
  const float safeHeight = engine::Screen::SafeArea().height;
  if (!movesUp && SettingsStore::TapAreaPositionSetting() == 0 && ads && ads->IsBannerDisplayed() && camera &&
      safeHeight > 0) {
    // The banner's top edge in world units from the screen's centre, plus the margin above it.
    const float m = camera->OrthographicSize();
    // With camera size 5, a banner 100 high in a safe area of 2000 ends at 100 / 2000 * 10 - 5 =
    // -4.5, before the margin is added.
    const float top = static_cast<float>(ads->GetBannerHeight()) / safeHeight * 2 * m - m +
                      GameConfig::LINE_POS_Y_OFFSET_LOW;
    // The banner can only raise the tap area; a height already above it stays.
    y = std::max(y, top);
  }
  return y;
}

// Only stores the heights; nothing moves until UpdateTapAreaPosition is called.
void GameController::LoadTapAreaPositionConfig() {
  tapAreaPositionY = CalculateTapAreaPositionY();
  tapArea2PositionY = GameConfig::PERFECT_LINE_POS_Y;
}

void GameController::UpdateTapAreaPosition(float duration) {
  engine::Transform* tap = tTapArea.Get();
  if (!tap) return;
  const engine::TweenId first = std::string("UpdateTapAreaPosition1");
  // A move still under way would go on pulling the tap area towards its old height.
  engine::Tweens::KillById(first);
  const engine::Ref<GameController> self(this);
  engine::Tweens::LocalMoveY(tap, tapAreaPositionY * sizeChangeRatio, duration)
      .SetId(first)
      .OnComplete([self] {
        GameController* controller = self.Get();
        if (!controller) return;
        // Done at the end of the move, because the distance the notes travel depends on where the
        // tap area comes to rest.
        controller->ComputeDistanceMoving();
        if (controller->boxSpeed > 0)
          controller->timeMoving = controller->distanceMoving / controller->boxSpeed;
      });
  // The lane points take the tap area's depth and keep their own x and y.
  const float z = tap->Position().z;
  for (const engine::Ref<engine::Transform>& lane : defaulBoxPos) {
    engine::Transform* point = lane.Get();
    if (!point) continue;
    engine::Vector3 p = point->Position();
    p.z = z;
    point->SetPosition(p);
  }
  engine::Transform* tap2 = tTapArea2.Get();
  // The second tap area is moved only when some notes rise; its move leaves distance and time
  // alone.
  if (!IsNoteMovingUp() || !tap2) return;
  const engine::TweenId second = std::string("UpdateTapAreaPosition2");
  engine::Tweens::KillById(second);
  engine::Tweens::LocalMoveY(tap2, tapArea2PositionY * sizeChangeRatio, duration).SetId(second);
}

// Writes full opacity when the setting is off, so switching it off undoes an earlier see-through
// state.
void GameController::SetTapAreaTransparent() {
  const float alpha = SettingsStore::TapAreaTransparentEnabled() ? kTransparentTapAreaAlpha : 1.0f;
  for (engine::Transform* tap : {tTapArea.Get(), tTapArea2.Get()})
    if (TapAreaController* controller =
            tap ? tap->GetGameObject()->GetComponent<TapAreaController>() : nullptr)
      controller->UpdateTransparent(alpha);
}

// The two-way mode counts as rising too, which gives it the fixed line height.
bool GameController::IsHasNoteDownToUp() {
  return isNoteDownToUp || isTwoMarlixMode;
}

bool GameController::IsNoteMovingUp() {
  return isNoteDownToUp || isTwoMarlixMode;
}

// With base 10, chart offset 2, song factor 1.5 and boost 1 the speed is (10 + 2) * 1.5 = 18. A
// stage minimum of 2 means twice the base, so 20 is returned instead.
float GameController::GetStartSpeed() {
  const MusicController* music = musicController.Get();
  const LevelData* chart = music ? music->levelData.Get() : nullptr;
  float speed = (BaseSpeed() + (chart ? chart->offsetSpeed : 0)) * SongSpeedMultiple(music) *
                BoostItemState::GetSpeedMultiplier();
  const MapData* map = mapData.Get();
  // The -1 stands for no stage; zero or less sets no minimum. The floor comes last, so a slowing
  // boost cannot go below it.
  if (const float minSpeed = map ? map->mapDataConfigV2.GetCurrentConfig().minSpeed : -1; minSpeed > 0)
    speed = std::max(speed, minSpeed * BaseSpeed());
  return speed;
}

void GameController::resetSpeed() {
  ChangeSpeed(GetStartSpeed());
  DebugLogger::Log("resetSpeed :: " + Number(boxSpeed) + " " + Number(timeMoving) + " " +
                   Number(distanceMoving) + " " + Number(SongSpeedMultiple(musicController.Get())));
}

void GameController::ChangeSpeed(float speed) {
  if (Refused(speed, boxSpeed)) return;
  boxSpeed = speed;
  // The same distance takes less time at a higher speed: 12 units take 1.2 at speed 10 and 0.8 at
  // 15. Both values are updated before the notes are laid out again.
  if (distanceMoving > 0) timeMoving = distanceMoving / speed;
  RelayoutNotesForSpeed();
  // The score line shows the speed: a change mid-song must not wait for the next hit to show.
  if (GameUI* ui = gameUI.Get()) ui->UpdateScoreInfo();
}

// The multiplier applies to the start speed, not the current one, so repeating an event does not
// compound: with a start speed of 10, 1.5 gives 15 even when play is at 20.
void GameController::ChangeScrollSpeed(float multiplier, float duration) {
  ScrollSpeedTo(GetStartSpeed() * multiplier, duration, true);
}

// Adds to the speed at this moment, so repeated events do build up: 10 with 2 added twice gives
// 14.
void GameController::AddScrollSpeed(float delta, float duration) {
  ScrollSpeedTo(boxSpeed + delta, duration, false);
}

void GameController::ScrollSpeedTo(float target, float duration, bool holdContainer) {
  DebugLogger::Log("Change scroll speed from " + Number(boxSpeed) + " to " + Number(target) + "in " +
                   Number(duration));
  if (Refused(target, boxSpeed)) return;
  // A zero, negative or NaN duration changes the speed at once, without a tween.
  if (!(duration > 0)) {
    ChangeSpeed(target);
    return;
  }
  // A running speed tween is left to finish: the later one to end has the last word.
  if (holdContainer) isScrollSpeedTweening = true;
  const engine::Ref<GameController> self(this);
  engine::Tween tween = engine::Tweens::To([self] { return self.Get() ? self->boxSpeed : 0.0f; },
                                           [self](float v) {
                                             // Each step goes through ChangeSpeed, so the travel
                                             // time, the notes and the score line follow the speed
                                             // all the way.
                                             if (GameController* controller = self.Get())
                                               controller->ChangeSpeed(v);
                                           },
                                           target, duration)
                            .SetEase(engine::Ease::Linear)
                            .SetTarget(this);
  // Only a tween that raised the flag lowers it again; one started by AddScrollSpeed leaves it
  // alone.
  if (holdContainer)
    tween.OnComplete([self] {
      if (GameController* controller = self.Get()) controller->isScrollSpeedTweening = false;
    });
}

// Cuts to one decimal and does not round: speed 12.75 on a base of 10 gives 1.2.
float GameController::GetSpeedRate() const {
  return std::trunc(boxSpeed / BaseSpeed() * 10.0f) / 10.0f;
}

// Returns whether the speed changed; the present speed, zero, negatives and NaN are turned down.
// The time scale and the music change together, as otherwise the notes would drift from the song.
bool GameController::changeGameSpeed(float speed) {
  if (speed == gameSpeed || !(speed > 0)) return false;
  engine::Time::SetTimeScale(speed);
  gameSpeed = speed;
  if (MusicController* music = musicController.Get())
    if (MusicPlayer* player = music->musicPlayer.Get()) player->ChangePlaybackSpeed(speed);
  return true;
}

}  // namespace tapline
