#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "game/menus/home/mode_select_controller.h"

namespace tapline {

void ModeSelectController::OnClickLeaderBoard() {
  ShowRankingScreen(leaderboardScreenPrefab, leaderboardScreen);
}

void ModeSelectController::OnClickPlayerPPRankingButton() {
  ShowRankingScreen(playerPPRankingPPScreenPrefab, playerPPRankingScreen);
}

void ModeSelectController::ShowRankingScreen(const engine::Ref<engine::GameObject>& prefab,
                                             engine::Ref<engine::GameObject>& screen) {
  if (!screen) {
    const engine::GameObject* source = prefab.Get();
    if (!source) {
      engine::Log::Warning("Mode select: the ranking screen has no template");
      return;
    }
    engine::GameObject* made = engine::Instantiate(source, screenContainer.Get());
    made->GetTransform()->SetLocalPosition({0, 0, 0});
    made->GetTransform()->SetLocalScale({1, 1, 1});
    screen = made;
  }
  screen->SetActive(true);
}

}  // namespace tapline
