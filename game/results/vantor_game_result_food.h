#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/vantor_game_result.h"

namespace tapline {

// The food table's result panel: the disks eaten and the table's score, each beside its best; the best
// disk count is stored when beaten. Only replay and home lead on.
class VantorGameResultFood : public VantorGameResult {
 public:
  // The stored bests: the disk count, and the table's score (kept by the level controller as it adds
  // each song's score).
  static constexpr const char* kDiskRecord = "disk";
  static constexpr const char* kScoreRecord = "mode-story";
  static constexpr const char* kDiskLine = "\nDisk:{0} - <color=#FBEF73>Best : {1}</color>";
  static constexpr const char* kScoreLine = "\nScore:{0} - <color=#FBEF73>High score: {1}</color>";

  static void Describe(engine::TypeBuilder<VantorGameResultFood>& type);

  engine::Routine ShowResultCor() override;
  void SetupButtons() override;

  // Reads the bests, stores a beaten disk count and returns the two lines.
  struct Lines {
    std::string disks, score;
  };
  static Lines RecordAndFormat(int disksEaten, int score);
};

// The food result scene's controller: it only shows the panel and reports no finished song or game.
class FoodGameResultController : public GameResultSceneController {
 public:
  static void Describe(engine::TypeBuilder<FoodGameResultController>& type);

  void ShowGameResult() override;
};

}  // namespace tapline
