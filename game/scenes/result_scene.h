#pragma once

#include <string>

#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/ui_text.h"
#include "game/results/coin_animation_controller.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/vantor_game_result.h"
#include "game/rewards/coins/coin_reward_info.h"

namespace tapline {

// The song result scene: its controller, the song result panel with every widget it drives, the coin
// flight, the week-clear panel with its week map (and its festive twin for the Christmas event), the
// game-over panel and the three boost offers of a lost play's replay.
void ComposeGameResultScene();

// Pieces the result scenes share.
// The dimmed result behind a panel over it.
inline constexpr engine::Color kResultShade{0, 0, 0, 0.6f};
// A label that reads colour tags, in a new rect under `parent`.
engine::UiText* RichLabel(const std::string& name, engine::Transform* parent, engine::Vector2 min,
                          engine::Vector2 max, const std::string& text, int size);
struct CoinReward {
  CoinRewardInfo* info;
  CoinAnimationController* flight;
};
// The coin reward box (hidden until a panel fills it; its trigger starts the flight) and the coins that fly
// from its icon to `target`.
CoinReward ComposeCoinReward(engine::Transform* parent, engine::Transform* target);
// The coin counter in the top corner: where the coins land.
engine::Transform* ComposeCoinCounter(engine::Transform* parent);
// The song result panel's buttons at the board's foot (home, replay, next and the unlock offers, the offers
// hidden), bound to `panel`.
void ComposeResultButtons(VantorGameResult& panel, engine::Transform* parent);
// The three boost offers of a lost play's replay: taking one sets the boost; either way the held game
// scene comes in.
void ComposeBoostPopups(GameResultSceneController& controller, engine::Transform* canvas);

}  // namespace tapline
