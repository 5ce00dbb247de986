/*
 * Decides whether the two ranking buttons are visible and opens the screens behind them. Each
 * click handler passes its own template and its own stored screen to one shared routine, which
 * builds the screen on the first click and only activates it afterwards.
 */
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/ranking/player_pp_system.h"

namespace tapline {

void ModeSelectController::ShowRankingButtons() {
  // Zero and negative settings both count as off.
  const bool callsOn = GameConfig::IS_CALL_API_REQUEST > 0;
  SetShown(leaderboardButton, callsOn);
  SetShown(ppRankingButton, PlayerPPSystem::IsRankingEnabled());
  if (callsOn) return;
  // Why the player sees no ranking, in the words of the services' own reports.
  engine::Log::Warning(DeploymentSettings::Current().Service("leaderboard")
                           ? "Leaderboard service unreachable: server calls are off, the ranking is hidden"
                           : "Leaderboard service unreachable: the deployment names no server for it, the "
                             "ranking is hidden");
}

void ModeSelectController::OnClickLeaderBoard() {
  ShowRankingScreen(leaderboardScreenPrefab, leaderboardScreen);
}

void ModeSelectController::OnClickPlayerPPRankingButton() {
  ShowRankingScreen(playerPPRankingPPScreenPrefab, playerPPRankingScreen);
}

// `screen` refers to the caller's member, so the object stored in it here is the one the next
// click finds and reuses.
void ModeSelectController::ShowRankingScreen(const engine::Ref<engine::GameObject>& prefab,
                                             engine::Ref<engine::GameObject>& screen) {
  if (!screen) {
    const engine::GameObject* source = prefab.Get();
    // Without a template the member stays empty, so a later click tries again and logs again.
    if (!source) {
      engine::Log::Warning("Mode select: the ranking screen has no template");
      return;
    }
    engine::GameObject* made = engine::Instantiate(source, screenContainer.Get());
    // Both values are relative to `screenContainer`, so they are set once the copy is under it.
    made->GetTransform()->SetLocalPosition({0, 0, 0});
    made->GetTransform()->SetLocalScale({1, 1, 1});
    screen = made;
  }
  screen->SetActive(true);
}

}  // namespace tapline
