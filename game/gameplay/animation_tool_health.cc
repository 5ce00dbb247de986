// AnimationTool: health, damage and score.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_static_store.h"
#include "game/gameplay/animation_tool.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/pre_game_over_controller.h"
#include "game/gameplay/notes/player_health2.h"
#include "game/stage/map_data.h"

namespace tapline {
namespace {

// Passed to DecreaseHP where no floor is wanted, and returned by StageFloor without a stage, so
// callers need no separate case.
constexpr int kNoFloor = -1;

// A missing level controller counts as "not ignored", so the change goes ahead; callers that need
// the controller must test for it themselves.
bool IsHealthChangeIgnored() {
  const LevelController* level = LevelController::ins.Get();
  return level && level->IsIgnoreHealthChangeFromTool();
}

// The running game's health bar, or null.
HealthBar* RunningHealthBar() {
  // Null covers both no game and a game without a bar, so callers test once.
  GameController* game = GameStatic::RunningController();
  return game ? game->healthBar.Get() : nullptr;
}

// The stage's floor for health losses, or none without a stage.
int StageFloor(const GameController& game) {
  const MapData* stage = game.mapData.Get();
  return stage ? stage->minHPRemainWhenEnemyDamage : kNoFloor;
}

// A tool-made change is nobody's fault: no miss or hit is shown as the cause of a loss that follows.
void ClearGameOverReason() {
  if (PreGameOverController* sequence = PreGameOverController::Instance.Get())
    sequence->gameOverReason = GameOverReason::NONE;
}

// V is deduced from the field and from the value, and the two must agree exactly: a plain 0 for a
// float field does not compile.
template <class V>
void SetOnGame(V GameController::*field, V value) {
  if (GameController* game = GameStatic::RunningController()) game->*field = value;
}

// Writes into the running stage's own data, so a floor set this way is what StageFloor returns for
// the next floored loss.
template <class V>
void SetOnStage(V MapData::*field, V value) {
  GameController* game = GameStatic::RunningController();
  if (MapData* stage = game ? game->mapData.Get() : nullptr) stage->*field = value;
}

// A controller reset that reads the stage's value of the level's difficulty.
void ResetForDifficulty(void (GameController::*reset)(int)) {
  // Both are needed: the controller does the reset, the level controller supplies the difficulty.
  // With either missing the current value stays.
  GameController* game = GameStatic::RunningController();
  const LevelController* level = LevelController::ins.Get();
  if (game && level) (game->*reset)(static_cast<int>(level->gameDifficultMode));
}

// Within int, so a huge factor or sum saturates instead of overflowing.
int ClampToInt(double value) {
  // The clamp has to happen before the cast, because casting an out-of-range floating value to int
  // is undefined. Double holds both int limits exactly, which float cannot. 3e9 becomes
  // 2147483647, and -2.7 becomes -2. NaN passes through std::clamp unchanged, so it must be kept
  // out beforehand.
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

// Only losses are scaled, and the result is cut toward zero: -5 at a ratio of 0.5 gives -2.5, then
// -2. A gain of 5 stays 5.
void AnimationTool::ChangeMainPlayerHealth(int amount) {
  GameController* game = GameStatic::RunningController();
  if (!game || IsHealthChangeIgnored()) return;
  const int change =
      amount < 0 ? ClampToInt(static_cast<float>(amount) * game->dvDamageReceivedRatio) : amount;
  // DecreaseHP takes a loss as a positive number, hence the flipped sign: a change of -2 is passed
  // as 2, a gain of 5 as -5.
  game->DecreaseHP(-static_cast<float>(change), kNoFloor);
}

// Same rule as the int overload but the fraction is kept: -5 at a ratio of 0.5 takes off 2.5.
void AnimationTool::ChangeMainPlayerHealth(float amount) {
  GameController* game = GameStatic::RunningController();
  if (!game || IsHealthChangeIgnored()) return;
  game->DecreaseHP(-(amount < 0 ? amount * game->dvDamageReceivedRatio : amount), kNoFloor);
}

// The amount is a change, not a target value. With a ratio of 0.5, -10 on a normal song becomes -5
// and costs the player 5. On a swapped song +10 becomes 5 and also costs the player 5, while -10
// stays unscaled and gives the player 10.
void AnimationTool::ChangeDvHealthTo(float amount, bool withFloor) {
  if (IsHealthChangeIgnored()) return;
  const bool swapped = IsSwapped();
  if (GameController* game = GameStatic::RunningController()) {
    // The ratio scales what would lower the player's own health.
    if ((amount > 0 && swapped) || (amount < 0 && !swapped)) amount *= game->dvDamageReceivedRatio;
    const float playerChange = swapped ? -amount : amount;
    game->DecreaseHP(-playerChange, withFloor ? StageFloor(*game) : kNoFloor);
  }
  // Runs after the change, so a reason set during DecreaseHP is wiped too. It also runs when there
  // is no game.
  ClearGameOverReason();
}

void AnimationTool::ChangeDvHealth(float amount) {
  ChangeDvHealthTo(amount, false);
}

void AnimationTool::ChangeDvHealthHasMinHp(float amount) {
  ChangeDvHealthTo(amount, true);
}

// A positive share raises the hero's health: at 80 health, 0.25 gives a part of 20, which the
// player gains, or loses on a swapped song. The damage ratio is not applied here, unlike in
// ChangeDvHealthTo.
void AnimationTool::ChangeDvHealthByShare(float share, bool withFloor) {
  GameController* game = GameStatic::RunningController();
  const HealthBar* bar = game ? game->healthBar.Get() : nullptr;
  // The level controller is tested separately because IsHealthChangeIgnored lets a missing one
  // through.
  if (!LevelController::ins.Get() || IsHealthChangeIgnored() || !bar) return;
  const float part = bar->currentHealth * share;
  game->DecreaseHP(IsSwapped() ? part : -part, withFloor ? StageFloor(*game) : kNoFloor);
  ClearGameOverReason();
}

void AnimationTool::ChangeDvHealthPercent(float share) {
  ChangeDvHealthByShare(share, false);
}

void AnimationTool::ChangeDvHealthPercentHasMinHp(float share) {
  ChangeDvHealthByShare(share, true);
}

void AnimationTool::ChangeMainPlayerHealthPercent(float factor) {
  if (HealthBar* bar = RunningHealthBar()) bar->SetPlayerHealth(bar->currentHealth * factor);
}

void AnimationTool::SetPlayerHealth(float value) {
  if (HealthBar* bar = RunningHealthBar()) bar->SetPlayerHealth(value);
}

void AnimationTool::SetPlayerMaxHealth(float value) {
  if (HealthBar* bar = RunningHealthBar()) bar->SetMaxHealth(value);
}

void AnimationTool::ChangeHealthIncreaseRatio(float ratio) {
  if (HealthBar* bar = RunningHealthBar()) bar->ChangeHealthIncreaseRatio(ratio);
}

void AnimationTool::ResetHealthIncreaseRatio() {
  if (HealthBar* bar = RunningHealthBar()) bar->ResetHealthIncreaseRatio();
}

void AnimationTool::ChangeHPReduceWhenMissNote(float damage) {
  SetOnGame(&GameController::damageReceivedWhenMissNote, damage);
}

void AnimationTool::ResetHPReduceWhenMissNote() {
  // The controller restores the value by difficulty, so this reset needs the level controller,
  // although the matching change does not.
  ResetForDifficulty(&GameController::ResetHpReduceWhenMissNote);
}

void AnimationTool::ChangeHPReduceWhenPressWrongNote(float damage) {
  SetOnGame(&GameController::damageReceivedWhenPressWrongNote, damage);
}

void AnimationTool::ResetHPReduceWhenPressWrongNote() {
  ResetForDifficulty(&GameController::ResetHPReduceWhenPressWrongNote);
}

void AnimationTool::ChangeHpBonusByLongNoteRatio(float ratio) {
  SetOnGame(&GameController::hpBonusByLongNoteRatio, ratio);
}

void AnimationTool::ResetHpBonusByLongNoteRatio() {
  // This value has one default for all difficulties, so a plain write is enough and no level
  // controller is needed.
  SetOnGame(&GameController::hpBonusByLongNoteRatio, GameConfig::HP_BONUS_BY_LONG_NOTE_RATIO);
}

void AnimationTool::ChangeEnemyDamage(float damage) {
  SetOnStage(&MapData::enemyDamage, damage);
}

void AnimationTool::ChangeMinHPRemainWhenEnemyDamage(int health) {
  SetOnStage(&MapData::minHPRemainWhenEnemyDamage, health);
}

void AnimationTool::ChangePlayerHealth2(int delta) {
  if (PlayerHealth2* health = PlayerHealth2::ins.Get()) health->Change(delta);
}

void AnimationTool::SetPlayerHealth2(int value) {
  if (PlayerHealth2* health = PlayerHealth2::ins.Get()) health->SetHP(value);
}

void AnimationTool::AddGameScore(int points) {
  // The sum is made in double because an int sum could overflow: 2147483000 plus 1000 ends at
  // 2147483647.
  if (GameController* game = GameStatic::RunningController())
    game->updateScore(ClampToInt(static_cast<double>(game->score) + points));
}

// The argument's type picks the overload: 2 adds two points, 2.0f doubles the score. The product
// is cut toward zero, so 1001 times 1.5 gives 1501.
void AnimationTool::AddGameScore(float factor) {
  GameController* game = GameStatic::RunningController();
  // A factor that is not a number has no product to keep.
  if (game && !std::isnan(factor)) game->updateScore(ClampToInt(static_cast<float>(game->score) * factor));
}

}  // namespace tapline
