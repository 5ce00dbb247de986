#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"
#include "game/results/coin_animation_controller.h"
#include "game/rewards/coins/coin_reward_info.h"
#include "game/ui/weeks/week_progression_ui.h"

namespace tapline {

// The week-clear panel of a story week: the singer and difficulty at 1.5 s, the week score and best at
// 2.0 s, the week's coin bonus and the decision on the following week at 2.5 s, which is unlocked (stored
// at once, so leaving early keeps it) or the week stays cleared. With a week map, the map scrolls to the
// week at 3.5 s and the unlock or the cleared-week animation plays at 4.5 s. Its first start stores the
// week as complete. The bonus is paid once, by the scene's confirm or by this panel's Home.
class VantorWeekClear : public engine::Component {
 public:
  engine::Ref<engine::UiText> txtResult;
  engine::Ref<engine::GameObject> gUnlockWeek;
  engine::Ref<engine::UiText> txtResult2;
  bool sequenceDone = false;
  engine::Ref<WeekProgressionUI> weekProgressionUI;
  engine::Ref<CoinRewardInfo> coinRewardInfo;
  engine::Ref<CoinAnimationController> coinAnimationController;

  static void Describe(engine::TypeBuilder<VantorWeekClear>& type);

  void OnEnable() override;
  void Start() override;
  void OnBtnHomeClick();

  // The songs' names joined by " - ".
  static std::string JoinSongNames(const std::vector<SongPtr>& songs);

 private:
  engine::Routine PlayWeekClearSequence();
  engine::Routine ReturnToModeSelect();
  void FillCoinReward(int coinBonus);

  bool bonusPaid = false;
};

}  // namespace tapline
