/*
 * Bounds what a play can earn by running the game's own scoring functions over loaded charts.
 * ComputeSongLimits walks the catalogue, reads each song's music for its length, loads its four
 * charts in turn into one LevelData and passes the notes to LimitsOfChart, which scores both sides
 * as perfect plays and keeps the larger result. SongLimitsJson writes the table next to the boost
 * constants it was computed with. The first failure ends the computation, so a partial table is
 * never returned.
 */
#include "game/devtools/song_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/ranking/player_pp_system.h"

namespace tapline {
namespace {

// The position is the difficulty number used below and the slot in SongLimits::difficulties, so
// the order must stay easy, normal, hard, hell.
constexpr DifficultMode kDifficulties[] = {DifficultMode::easy, DifficultMode::normal, DifficultMode::hard,
                                           DifficultMode::hell};

bool IsNote(const BoxBaseData& note) {
  return note.note_id >= 0 && !note.isSkip;
}

// One side's notes all PERFECT, in chart order: the combo grows by one per note.
int64_t AllPerfectScore(const std::vector<BoxBaseData>& notes, bool playerSide, int difficulty,
                        float holdSpeed) {
  // Summed in 64 bits; LimitsOfChart cuts the total to the 32-bit range after applying the lucky
  // multiplier.
  int64_t score = 0;
  int combo = 0;
  for (const BoxBaseData& note : notes) {
    if (!IsNote(note) || note.mustHitSection != playerSide) continue;
    // Raised before the bonus is looked up, so the first note is scored at combo 1.
    ++combo;
    // Length times speed is the hold's size on the lane. One box is the least it can be, which is
    // what a note of length 0 gets.
    const float held = std::max(GameConfig::DEFAULT_BOX_SIZE, note.length * holdSpeed);
    score += BoxBase::ScoreOf(BoxBase::IsLongNote(note.length), held, GameController::PerfectBonus(combo),
                              difficulty, kLargestSpeedBoost);
  }
  return score;
}

}  // namespace

DifficultyLimits LimitsOfChart(const Song& song, int difficulty, const std::vector<BoxBaseData>& notes,
                               float offsetSpeed, float averageGap, float musicSeconds) {
  const DifficultMode mode = kDifficulties[std::clamp(difficulty, 0, 3)];
  DifficultyLimits limits;
  int sides[2] = {0, 0};
  for (const BoxBaseData& note : notes)
    if (IsNote(note)) ++sides[note.mustHitSection ? 1 : 0];
  // Count and score are each maximised on their own, because the side with more notes need not be
  // the one with the higher score.
  limits.playerNotes = std::max(sides[0], sides[1]);
  const float holdSpeed =
      (GameConfig::DEFAULT_BOX_SPEED + offsetSpeed) * song.GetSpeedMultiple(mode) * kLargestSpeedBoost;
  const int64_t perfect = std::max(AllPerfectScore(notes, true, difficulty, holdSpeed),
                                   AllPerfectScore(notes, false, difficulty, holdSpeed));
  // The product is truncated and then capped: a perfect score of 1,500,000,000 doubles to
  // 3,000,000,000 and is stored as 2,147,483,647.
  limits.scoreCeiling =
      std::min<int64_t>(static_cast<int64_t>(static_cast<double>(perfect) * kLargestLuckyMultiplier),
                        std::numeric_limits<int32_t>::max());
  // The hell multiple is used whatever the mode; the mode itself enters only through
  // GetDifficultyMaxPP below.
  const float speedRatio =
      PlayerPPSystem::GetMaxSpeedRatio(offsetSpeed, song.GetSpeedMultiple(DifficultMode::hell));
  const int maxPP =
      PlayerPPSystem::GetSongMaxPP(song.maxPP, musicSeconds, speedRatio, averageGap, song.specialMaxPPBonus);
  limits.maxPP = PlayerPPSystem::GetDifficultyMaxPP(mode, maxPP);
  return limits;
}

engine::Result<std::vector<SongLimits>> ComputeSongLimits(const SongData& catalogue) {
  // One component serves all charts, so the values of a chart must be read before the next Init
  // replaces them.
  LevelData* chart = engine::GameObject::Create("limits chart")->AddComponent<LevelData>();
  std::vector<SongLimits> table;
  for (const SongPtr& record : catalogue.listSong) {
    const Song& song = *record;
    // A loop-mixing song has no chart and posts no score.
    if (!song.PlaysChart()) continue;
    const std::filesystem::path music =
        engine::Resources::Root() / "MusicData" / (song.GetInstrumentalFileName() + ".ogg");
    // Read once per song, outside the difficulty loop, as the four charts share the music's
    // length.
    engine::Result<std::unique_ptr<engine::AudioClip>> clip = engine::AudioClip::FromFile(music);
    if (!clip) return engine::Error{"song " + song.id + ": " + clip.ErrorMessage()};
    SongLimits limits{song.id, {}};
    for (int d = 0; d < 4; ++d) {
      const std::string name = song.GetFileIdOrId() + LevelController::GetDifficultyText(kDifficulties[d]);
      // The loader falls back on another song's chart; the table must hold the song's own.
      if (!engine::Resources::Load<engine::TextAsset>("Level/" + name))
        return engine::Error{"chart " + name + " is missing"};
      if (engine::Status loaded = chart->Init(song.id, name, nullptr); !loaded)
        return engine::Error{"chart " + name + ": " + loaded.ErrorMessage()};
      limits.difficulties[d] =
          LimitsOfChart(song, d, chart->boxes, chart->offsetSpeed,
                        chart->CalculateAvarageTimeBetweenTwoNote(), clip.Value()->Length());
    }
    table.push_back(std::move(limits));
  }
  return table;
}

nlohmann::ordered_json SongLimitsJson(const std::vector<SongLimits>& songs) {
  // ordered_json keeps the keys in the order they are written, where the plain json type would
  // sort them.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const SongLimits& song : songs) {
    nlohmann::ordered_json difficulties = nlohmann::ordered_json::array();
    for (const DifficultyLimits& d : song.difficulties)
      difficulties.push_back(
          {{"playerNotes", d.playerNotes}, {"scoreCeiling", d.scoreCeiling}, {"maxPP", d.maxPP}});
    list.push_back({{"id", song.songId}, {"difficulties", std::move(difficulties)}});
  }
  return {{"largestSpeedBoost", kLargestSpeedBoost},
          {"largestLuckyMultiplier", kLargestLuckyMultiplier},
          {"songs", std::move(list)}};
}

}  // namespace tapline
