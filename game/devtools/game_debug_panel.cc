/*
 * Each button handler looks up the current GameController afresh and forwards one command to it,
 * so the panel holds no state between presses. Handlers that take typed text parse it first and
 * return before touching the game when it is not a number. Only the next-game button has a second
 * target, the level list.
 */
#include "game/devtools/game_debug_panel.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/text/number_parse.h"
#include "game/catalogue/level_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/health_bar.h"

namespace tapline {
namespace {

// Logs the refusal itself, so a caller only has to return on an empty result. `field` is nothing
// but the wording of that message.
std::optional<int> TypedWholeNumber(std::string_view text, std::string_view field) {
  const std::optional<int32_t> value = engine::NumberParse::TryParseInt32(text);
  if (!value)
    engine::Log::Error("Debug panel: " + std::string(field) + " \"" + std::string(text) +
                       "\" is not a whole number");
  return value;
}

}  // namespace

void GameDebugPanel::OnRestartInModeClick(GameMode mode) {
  if (GameController* running = GameController::THIS.Get()) running->DebugRestartInMode(mode);
}

void GameDebugPanel::OnNextGameClick(std::string_view typedIndex) {
  const std::optional<int> index = TypedWholeNumber(typedIndex, "song index");
  if (!index) return;
  if (GameController* running = GameController::THIS.Get())
    running->DebugNextGame(*index);
  else if (LevelController* level = LevelController::ins.Get())
    level->GoToLevel(*index);
}

void GameDebugPanel::OnEndGameClick() {
  if (GameController* running = GameController::THIS.Get()) running->EndSong();
}

void GameDebugPanel::OnGameOverClick() {
  if (GameController* running = GameController::THIS.Get()) running->DebugGameOver();
}

void GameDebugPanel::OnSkipTimeClick(std::string_view typedSeconds) {
  const std::optional<int> seconds = TypedWholeNumber(typedSeconds, "seconds");
  if (!seconds) return;
  // The typed whole number becomes a float only here, so "15" skips by 15.0 and "1.5" has been
  // refused above.
  if (GameController* running = GameController::THIS.Get())
    running->DebugSkipTime(static_cast<float>(*seconds));
}

void GameDebugPanel::OnSkipToNextEventClick() {
  if (GameController* running = GameController::THIS.Get()) running->DebugSkipToNextEvent();
}

void GameDebugPanel::OnSwapCharacterClick() {
  GameController* running = GameController::THIS.Get();
  if (!running) return;
  running->DebugSwapCharacter();
  // Runs after the swap, because a redraw before it would still show the old side. A song without
  // a bar skips it.
  if (HealthBar* bar = running->healthBar.Get()) bar->UpdateBar(0);
}

void GameDebugPanel::OnChangeCharacterClick() {
  if (GameController* running = GameController::THIS.Get()) running->DebugChangeCharacter();
}

}  // namespace tapline
