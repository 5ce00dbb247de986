#pragma once

#include <functional>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_text.h"
#include "game/ranking/leaderboard_entries.h"

namespace tapline {

class SongPPRankingController;

// One row of a player's song-PP list: place, song, difficulty and speed, the PP weighted by the place
// beside the song's PP, its share of the song's maximum PP, and the weight. A tap leaves the ranking for
// the free-play list searching for the song.
class SongPPRankingItemUI : public engine::ListCell {
 public:
  // Opens the remembered sub-screen of the mode select when that screen is up; false when it is not. The
  // mode select stands above this floor: the composition root hands it in.
  inline static std::function<bool()> openModeSelectSubScreen;

  engine::Ref<engine::UiText> rankingIndexTxt;
  engine::Ref<engine::UiText> songNameTxt;
  engine::Ref<engine::UiText> songInfoTxt;
  engine::Ref<engine::UiText> ppTxt;
  engine::Ref<engine::UiText> completedTxt;
  engine::Ref<engine::UiText> weightTxt;

  static void Describe(engine::TypeBuilder<SongPPRankingItemUI>& type);

  // The coloured, translated label of a difficulty: 0 EASY, 1 NORMAL, 2 HARD, any other HELL.
  static std::string GetDifficultyText(int difficulty);

  // `index` counts from 0; `weight` is in per cent.
  void SetInfo(const LeaderboardSongPP& entry, int index, int weight, SongPPRankingController* list);
  void OnClick();

  const std::string& SongId() const { return songId_; }

 private:
  std::string songId_;
  engine::Ref<SongPPRankingController> songPPRankingController_;
};

}  // namespace tapline
