/*
 * Formats one song-PP row and handles the tap that leads to the song in the mode select. SetInfo
 * receives an entry already named by the list's controller, together with its place and weight,
 * and stores the song id and the controller for OnClick. OnClick writes the wanted sub-screen to
 * the player prefs, opens or loads the mode select, and then hides both ranking screens.
 */
#include "game/ui/ranking/song_pp_ranking_item_ui.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/number_format.h"
#include "game/catalogue/level_controller.h"
#include "game/core/scene_names.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/ranking_support.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {
namespace {

// ceil(score × weight / 100) in single precision, held to the int range.
int WeightedPP(float score, int weight) {
  // A score of 123.4 at weight 85 gives 104.89, rounded up to 105.
  const float weighted = std::ceil(score * static_cast<float>(weight) / 100.0f);
  // NaN has to be caught first, because clamp would let it through and casting it to int is
  // undefined.
  if (std::isnan(weighted)) return 0;
  // Clamped as double, since float cannot represent INT_MAX exactly and would round it up to a
  // value outside the int range.
  return static_cast<int>(std::clamp<double>(weighted, INT_MIN, INT_MAX));
}

// The PP as a share of the song's maximum, "0.00"; a song without a maximum shows 0.00.
std::string CompletedPercent(float score, int maxScore) {
  // A score of 150 with a maximum of 200 gives 75; the test for 0 avoids a division by zero.
  const float percent = maxScore == 0 ? 0.0f : score / static_cast<float>(maxScore) * 100.0f;
  engine::Result<std::string> text = engine::NumberFormat::Format(percent, "0.00");
  return text ? text.Value() : "0.00";
}

void LoadModeSelect() {
  engine::SceneManager::LoadScene(SceneNames::SCENE_MODE_SELECT());
}

}  // namespace

void SongPPRankingItemUI::Describe(engine::TypeBuilder<SongPPRankingItemUI>& type) {
  type.Field("rankingIndexTxt", &SongPPRankingItemUI::rankingIndexTxt)
      .Field("songNameTxt", &SongPPRankingItemUI::songNameTxt)
      .Field("songInfoTxt", &SongPPRankingItemUI::songInfoTxt)
      .Field("ppTxt", &SongPPRankingItemUI::ppTxt)
      .Field("completedTxt", &SongPPRankingItemUI::completedTxt)
      .Field("weightTxt", &SongPPRankingItemUI::weightTxt)
      .Operation("OnClick", &SongPPRankingItemUI::OnClick);
}

// Only the word itself goes through the translation; the colour tags are put around the result.
std::string SongPPRankingItemUI::GetDifficultyText(int difficulty) {
  switch (difficulty) {
    case 0:
      return "<color=#00FF00>" + RankingText("EASY") + "</color>";
    case 1:
      return "<color=#FFFF00>" + RankingText("NORMAL") + "</color>";
    case 2:
      return "<color=#FF0000>" + RankingText("HARD") + "</color>";
    default:
      return "<color=#FF00FF>" + RankingText("HELL") + "</color>";
  }
}

void SongPPRankingItemUI::SetInfo(const LeaderboardSongPP& entry, int index, int weight,
                                  SongPPRankingController* list) {
  songPPRankingController_ = list;
  songId_ = entry.PlayerId();
  if (engine::UiText* rank = rankingIndexTxt.Get()) rank->SetText(std::to_string(index + 1));
  if (engine::UiText* name = songNameTxt.Get()) name->SetText(entry.Name());
  if (engine::UiText* info = songInfoTxt.Get())
    info->SetText(GetDifficultyText(entry.GameDifficult()) + " - " + RankingText("Speed") + ":x" +
                  entry.Speed());
  const std::string pp = engine::NumberFormat::ToString(entry.score);
  // Weighted PP first, then the unweighted one: a score of 200 at weight 90 has 180 on the left.
  if (engine::UiText* text = ppTxt.Get())
    text->SetText(std::to_string(WeightedPP(entry.score, weight)) + "pp/" + pp + "pp");
  if (engine::UiText* text = completedTxt.Get())
    text->SetText(RankingText("COMPLETE") + ": " + CompletedPercent(entry.score, entry.MaxScore()) + "% PP " +
                  RankingText("MAX"));
  if (engine::UiText* text = weightTxt.Get())
    text->SetText(RankingText("WEIGHT") + ": " + std::to_string(weight) + "%");
}

// The preference must be written before the mode select opens, because it tells that screen which
// sub-screen to show: a search for the song's name, or plain free play for a row without an id.
void SongPPRankingItemUI::OnClick() {
  const std::string key = SceneNames::SCENE_MODE_SELECT() + SceneController::kSubSceneKeySuffix;
  if (songId_.empty()) {
    engine::PlayerPrefs::SetString(key, "FreePlay");
  } else if (const LevelController* level = LevelController::ins.Get()) {
    if (const SongPtr song = level->GetSong(songId_))
      engine::PlayerPrefs::SetString(key, "search_" + song->songName);
  }
  // A mode select that is already up opens the sub-screen itself, and neither an ad nor a scene
  // load follows.
  if (!openModeSelectSubScreen || !openModeSelectSubScreen()) {
    // Without an ad manager no ad shows: the scene loads at once.
    if (SceneController::showAdsAndLoading)
      SceneController::showAdsAndLoading(
          true,
          [](bool adShown) {
            // Loads here only when told that no ad was shown; the same load is also handed over as
            // the last argument.
            if (!adShown) LoadModeSelect();
          },
          LoadModeSelect);
    else
      LoadModeSelect();
  }
  // Checked only after the navigation, so a row whose controller is gone still leads to the mode
  // select.
  SongPPRankingController* list = songPPRankingController_.Get();
  if (!list) return;
  // The player ranking is reached through the song list, and each screen is hidden separately.
  list->GetGameObject()->SetActive(false);
  if (PlayerPPRankingController* ranking = list->playerPPRankingController.Get())
    ranking->GetGameObject()->SetActive(false);
}

}  // namespace tapline
