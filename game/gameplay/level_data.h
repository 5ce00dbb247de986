#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/result.h"
#include "engine/resources/text_asset.h"
#include "game/chart/box_base_data.h"
#include "game/chart/bpm_info.h"
#include "game/chart/level_song.h"
#include "game/stage/map_data.h"

namespace tapline {

// The loaded chart of one song at one difficulty: the notes as read (boxesOriginal, sorted by start
// time), the working copy that play consumes (boxes, entry i a copy of original entry i), the tempo
// segments and the chart's settings. Loading is synchronous and ends with ProcessData.
//
// Equal start times keep their file order. Where a duration is divided by the tempo, a tempo that is not
// above 0 counts as 120.
class LevelData : public engine::Component {
 public:
  static constexpr int kFallbackBpm = 120;
  // The holder (engine::Resources) of the built-in texts a song reads, its chart and its events: they go
  // when the song's scene ends.
  static constexpr const char* kSongTextsHolder = "song texts";

  std::vector<BoxBaseData> boxes;
  std::vector<BoxBaseData> boxesOriginal;
  float offsetSpeed = 0;
  // The compact layout's "min_length"; 0 for the section layout.
  int minLength = 0;
  // The number of notes; for the compact layout the number the file states.
  int numNote = 0;
  int bpm = 0;
  // Average pitches of the player's and the opponent's notes; the running sums while they are computed.
  int averageDvMidi = 0;
  int averageOpMidi = 0;
  // The song record of a section-layout chart.
  std::optional<LevelSong> level;
  // The stage given to Init; none for a chart loaded from a text asset.
  engine::Ref<MapData> mapData;
  std::vector<BPMInfo> listBPMChanged;

  // Finds the chart text (the stage's text for the current difficulty, else a downloaded
  // "<fileName>.json" in the data folder, else the built-in "Level/<fileName>", or "LevelCharacterTest/"
  // in the character test; "Level/tutorial" when that is missing) and loads it. A failure comes back
  // and leaves an empty chart; when no text exists at all, a running game goes back to the home scene.
  engine::Status Init(std::string_view songId, std::string_view fileName, MapData* map);
  engine::Status Init(const engine::TextAsset* asset);

  // Compact layout.
  virtual engine::Status LoadV1(std::string_view text);
  // Section layout: the song record read, now held in `level`.
  virtual engine::Result<const LevelSong*> LoadV2(std::string_view text);
  // Readies the working notes for play: mapping rules, the combine step, chords, turns.
  virtual void ProcessData();

  void SetupNoteMainOrSub();
  void SetupTurnInfo();
  // Drawing-order offsets for runs of notes that overlap on screen at this speed (world units per second).
  void CalculateOffsetSortingOrderForEachNote(float speed);
  // Lanes and average pitches from the notes' pitches.
  void CaculateMidi();
  // Marks this voice chart's notes for the player's or the opponent's voice from the song chart.
  void PrepareVoiceData(LevelData& songChart, const MapData* map);

  float TimePerBeat() const;
  float BpmByTime(float time) const;
  // The first `max` notes of `list` from index `start` on that carry `tag`.
  static std::vector<BoxBaseData*> GetNextBoxsByTag(const std::vector<BoxBaseData*>& list,
                                                    const std::string& tag, int start, int max);
  // The notes not yet generated whose time has come, from the cursor on, in chart order. It does not
  // mark them.
  std::vector<BoxBaseData*> GetNextNote(float time);
  // NaN without two neighbouring playable entries.
  float CalculateAvarageTimeBetweenTwoNote() const;

  void SetupBpmChangesFromSections(Level& song);
  void SetupBpmChangesFromNotes();

 private:
  void ResetForLoad();
  engine::Status LoadText(std::string_view text);
  void SortByStartTime();
  void PrepareBoxesFromOriginal();
  void ConvertSideOfId4To7(BoxBaseData& note) const;
  void MapNotes();
  void CombineNotes();
  void FinishMidiAverages(int64_t dvSum, int64_t opSum);
  // Whether each tempo segment begins at or before its end and ends at or before the next begins, as
  // the builders make them; lookups then need no scan.
  bool SegmentsInTimeOrder() const;
  float BpmByTime(float time, bool inTimeOrder) const;

  // Index in boxes of the last note GetNextNote returned.
  int lastNoteIndex_ = -1;
  int dvMidiCount_ = 0;
  int opMidiCount_ = 0;
};

}  // namespace tapline
