/*
 * Computes the performance points of a play and keeps the player's best results in two lists. A
 * song's maximum is scaled by difficulty, and that scaled maximum bounds what CalculatePP awards
 * for combo and accuracy. The top list is JSON text in PlayerDataStore, limited in length and
 * sorted from high to low, and GetTotalPP weights it by position. The all-song list is an object
 * file without a length limit, from which the sum and the best song are taken. Both lists are
 * loaded afresh on each use, and a song's entry changes only for a higher value.
 */
#include "game/ranking/player_pp_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/record_json.h"
#include "game/core/game_config.h"
#include "game/storage/dat_file_store.h"
#include "game/storage/player_data_store.h"

namespace tapline {
namespace {

// ceil of a float into an int, saturating instead of overflowing; NaN counts as 0.
int CeilToInt(float value) {
  // NaN is the one value that differs from itself. The limits are compared in double, which holds
  // both int limits exactly; 38.25 gives 39 and -1.5 gives -1.
  if (!(value == value)) return 0;
  const double up = std::ceil(static_cast<double>(value));
  if (up >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (up <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(up);
}

PlayerPPData* FindSong(ListPlayerPPData& list, const std::string& songId) {
  for (PlayerPPData& entry : list.listPlayerPP)
    if (entry.songId == songId) return &entry;
  return nullptr;
}

}  // namespace

void PlayerPPData::Describe(engine::RecordBuilder<PlayerPPData>& record) {
  record.Field("songId", &PlayerPPData::songId).Field("pp", &PlayerPPData::pp);
}

void ListPlayerPPData::Describe(engine::RecordBuilder<ListPlayerPPData>& record) {
  record.Field("listPlayerPP", &ListPlayerPPData::listPlayerPP);
}

bool PlayerPPSystem::IsRankingEnabled() {
  return GameConfig::PP_RANKING_ENABLE >= 1 && GameConfig::IS_CALL_API_REQUEST > 0;
}

float PlayerPPSystem::GetDifficultyRatio(DifficultMode difficulty) {
  switch (difficulty) {
    case DifficultMode::easy:
      return GameConfig::MAX_PP_RATIO_EASY;
    case DifficultMode::normal:
      return GameConfig::MAX_PP_RATIO_NORMAL;
    case DifficultMode::hard:
      return GameConfig::MAX_PP_RATIO_HARD;
    // Any mode not named above, not just the hardest, gets this ratio.
    default:
      return GameConfig::MAX_PP_RATIO_HELL;
  }
}

int PlayerPPSystem::CalculateMaxPP(float lengthSeconds, float speedRatio, int base, float averageGap,
                                   int bonus) {
  float sum = lengthSeconds / 60 + speedRatio + static_cast<float>(base);
  // A gap of zero, below zero, NaN or infinity adds nothing, which also avoids dividing by zero.
  // For 120 seconds, speed ratio 1.5, base 3, gap 0.5 and bonus 0 the sum is 2 + 1.5 + 3 + 2 =
  // 8.5, so the result is 85.
  if (averageGap > 0 && std::isfinite(averageGap)) sum += 1 / averageGap;
  sum += static_cast<float>(bonus);
  return CeilToInt(sum * 10);
}

int PlayerPPSystem::GetSongMaxPP(int catalogueMaxPP, float lengthSeconds, float speedRatio, float averageGap,
                                 int bonus) {
  // A catalogue value of 0 means none is given, and the maximum is then worked out with a base of
  // 3.
  if (catalogueMaxPP != 0) return catalogueMaxPP;
  return CalculateMaxPP(lengthSeconds, speedRatio, 3, averageGap, bonus);
}

int PlayerPPSystem::GetDifficultyMaxPP(DifficultMode difficulty, int maxPP) {
  // Rounds down: ratio 0.5 of 85 gives 42. The cap used below is the largest float under 2^31; the
  // int maximum itself has no exact float and would round up to 2^31, which does not fit an int.
  const float scaled = std::floor(GetDifficultyRatio(difficulty) * static_cast<float>(maxPP));
  // A catalogue value large enough to leave the int range is capped rather than wrapped.
  return scaled >= 2147483520.0f ? 2147483520 : static_cast<int>(scaled);
}

float PlayerPPSystem::GetMaxSpeedRatio(float chartOffsetSpeed, float hellSpeedMultiple) {
  float speed = (GameConfig::DEFAULT_BOX_SPEED + chartOffsetSpeed) * hellSpeedMultiple *
                GameConfig::BOOST_SPEED_UP_RATE;
  // HELL_MODE_MIN_SPEED is a multiple of the default speed and sets a floor under the result. The
  // ratio is then cut to one decimal, not rounded: 1.87 becomes 1.8.
  speed =
      std::max(speed, GameConfig::DEFAULT_BOX_SPEED * static_cast<float>(GameConfig::HELL_MODE_MIN_SPEED));
  return std::trunc(speed / GameConfig::DEFAULT_BOX_SPEED * 10) / 10;
}

int PlayerPPSystem::CalculatePP(float accuracy, int difficultyMaxPP) const {
  // A chart without notes would divide by zero. Accuracy is a percentage, hence the final 100:
  // combo 50 of 100 notes at 90 with a maximum of 85 gives 38.25, rounded up to 39.
  if (noteCount == 0) return 0;
  return CeilToInt(static_cast<float>(maxCombo) * accuracy * static_cast<float>(difficultyMaxPP) /
                   static_cast<float>(noteCount) / 100);
}

bool PlayerPPSystem::TryUpdateTopPP(const std::string& songId, int pp) {
  // Returns true only when the stored list has changed. A result below 1 never enters, and one
  // equal to the song's own value, or to the lowest entry of a full list, changes nothing.
  if (pp < 1) return false;
  ListPlayerPPData list = LoadTopPPList();
  std::vector<PlayerPPData>& entries = list.listPlayerPP;
  if (PlayerPPData* own = FindSong(list, songId)) {
    if (own->pp >= pp) return false;
    own->pp = pp;
  } else if (static_cast<int>(entries.size()) < GameConfig::TOP_PP_EACH_PLAYER) {
    entries.push_back({songId, pp});
  } else {
    // An empty list gets here only when the limit is 0 or less; without this test `lowest` would
    // be the end iterator and reading it undefined.
    if (entries.empty()) return false;
    const auto lowest =
        std::min_element(entries.begin(), entries.end(),
                         [](const PlayerPPData& a, const PlayerPPData& b) { return a.pp < b.pp; });
    if (lowest->pp >= pp) return false;
    entries.erase(lowest);
    entries.push_back({songId, pp});
  }
  // GetTotalPP weights by position, so the order must be restored before saving. The stable sort
  // keeps entries of equal PP in their previous order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PlayerPPData& a, const PlayerPPData& b) { return a.pp > b.pp; });
  PlayerDataStore::SetPlayerPPList(engine::ToJsonText(list, -1));
  return true;
}

ListPlayerPPData PlayerPPSystem::LoadTopPPList() {
  const std::string text = PlayerDataStore::GetPlayerPPList();
  if (text.empty()) return {};
  engine::Result<ListPlayerPPData> list = engine::FromJson<ListPlayerPPData>(text);
  if (!list) {
    engine::Log::Error("The stored top-PP list cannot be read; it counts as empty: " + list.ErrorMessage());
    return {};
  }
  return list.Value();
}

int PlayerPPSystem::GetRankWeightStep() {
  // Whole-number division: a limit of 20 gives a step of 5 and weights 100, 95, 90 and so on,
  // while a limit above 100 gives 0, so each entry counts in full.
  return GameConfig::TOP_PP_EACH_PLAYER > 0 ? 100 / GameConfig::TOP_PP_EACH_PLAYER : 0;
}

int PlayerPPSystem::GetTotalPP() {
  const ListPlayerPPData list = LoadTopPPList();
  // A stored list may be longer than the present limit; entries past it are not counted, which
  // also keeps the weights above zero.
  const size_t count =
      std::min(list.listPlayerPP.size(), static_cast<size_t>(std::max(GameConfig::TOP_PP_EACH_PLAYER, 0)));
  const long long step = GetRankWeightStep();
  long long total = 0;
  for (size_t i = 0; i < count; ++i) {
    // Computed in long long so that 100 times a large PP cannot overflow. With a step of 5,
    // entries of 200 and 101 give 200 and 95.95, each rounded up by itself, for a total of 296.
    const long long weighted = (100 - step * static_cast<long long>(i)) * list.listPlayerPP[i].pp;
    total += CeilToInt(static_cast<float>(weighted) / 100);
  }
  return static_cast<int>(std::clamp<long long>(total, 0, std::numeric_limits<int>::max()));
}

void PlayerPPSystem::SaveSongPP(const std::string& songId, int pp) {
  ListPlayerPPData list = LoadAllSongPP();
  if (PlayerPPData* own = FindSong(list, songId)) {
    // Only a better result is written; an equal or lower one leaves the file untouched.
    if (own->pp >= pp) return;
    own->pp = pp;
  } else {
    list.listPlayerPP.push_back({songId, pp});
  }
  SaveAllSongPP(list);
}

void PlayerPPSystem::SaveAllSongPP(const ListPlayerPPData& list) {
  if (engine::Status saved = DatFileStore::Instance().Save(list, GetAllSongPPFileName()); !saved)
    engine::Log::Error("The song PP list was not saved: " + saved.ErrorMessage());
}

int PlayerPPSystem::GetAllSongPPSum() {
  // Added up in a wider type and limited at the end, so many large entries stop at the int maximum
  // instead of wrapping.
  long long sum = 0;
  for (const PlayerPPData& entry : LoadAllSongPP().listPlayerPP) sum += entry.pp;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<PlayerPPData> PlayerPPSystem::GetBestSongPP() {
  const ListPlayerPPData list = LoadAllSongPP();
  // Tested first because max_element on an empty list returns the end, which must not be read.
  // Among equal values the entry stored first is returned.
  if (list.listPlayerPP.empty()) return std::nullopt;
  return *std::max_element(list.listPlayerPP.begin(), list.listPlayerPP.end(),
                           [](const PlayerPPData& a, const PlayerPPData& b) { return a.pp < b.pp; });
}

ListPlayerPPData PlayerPPSystem::LoadAllSongPP() {
  // A load that yields nothing counts as an empty list, so callers need no separate case for a
  // player without results.
  return DatFileStore::Instance().Load<ListPlayerPPData>(GetAllSongPPFileName()).value_or(ListPlayerPPData{});
}

std::string PlayerPPSystem::GetAllSongPPFileName() {
  return GameConfig::PP_RANKING_TABLE_KEY + "_AllSongPP";
}

}  // namespace tapline
