/*
 * Answers whether a scene name belongs to a fixed set of game scenes.
 */
#include "game/core/banner_reward_scenes.h"

#include <algorithm>
#include <array>

#include "game/core/scene_names.h"

namespace tapline {

// The match is exact and case-sensitive, so a scene missing from the table, including a newly
// added variant, yields false.
bool IsBannerRewardScene(std::string_view sceneName) {
  // The count is written out and must change with the table. One name too many does not compile,
  // but a count set too high leaves a null pointer at the end, which the comparison below must not
  // meet.
  static constexpr std::array<const char*, 12> kRewardScenes{SceneNames::SCENE_GAME,
                                                             SceneNames::SCENE_GAME_LANDSCAPE,
                                                             SceneNames::SCENE_GAME_NOTE_UP,
                                                             SceneNames::SCENE_GAME_NOTE_UP_LANDSCAPE,
                                                             SceneNames::SCENE_GAME_CHALLENGE,
                                                             SceneNames::SCENE_GAME_RIDUZ_IVU,
                                                             SceneNames::SCENE_GAME_SHOTTING_GAME,
                                                             SceneNames::SCENE_GAME_CHARACTER_TEST,
                                                             SceneNames::SCENE_GAME_CHALLENGE_NOTE_UP,
                                                             SceneNames::SCENE_GAME_CHALLENGE_RIDUZ_IVU,
                                                             SceneNames::SCENE_GAME_CHALLENGE_SHOOTING_GAME,
                                                             SceneNames::SCENE_GAME_CHARACTER_TEST_V2};
  // Because sceneName is a string_view, this compares characters, not pointers.
  return std::any_of(kRewardScenes.begin(), kRewardScenes.end(),
                     [&](const char* name) { return sceneName == name; });
}

}  // namespace tapline
