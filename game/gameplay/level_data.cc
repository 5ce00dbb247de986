/*
 * Turns a chart text into notes ready for play and answers timing questions about them. Loading
 * finds a text, reads it in one of two layouts into boxesOriginal, sorts that by start time and
 * copies it into boxes, so that an index names the same note in both. The tempo segments come
 * next, then the passes that rewrite, thin out and mark the copies. Midi averages and voice
 * assignment are separate steps for a chart already loaded. Much of the code leans on the time
 * order, so notes must not be reordered or inserted afterwards.
 */
#include "game/gameplay/level_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/resources/resources.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/chart_format.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/downloads/image_downloader.h"
#include "game/gameplay/game_static.h"

namespace tapline {

namespace {

// Stands for no end: the step and beat, and for charts with tempo on the notes also the time, at
// which the last tempo segment closes.
constexpr int kOpenEnd = 999999;

int ClampToInt(int64_t value) {
  return static_cast<int>(
      std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Toward zero, saturating; NaN gives 0. Chart values can be anything.
int TruncateToInt(double value) {
  // Tested first because a clamp lets NaN through, and converting NaN to int is undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

// Zero, negative and NaN tempos take the fallback, since callers divide 60 by the result.
float TempoOrFallback(float tempo) {
  return tempo > 0 ? tempo : static_cast<float>(LevelData::kFallbackBpm);
}

// A chart text that cannot be had sends a running game back to the home scene.
void LeaveRunningGame() {
  const GameStatic* holder = GameStatic::ins.Get();
  if (holder && holder->gameController) engine::SceneManager::LoadSceneAsync("Home");
}

// Counts of a tempo segment: steps and beats over `duration` at `tempo`.
int StepsOver(float duration, int tempo) {
  // Four steps make a beat, hence 60 / 4 = 15: at tempo 120, 2 seconds hold 16 steps and 4 beats.
  return TruncateToInt(duration * static_cast<float>(tempo) / 15.0f);
}
int BeatsOver(float duration, int tempo) {
  return TruncateToInt(duration * static_cast<float>(tempo) / 60.0f);
}

}  // namespace

// Sources are tried in order until one gives a text: the map's chart for the chosen difficulty, a
// downloaded file, the built-in level. An empty text counts as found, so LoadText rejects it and
// no further source is tried.
engine::Status LevelData::Init(std::string_view songId, std::string_view fileName, MapData* map) {
  (void)songId;
  ResetForLoad();
  mapData = map;
  const std::string name(fileName);
  DebugLogger::Log("Load file name " + name);

  const LevelController* selection = LevelController::ins.Get();
  std::optional<std::string> text;
  if (map && !map->noteDatas.empty()) {
    const int difficulty = static_cast<int>(selection ? selection->gameDifficultMode : DifficultMode::normal);
    // With two charts in the map, difficulty number 3 uses index 1, the last one.
    const int index = std::clamp(difficulty, 0, static_cast<int>(map->noteDatas.size()) - 1);
    if (const engine::TextAsset* chart = map->noteDatas[static_cast<size_t>(index)].Get())
      text = chart->Text();
  }
  if (!text) {
    const std::string downloaded = "/" + name + ".json";
    if (ImageDownloader::isFileExist(downloaded)) text = ImageDownloader::loadText(downloaded);
  }
  if (!text) {
    const bool characterTest = selection && selection->gameMode == GameMode::CharacterTest;
    const engine::Resources::HolderScope held(kSongTextsHolder);
    engine::Ref<engine::TextAsset> builtIn =
        engine::Resources::Load<engine::TextAsset>((characterTest ? "LevelCharacterTest/" : "Level/") + name);
    // A missing level falls back to the tutorial, so success doesn't prove that the requested
    // chart was loaded.
    if (!builtIn) {
      engine::Log::Error("Khong tim thay Level " + name);
      builtIn = engine::Resources::Load<engine::TextAsset>("Level/tutorial");
    }
    if (builtIn) text = builtIn->Text();
  }
  if (!text) {
    LeaveRunningGame();
    return engine::Error{"chart: no chart text for '" + name + "'"};
  }
  return LoadText(*text);
}

engine::Status LevelData::Init(const engine::TextAsset* asset) {
  ResetForLoad();
  if (!asset) return engine::Error{"chart: no chart asset"};
  DebugLogger::Log("Load file name " + asset->Name());
  return LoadText(asset->Text());
}

// Runs before anything can fail, so a failed load leaves no notes of the chart before it. It also
// destroys the song record that a pointer from LoadV2 refers to.
void LevelData::ResetForLoad() {
  boxesOriginal.clear();
  boxes.clear();
  listBPMChanged.clear();
  level.reset();
  lastNoteIndex_ = -1;
  averageDvMidi = averageOpMidi = 0;
  dvMidiCount_ = opMidiCount_ = 0;
}

engine::Status LevelData::LoadText(std::string_view text) {
  if (text.empty()) return engine::Error{"chart: the chart text is empty"};
  if (ChartFormat::IsSectionLayout(text)) {
    engine::Result<const LevelSong*> song = LoadV2(text);
    return song ? engine::OkStatus() : engine::Status(engine::Error{song.ErrorMessage()});
  }
  return LoadV1(text);
}

engine::Status LevelData::LoadV1(std::string_view text) {
  engine::Result<engine::JsonNode> tree = ChartFormat::ParseCompact(text);
  if (!tree) return engine::Error{tree.ErrorMessage()};
  const engine::JsonNode& root = tree.Value();
  engine::Result<std::vector<BoxBaseData>> notes = ChartFormat::ReadCompactNotes(root);
  if (!notes) return engine::Error{notes.ErrorMessage()};

  minLength = ChartFormat::CompactInt(root["min_length"]);
  numNote = ChartFormat::CompactInt(root["num_note"]);
  bpm = ChartFormat::CompactInt(root["bpm"]);
  offsetSpeed = ChartFormat::CompactFloat(root["speed_offset"]);
  boxesOriginal = std::move(notes.Value());
  // The order matters: sorting must come before the copy so that indices match, and before the
  // tempo segments, which are chained from note to note. ProcessData comes last because combining
  // notes asks for the tempo at a given time.
  SortByStartTime();
  PrepareBoxesFromOriginal();
  SetupBpmChangesFromNotes();
  ProcessData();
  return engine::OkStatus();
}

// On success returns a pointer into level, valid until the next load resets it.
engine::Result<const LevelSong*> LevelData::LoadV2(std::string_view text) {
  DebugLogger::Log("Loading data v2...");
  engine::Result<engine::JsonNode> tree = engine::JsonNode::Parse(text);
  if (!tree) return engine::Error{"chart: " + tree.ErrorMessage()};
  const engine::JsonNode& root = tree.Value();
  if (!root["song"].IsObject()) {
    engine::Log::Error("Wrong format of level data");
    LeaveRunningGame();
    return engine::Error{"Wrong format of level data"};
  }
  engine::Result<LevelSong> read = ChartFormat::ReadSongRecord(root);
  if (!read) return engine::Error{read.ErrorMessage()};
  LevelSong& record = read.Value();
  // Texts that spell no finite number read as the record's default, as elsewhere in charts.
  if (!std::isfinite(record.song.bpm)) record.song.bpm = 0;
  if (!std::isfinite(record.song.speed)) record.song.speed = 0;
  engine::Result<std::vector<BoxBaseData>> notes = ChartFormat::ReadSectionNotes(root, record.song);
  if (!notes) return engine::Error{notes.ErrorMessage()};

  level = std::move(record);
  minLength = 0;
  bpm = TruncateToInt(level->song.bpm);
  if (bpm == 0) bpm = kFallbackBpm;
  // Speed 1 gives no offset, 1.5 adds half the default box speed.
  offsetSpeed = (level->song.speed - 1) * GameConfig::DEFAULT_BOX_SPEED;
  boxesOriginal = std::move(notes.Value());
  numNote = ClampToInt(static_cast<int64_t>(boxesOriginal.size()));
  SortByStartTime();
  PrepareBoxesFromOriginal();
  // Takes the stored record, not a copy, because missing beat counts are filled in there.
  SetupBpmChangesFromSections(level->song);
  ProcessData();
  return &*level;
}

void LevelData::SortByStartTime() {
  const auto earlier = [](const BoxBaseData& a, const BoxBaseData& b) { return a.start_time < b.start_time; };
  if (std::is_sorted(boxesOriginal.begin(), boxesOriginal.end(), earlier)) return;
  // The keys are sorted rather than the records, which are large. Stable, so notes of equal time keep
  // their file order.
  std::vector<std::pair<float, uint32_t>> order(boxesOriginal.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = {boxesOriginal[i].start_time, static_cast<uint32_t>(i)};
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<BoxBaseData> sorted;
  sorted.reserve(order.size());
  for (const auto& [time, index] : order) sorted.push_back(std::move(boxesOriginal[index]));
  boxesOriginal = std::move(sorted);
}

void LevelData::PrepareBoxesFromOriginal() {
  // Sides are converted in the originals before copying, so the copies agree with them and
  // MapNotes looks up its rules by the converted side.
  if (mapData && mapData->noteMappingData)
    for (BoxBaseData& note : boxesOriginal) ConvertSideOfId4To7(note);
  boxes.clear();
  boxes.reserve(boxesOriginal.size());
  for (const BoxBaseData& note : boxesOriginal) boxes.push_back(BoxBaseData::PlayCopy(note));
}

void LevelData::ConvertSideOfId4To7(BoxBaseData& note) const {
  const NoteMappingData& mapping = *mapData->noteMappingData;
  const bool id4To7 = note.note_id >= 4 && note.note_id <= 7;
  // The else allows one flip at most. With both switches on, a note of id 5 whose side is true
  // becomes false and stops there; two separate ifs would turn it straight back.
  if (mapping.isConvertDvToOpId4_7 && note.mustHitSection) {
    if (id4To7) note.mustHitSection = false;
  } else if (mapping.isConvertOpToDvId4_7 && !note.mustHitSection) {
    if (id4To7) note.mustHitSection = true;
  }
}

// Opens a segment at each section that changes the tempo and lets it run until the next change.
// Time, steps and beats are summed over the sections before it, so a segment's start depends on
// the length of each earlier section.
void LevelData::SetupBpmChangesFromSections(Level& song) {
  listBPMChanged.clear();
  int tempo = TruncateToInt(song.bpm);
  float time = 0;
  int64_t steps = 0;
  int64_t beats = 0;
  for (Note& section : song.notes) {
    if (section.sectionBeats == 0) section.sectionBeats = 4;
    if (section.changeBPM && section.bpm != tempo) {
      BPMInfo segment(time, time, tempo, section.bpm);
      segment.curStepAtStartTime = ClampToInt(steps);
      segment.curBeatAtStartTime = ClampToInt(beats);
      listBPMChanged.push_back(segment);
      tempo = section.bpm;
    }
    const int64_t sectionSteps = int64_t{section.sectionBeats} * 4;
    // A section of 4 beats at tempo 120 has 16 steps of 0.125 seconds, so it lasts 2 seconds.
    time += 60.0f / static_cast<float>(tempo) * 0.25f * static_cast<float>(sectionSteps);
    if (!listBPMChanged.empty()) listBPMChanged.back().endTime = time;
    steps += sectionSteps;
    beats += section.sectionBeats;
  }
  // Sections before the first change belong to no segment yet; one from 0 up to that change covers
  // them.
  if (!listBPMChanged.empty() && listBPMChanged.front().startTime > 0)
    listBPMChanged.insert(listBPMChanged.begin(),
                          BPMInfo(0, listBPMChanged.front().startTime, 0, listBPMChanged.front().fromBpm));
  for (size_t i = 0; i < listBPMChanged.size(); ++i) {
    BPMInfo& segment = listBPMChanged[i];
    const bool last = i + 1 == listBPMChanged.size();
    segment.curStepAtEndTime = last ? kOpenEnd : listBPMChanged[i + 1].curStepAtStartTime;
    segment.curBeatAtEndTime = last ? kOpenEnd : listBPMChanged[i + 1].curBeatAtStartTime;
  }
}

// Each note with a tempo closes a segment that began at the previous such note, or at 0, and leads
// from the old tempo to the note's. With a chart tempo of 120 and a note of tempo 60 at 2 seconds,
// the first segment spans 0 to 2 and ends at step 16 and beat 4. Steps and beats are counted at
// the tempo a segment starts with.
void LevelData::SetupBpmChangesFromNotes() {
  listBPMChanged.clear();
  for (const BoxBaseData& note : boxesOriginal) {
    if (note.bpm <= 0) continue;
    if (listBPMChanged.empty()) {
      BPMInfo segment(0, note.start_time, bpm, note.bpm);
      const float duration = segment.endTime - segment.startTime;
      segment.curStepAtEndTime = StepsOver(duration, segment.fromBpm);
      segment.curBeatAtEndTime = BeatsOver(duration, segment.fromBpm);
      listBPMChanged.push_back(segment);
      continue;
    }
    BPMInfo& previous = listBPMChanged.back();
    BPMInfo segment(previous.endTime, note.start_time, previous.toBpm, note.bpm);
    const float previousDuration = previous.endTime - previous.startTime;
    segment.curStepAtStartTime =
        ClampToInt(int64_t{previous.curStepAtStartTime} + StepsOver(previousDuration, previous.fromBpm));
    segment.curBeatAtStartTime =
        ClampToInt(int64_t{previous.curBeatAtStartTime} + BeatsOver(previousDuration, previous.fromBpm));
    const float duration = segment.endTime - segment.startTime;
    segment.curStepAtEndTime =
        ClampToInt(int64_t{segment.curStepAtStartTime} + StepsOver(duration, segment.fromBpm));
    segment.curBeatAtEndTime =
        ClampToInt(int64_t{segment.curBeatAtStartTime} + BeatsOver(duration, segment.fromBpm));
    if (previous.curStepAtEndTime == 0) previous.curStepAtEndTime = segment.curStepAtStartTime;
    if (previous.curBeatAtEndTime == 0) previous.curBeatAtEndTime = segment.curBeatAtStartTime;
    listBPMChanged.push_back(segment);
  }
  // With no segments, BpmByTime answers with the chart's own tempo.
  if (listBPMChanged.empty()) return;
  const BPMInfo& last = listBPMChanged.back();
  // The last tempo holds from the last change on, so both ends carry it and interpolation gives a
  // constant.
  BPMInfo closing(last.endTime, static_cast<float>(kOpenEnd), last.toBpm, last.toBpm);
  closing.curStepAtStartTime = last.curStepAtEndTime;
  closing.curBeatAtStartTime = last.curBeatAtEndTime;
  closing.curStepAtEndTime = kOpenEnd;
  closing.curBeatAtEndTime = kOpenEnd;
  listBPMChanged.push_back(closing);
}

// Mapping rules run first so that the later passes see the notes as rewritten. Combining comes
// before the main and sub marking, which leaves notes with isSkip out of its chords.
void LevelData::ProcessData() {
  MapNotes();
  CombineNotes();
  SetupNoteMainOrSub();
  SetupTurnInfo();
}

void LevelData::MapNotes() {
  const NoteMappingData* mapping = mapData ? mapData->noteMappingData.Get() : nullptr;
  if (!mapping) return;
  // The key comes from the note as read, so a second pass applies the current rules to the chart as
  // loaded rather than to notes already rewritten.
  for (size_t i = 0; i < boxes.size() && i < boxesOriginal.size(); ++i) {
    if (boxes[i].isGenerate) continue;
    const BoxBaseData& source = boxesOriginal[i];
    if (const NoteMappingItemRef rule =
            mapping->FindMappingItem(source.note_id, source.note_tag, source.mustHitSection))
      rule.ApplyTo(boxes[i]);
  }
}

// Thins crowded runs of the player's notes on one tag, on the easy and normal difficulties only.
// From each note not yet handled it looks at up to four notes of the tag, itself included, keeps a
// randomly drawn pair of those close in time and skips the rest.
void LevelData::CombineNotes() {
  const LevelController* selection = LevelController::ins.Get();
  if (!SettingsStore::IsCombineNote() || !selection) return;
  if (selection->gameDifficultMode != DifficultMode::easy &&
      selection->gameDifficultMode != DifficultMode::normal)
    return;
  std::vector<BoxBaseData*> players;
  for (BoxBaseData& note : boxes)
    if (!note.isGenerate && note.mustHitSection != selection->isSwapCharacter) players.push_back(&note);
  // The players' notes of each tag, so that finding the next ones of a tag costs no scan over the others.
  std::unordered_map<std::string_view, std::vector<BoxBaseData*>> byTag;
  std::vector<int> placeInTag(players.size());
  for (size_t k = 0; k < players.size(); ++k) {
    // The keys are views of the notes' own tag strings, so tags and boxes must stay unchanged
    // while the map is in use.
    std::vector<BoxBaseData*>& tagged = byTag[players[k]->note_tag];
    placeInTag[k] = static_cast<int>(tagged.size());
    tagged.push_back(players[k]);
  }

  const bool inTimeOrder = SegmentsInTimeOrder();
  for (size_t k = 0; k < players.size(); ++k) {
    const BoxBaseData& note = *players[k];
    if (note.isGenerate || note.isSkip || note.isCombineNote) continue;
    const float window =
        60.0f / TempoOrFallback(BpmByTime(note.start_time, inTimeOrder)) * GameConfig::NUM_BEAT_COMBINE_NOTE;
    const float from = note.start_time - window;
    const float to = note.start_time + window;
    std::vector<BoxBaseData*> row = GetNextBoxsByTag(byTag[note.note_tag], note.note_tag, placeInTag[k], 4);
    std::erase_if(row, [&](const BoxBaseData* other) {
      return other->isSkip || !(other->start_time >= from && other->start_time <= to);
    });
    // The second draw below starts at index 2, so it needs three notes.
    if (row.size() < 3) continue;
    const int keepA = engine::Random::Range(0, 2);
    const int keepB = engine::Random::Range(2, static_cast<int>(row.size()));
    DebugLogger::Log("There are " + std::to_string(row.size()) + " boxes at same row, keep box " +
                     std::to_string(keepA) + " " + std::to_string(keepB));
    // If 1 and 3 are drawn from a row of four, 0 and 2 are skipped. The kept ones are flagged too,
    // so the outer loop doesn't open another row from them.
    for (size_t i = 0; i < row.size(); ++i) {
      if (static_cast<int>(i) != keepA && static_cast<int>(i) != keepB) row[i]->isSkip = true;
      row[i]->isCombineNote = true;
    }
  }
}

// Groups notes of one side and tag that start close together into chords, and marks the note that
// ends last as main and the others as sub.
void LevelData::SetupNoteMainOrSub() {
  const LevelController* selection = LevelController::ins.Get();
  if (GameConfig::MULTI_NOTE_HIT_FADE_EFFECT_ENABLE == 0 || !selection ||
      selection->IsIgnnoreSubCharacterInMap())
    return;
  // Reset even when the player's setting is off, so marks from an earlier pass don't linger.
  for (BoxBaseData& note : boxes) {
    note.isSetupMainSub = false;
    note.isMainNote = true;
  }
  if (!SettingsStore::MultiNoteHitEffectEnable()) return;
  const float reach = GameConfig::MIN_TIME_SHOW_MULTI_NOTE_HIT_FADE_EFFECT;
  if (!(reach >= 0)) return;  // a window that holds no note

  // Each note links to the next note of its side and tag that is not skipped, the only notes a chord
  // takes. The notes are in time order, and every note before a chord's first one already belongs to a
  // chord, so a chord is the run of its chain that starts within reach; links past notes already in a
  // chord are shortened as they are followed, so each link is walked about once.
  const int count = static_cast<int>(boxes.size());
  std::vector<int> next(boxes.size(), -1);
  std::array<int, 2> nextPlain{-1, -1};
  std::unordered_map<std::string_view, std::array<int, 2>> nextTagged;
  // Walks backwards so that the chain already holds the next later note when a note asks for it. A
  // skipped note gets a link but isn't linked to.
  for (int i = count; i-- > 0;) {
    const BoxBaseData& note = boxes[static_cast<size_t>(i)];
    std::array<int, 2>& chain =
        note.note_tag.empty()
            ? nextPlain
            : nextTagged.try_emplace(note.note_tag, std::array<int, 2>{-1, -1}).first->second;
    int& following = chain[note.mustHitSection ? 1 : 0];
    next[static_cast<size_t>(i)] = following;
    if (!note.isSkip) following = i;
  }
  const auto firstOpen = [&](int from) {
    int open = from;
    while (open >= 0 && boxes[static_cast<size_t>(open)].isSetupMainSub)
      open = next[static_cast<size_t>(open)];
    // Points each link passed straight at the open note: with 3 and 5 taken in the chain 3, 5, 8,
    // both now lead to 8.
    for (int at = from; at != open;) at = std::exchange(next[static_cast<size_t>(at)], open);
    return open;
  };

  std::vector<BoxBaseData*> chord;
  for (int i = 0; i < count; ++i) {
    BoxBaseData& root = boxes[static_cast<size_t>(i)];
    if (!root.isMainNote || root.isSetupMainSub) continue;
    chord.clear();
    if (!root.isSkip) chord.push_back(&root);
    // Measured from the first note, not the latest member. With a reach of 0.1, starts of 0, 0.06
    // and 0.12 give a chord of two, and the third note starts its own.
    const float until = root.start_time + reach;
    for (int member = firstOpen(next[static_cast<size_t>(i)]);
         member >= 0 && boxes[static_cast<size_t>(member)].start_time <= until;
         member = firstOpen(next[static_cast<size_t>(member)]))
      chord.push_back(&boxes[static_cast<size_t>(member)]);
    if (chord.empty()) continue;
    const BoxBaseData* main = chord.front();
    // Strictly later, so of equal ends the earliest note stays main.
    for (const BoxBaseData* member : chord)
      if (member->EndTime() > main->EndTime()) main = member;
    for (BoxBaseData* member : chord) {
      member->isMainNote = member == main;
      member->isSetupMainSub = true;
    }
  }
}

// Splits each side's notes into turns wherever two starts lie further apart than
// MIN_TIME_BETWEEN_TWO_TURN. If that were 2 seconds, starts of 0, 1 and 4 would get turns 0, 0 and
// 1, and the notes at 1 and 4 would each close a turn.
void LevelData::SetupTurnInfo() {
  for (const bool side : {true, false}) {
    std::vector<BoxBaseData*> notes;
    for (BoxBaseData& note : boxes)
      if (note.mustHitSection == side) notes.push_back(&note);
    if (notes.empty()) continue;
    int turn = 0;
    float previous = notes.front()->start_time;
    for (size_t j = 0; j < notes.size(); ++j) {
      if (notes[j]->start_time - previous > GameConfig::MIN_TIME_BETWEEN_TWO_TURN) {
        ++turn;
        if (j > 0) notes[j - 1]->isLastNoteOfTurn = true;
      }
      previous = notes[j]->start_time;
      notes[j]->turnIndex = turn;
    }
    notes.back()->isLastNoteOfTurn = true;
  }
}

// Gives overlapping notes of a lane rising sorting offsets, counted from the latest back to the
// earlier ones. At speed 10 and a box size of 1.5, starts of 3.0, 3.1 and 3.2 lie 1 apart and get
// 2, 1 and 0. A gap of a box or more starts again at 0.
void LevelData::CalculateOffsetSortingOrderForEachNote(float speed) {
  struct Lane {
    const BoxBaseData* last = nullptr;
    int counter = 0;
  };
  std::array<std::array<Lane, 4>, 2> lanes{};
  for (size_t i = boxesOriginal.size(); i-- > 1;) {
    BoxBaseData& note = boxesOriginal[i];
    // Negative ids name no lane.
    if (note.isSkip || note.note_id < 0) continue;
    // Ids repeat by four, so 1 and 5 share a lane; the two sides have lanes of their own.
    Lane& lane = lanes[note.mustHitSection ? 0 : 1][static_cast<size_t>(note.note_id % 4)];
    if (lane.last && lane.last->start_time * speed - note.start_time * speed < GameConfig::DEFAULT_BOX_SIZE)
      ++lane.counter;
    else
      lane.counter = 0;
    note.offsetSortingOrder = lane.counter;
    if (i < boxes.size()) boxes[i].offsetSortingOrder = lane.counter;
    lane.last = &note;
  }
}

// Averages the midi values per side and replaces note_id with the midi value modulo 4, so 62
// becomes id 2. Only the copies in boxes change; boxesOriginal keeps its ids.
void LevelData::CaculateMidi() {
  int64_t dvSum = averageDvMidi;
  int64_t opSum = averageOpMidi;
  for (BoxBaseData& note : boxes) {
    if (note.mustHitSection) {
      ++dvMidiCount_;
      dvSum += note.midi;
    } else {
      ++opMidiCount_;
      opSum += note.midi;
    }
    note.note_id = note.midi % 4;
  }
  FinishMidiAverages(dvSum, opSum);
}

// Decides who sings each note of this chart by comparing it with the notes of songChart, which get
// their singer marked as well. songChart must be loaded and in time order, since the window search
// is binary.
void LevelData::PrepareVoiceData(LevelData& songChart, const MapData* map) {
  const LevelController* selection = LevelController::ins.Get();
  const bool swapped = selection && selection->isSwapCharacter;
  const float beat = songChart.TimePerBeat();
  const float before = beat * (map ? map->VoiceBpmBefore() : GameConfig::VOICE_BPM_BEFORE);
  const float after = beat * (map ? map->VoiceBpmAfter() : GameConfig::VOICE_BPM_AFTER);
  // The start times of the song notes each voice sings (index 1: the player's), in time order.
  std::array<std::vector<float>, 2> singers;
  for (BoxBaseData& songNote : songChart.boxes) {
    const bool player = songNote.mustHitSection != swapped;
    singers[player ? 1 : 0].push_back(songNote.start_time);
    songNote.isDvVoice = player;
    songNote.isOpVoice = !player;
  }
  // Whether a voice note lies inside the open window (start - before, start + after) of one of the
  // notes: the windows that close after it are a suffix, and of those the first opens earliest.
  const auto inSomeWindow = [&](const std::vector<float>& starts, float time) {
    // With starts 1 and 3 and 0.5 on both sides, time 2.6 passes over 1, whose window closed at
    // 1.5, and lies inside the one opening at 2.5.
    auto first = std::partition_point(starts.begin(), starts.end(),
                                      [&](float start) { return start + after <= time; });
    return first != starts.end() && *first - before < time;
  };
  for (BoxBaseData& voice : boxes) {
    if (inSomeWindow(singers[1], voice.start_time)) {
      voice.isDvVoice = true;
      voice.isMapped = true;
    }
    if (inSomeWindow(singers[0], voice.start_time)) {
      voice.isOpVoice = true;
      voice.isMapped = true;
    }
  }

  int64_t dvSum = averageDvMidi;
  int64_t opSum = averageOpMidi;
  const BoxBaseData* previous = nullptr;
  for (BoxBaseData& voice : boxes) {
    // A note near none takes the singers of the note before it, and the first one counts as the
    // player's. isMapped isn't set here, which tells such a note from a real match.
    if (!voice.isDvVoice && !voice.isOpVoice) {
      voice.isDvVoice = previous ? previous->isDvVoice : true;
      voice.isOpVoice = previous ? previous->isOpVoice : false;
    }
    if (voice.isDvVoice) {
      ++dvMidiCount_;
      dvSum += voice.midi;
    }
    if (voice.isOpVoice) {
      ++opMidiCount_;
      opSum += voice.midi;
    }
    previous = &voice;
  }
  FinishMidiAverages(dvSum, opSum);
}

// Whole-number averages: 125 over 2 gives 62. A side without notes skips the division by zero.
void LevelData::FinishMidiAverages(int64_t dvSum, int64_t opSum) {
  averageDvMidi = ClampToInt(dvMidiCount_ > 0 ? dvSum / dvMidiCount_ : dvSum);
  averageOpMidi = ClampToInt(opMidiCount_ > 0 ? opSum / opMidiCount_ : opSum);
}

// Uses the chart's base tempo and ignores tempo segments; 120 gives 0.5 seconds.
float LevelData::TimePerBeat() const {
  return 60.0f / TempoOrFallback(static_cast<float>(bpm));
}

// Checks the segment order on each call; CombineNotes, with many times to look up, checks once and
// uses the other overload.
float LevelData::BpmByTime(float time) const {
  return BpmByTime(time, SegmentsInTimeOrder());
}

bool LevelData::SegmentsInTimeOrder() const {
  for (size_t i = 0; i < listBPMChanged.size(); ++i) {
    const BPMInfo& segment = listBPMChanged[i];
    if (!(segment.startTime <= segment.endTime)) return false;
    if (i + 1 < listBPMChanged.size() && !(segment.endTime <= listBPMChanged[i + 1].startTime)) return false;
  }
  return true;
}

float LevelData::BpmByTime(float time, bool inTimeOrder) const {
  // In time order, the first segment that holds the time is the first that ends at or after it, when
  // that one has begun.
  auto segment =
      inTimeOrder ? std::partition_point(listBPMChanged.begin(), listBPMChanged.end(),
                                         [&](const BPMInfo& s) { return s.endTime < time; })
                  : std::find_if(listBPMChanged.begin(), listBPMChanged.end(),
                                 [&](const BPMInfo& s) { return s.startTime <= time && time <= s.endTime; });
  // Times before, between or after the segments have the base tempo.
  if (segment == listBPMChanged.end() || !(segment->startTime <= time && time <= segment->endTime))
    return static_cast<float>(bpm);
  // Linear between the two tempos: from 120 to 60 over 0 to 2 seconds, time 0.5 gives 120 + 0.5 *
  // -60 / 2 = 105.
  return static_cast<float>(segment->fromBpm) +
         (time - segment->startTime) *
             (static_cast<float>(segment->toBpm) - static_cast<float>(segment->fromBpm)) /
             (segment->endTime - segment->startTime);
}

// The note at start is included, and a negative start counts as 0. The pointers refer to the
// caller's notes, not copies.
std::vector<BoxBaseData*> LevelData::GetNextBoxsByTag(const std::vector<BoxBaseData*>& list,
                                                      const std::string& tag, int start, int max) {
  std::vector<BoxBaseData*> found;
  for (size_t i = static_cast<size_t>(std::max(start, 0));
       i < list.size() && static_cast<int>(found.size()) < max; ++i)
    if (list[i]->note_tag == tag) found.push_back(list[i]);
  return found;
}

// Hands out the notes that have come due since the last call. lastNoteIndex_ remembers the last
// one given, so a note isn't given twice and time is expected to move forward. With starts 0.5,
// 0.9 and 1.2, time 1 returns the first two. The pointers hold until boxes is rebuilt.
std::vector<BoxBaseData*> LevelData::GetNextNote(float time) {
  std::vector<BoxBaseData*> due;
  for (size_t i = static_cast<size_t>(lastNoteIndex_ + 1); i < boxes.size(); ++i) {
    BoxBaseData& note = boxes[i];
    if (!note.isGenerate && time >= note.start_time) {
      due.push_back(&note);
      lastNoteIndex_ = static_cast<int>(i);
    }
    // Relies on the time order: after the first note still to come, none can be due.
    if (time < note.start_time) break;
  }
  return due;
}

// Averages the gaps between neighbouring starts: 0, 1 and 3 give 1.5. A note with id -1 takes both
// gaps beside it out of the average.
float LevelData::CalculateAvarageTimeBetweenTwoNote() const {
  float sum = 0;
  int count = 0;
  for (size_t i = 0; i + 1 < boxesOriginal.size(); ++i) {
    if (boxesOriginal[i].note_id == -1 || boxesOriginal[i + 1].note_id == -1) continue;
    sum += boxesOriginal[i + 1].start_time - boxesOriginal[i].start_time;
    ++count;
  }
  return sum / static_cast<float>(count);
}

}  // namespace tapline
