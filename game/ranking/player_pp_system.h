#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value_type.h"
#include "game/core/difficult_mode.h"
#include "game/core/game_mode.h"

namespace tapline {

// A song's performance points.
struct PlayerPPData {
  std::string songId;
  int pp = 0;

  static void Describe(engine::RecordBuilder<PlayerPPData>& record);
};

struct ListPlayerPPData {
  std::vector<PlayerPPData> listPlayerPP;

  static void Describe(engine::RecordBuilder<ListPlayerPPData>& record);
};

// The performance points of a play: its tally (player notes spawned, the largest combo), the formulas, the
// player's top-PP list (a preference, best first, at most TOP_PP_EACH_PLAYER songs) and the best PP of
// every song played (a record file).
class PlayerPPSystem {
 public:
  int noteCount = 0;
  int maxCombo = 0;

  void AddNote() { ++noteCount; }
  void UpdateMaxCombo(int combo) {
    if (combo > maxCombo) maxCombo = combo;
  }

  // PP_RANKING_ENABLE at least 1 and server calls on.
  static bool IsRankingEnabled();
  static bool IsPPGameMode(GameMode mode) {
    return mode == GameMode::FreePlay || mode == GameMode::StoryMode;
  }
  static float GetDifficultyRatio(DifficultMode difficulty);
  // ceil((length / 60 + speedRatio + base + 1 / averageGap + bonus) × 10); the gap term is left out when
  // the gap is not a positive number (fewer than two notes, or all at one instant). Never above INT_MAX.
  static int CalculateMaxPP(float lengthSeconds, float speedRatio, int base, float averageGap, int bonus);
  // A song's max PP: its catalogue value when not 0, else CalculateMaxPP over its music and chart.
  static int GetSongMaxPP(int catalogueMaxPP, float lengthSeconds, float speedRatio, float averageGap,
                          int bonus);
  // floor(ratio × max PP), capped below the int maximum rather than wrapped.
  static int GetDifficultyMaxPP(DifficultMode difficulty, int maxPP);
  // The top speed a play of the chart can reach, in multiples of DEFAULT_BOX_SPEED cut to tenths, never
  // below HELL_MODE_MIN_SPEED.
  static float GetMaxSpeedRatio(float chartOffsetSpeed, float hellSpeedMultiple);
  // ceil(maxCombo × accuracy × difficultyMaxPP / noteCount / 100); 0 without notes.
  int CalculatePP(float accuracy, int difficultyMaxPP) const;
  // Puts the song's PP into the top list when it beats the song's entry, or fills a free place, or beats
  // the lowest entry; true when the list changed (and was stored).
  bool TryUpdateTopPP(const std::string& songId, int pp);
  // The stored top list; an empty or unreadable one reads as empty.
  static ListPlayerPPData LoadTopPPList();
  // The weighted sum of the top list: entry i counts (100 − step × i) per cent.
  static int GetTotalPP();
  static int GetRankWeightStep();
  // Raises (or adds) the song's best PP in the all-song list; a lower or equal PP changes nothing.
  static void SaveSongPP(const std::string& songId, int pp);
  static ListPlayerPPData LoadAllSongPP();
  // Writes `list` as the all-song list; a failed write is logged.
  static void SaveAllSongPP(const ListPlayerPPData& list);
  // The sum of the all-song list's PP, saturating at INT_MAX; 0 for an empty list.
  static int GetAllSongPPSum();
  // The all-song entry of the highest PP, the first of equal ones; none for an empty list.
  static std::optional<PlayerPPData> GetBestSongPP();
  static std::string GetAllSongPPFileName();
};

}  // namespace tapline
