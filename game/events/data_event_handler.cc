/*
 * Builds a timeline of event records and hands the due ones to the event handler. Start fills the
 * runtime list from the authored items and turns to the chart texts and the script only when that
 * leaves it empty. Update gives the song time to TriggerEvent, which marks a due record before
 * sending its payload; SkipEventToTime marks without sending, and DueEvents decides for both what
 * is due. The tempo segments convert steps and beats to seconds, and the song's length to a step.
 */
#include "game/events/data_event_handler.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/text/text_case.h"
#include "game/core/settings_store.h"
#include "game/events/chart_event_reader.h"
#include "game/events/event_handler.h"
#include "game/events/script/lua_event_script_converter.h"
#include "game/stage/map_data.h"
#include "game/stage/playing_game.h"

namespace tapline {
namespace {

// Seconds of `count` steps or beats: within the first segment that holds it, else from time zero at the
// first segment's tempo.
float TimeByCount(const std::vector<BPMInfo>& segments, float count, int BPMInfo::*start, int BPMInfo::*end,
                  float secondsPerMinuteUnit) {
  // The member pointers let steps and beats share this code. A range includes its start and
  // excludes its end, so a count on a boundary belongs to the segment beginning there. At 120 BPM,
  // with step 16 at 2 s, step 32 gives 2 + 16 * 15 / 120 = 4 s.
  if (segments.empty()) return -1;
  for (const BPMInfo& segment : segments)
    if (static_cast<float>(segment.*start) <= count && count < static_cast<float>(segment.*end))
      return segment.startTime + (count - static_cast<float>(segment.*start)) * secondsPerMinuteUnit /
                                     static_cast<float>(segment.toBpm);
  return count * secondsPerMinuteUnit / static_cast<float>(segments.front().toBpm);
}

// The flag is what DueEvents and GetNextEvent test. The suffix goes on `name`, so matching by
// `eventName` still works.
void MarkDone(NoteEventData& event) {
  event.isTrigger = true;
  event.name += " - Done";
}

}  // namespace

void DataEventHandler::Describe(engine::TypeBuilder<DataEventHandler>& type) {
  type.Field("listNoteEvents", &DataEventHandler::listNoteEvents)
      .Field("asset", &DataEventHandler::asset)
      .Field("isConvertEventV1ToV2", &DataEventHandler::isConvertEventV1ToV2)
      .Field("eventJsonV2", &DataEventHandler::eventJsonV2)
      .Field("eventLua", &DataEventHandler::eventLua)
      .Field("isShakePostion", &DataEventHandler::isShakePostion)
      .Field("isShakeRotation", &DataEventHandler::isShakeRotation)
      .Field("isShakeScale", &DataEventHandler::isShakeScale)
      .Field("listBPMChanged", &DataEventHandler::listBPMChanged)
      .Field("testGameConfig", &DataEventHandler::testGameConfig);
}

void DataEventHandler::Start() {
  // This call clears the list while the JSON export only appends, so it has to come first.
  ExportNoteEventData();
  if (listNoteEventsDataRuntime.empty()) ExportNoteEventDataFromJson();
}

void DataEventHandler::Update() {
  PlayingGame* game = PlayingGame::Latest();
  if (!game || !EventHandler::ins.Get() || listNoteEvents.empty() || !game->isPlaying()) return;
  if (BPMTick* music = game->SongClock()) TriggerEvent(music->GetCurrentTimePlay());
}

float DataEventHandler::GetTimeByCurStep(float step) const {
  return TimeByCount(listBPMChanged, step, &BPMInfo::curStepAtStartTime, &BPMInfo::curStepAtEndTime, 15);
}

float DataEventHandler::GetTimeByCurBeat(float beat) const {
  return TimeByCount(listBPMChanged, beat, &BPMInfo::curBeatAtStartTime, &BPMInfo::curBeatAtEndTime, 60);
}

int64_t DataEventHandler::LastSongStep() const {
  if (listBPMChanged.empty()) return -1;
  float end = 0;
  if (const PlayingGame* game = PlayingGame::Latest()) end = game->MusicLength();
  if (!(end > 0))
    if (const MapData* stage = GetGameObject()->GetComponentInParent<MapData>())
      if (const engine::AudioClip* clip = stage->musicInst.Get()) end = clip->Length();
  if (!(end > 0)) return -1;
  // The segment that holds the end, else the first one from time zero (as GetTimeByCurStep counts).
  const BPMInfo* within = nullptr;
  // Takes the latest segment starting at or before the end, so the list need not be sorted, and an
  // end past the last segment still counts on at that segment's tempo.
  for (const BPMInfo& segment : listBPMChanged)
    if (segment.startTime <= end && (!within || segment.startTime >= within->startTime)) within = &segment;
  const double start = within ? within->startTime : 0;
  const double step = within ? within->curStepAtStartTime : 0;
  const int bpm = (within ? within : &listBPMChanged.front())->toBpm;
  if (bpm <= 0) return -1;
  // With a segment starting at 60 s on step 480 at 150 BPM, a 90 s song ends on step 480 + 30 *
  // 150 / 15 = 780. The cap keeps the result within a 32-bit int.
  return static_cast<int64_t>(std::min(step + (end - start) * bpm / 15.0, 2147483647.0));
}

void DataEventHandler::ExportNoteEventData() {
  listNoteEventsDataRuntime.clear();
  for (const NoteEventItemPtr& item : listNoteEvents) {
    if (!item) continue;
    const NoteEventData::Fields fields{item->noteID,        item->noteTag,    item->eventName,
                                       item->eventData1,    item->eventData2, item->eventData3,
                                       item->mustHitSection};
    // Each time, step and beat makes its own record with -1 in the other two places, which
    // DueEvents ignores: times {1.5, 3} and step {64} give three records.
    for (float time : item->startTimes)
      listNoteEventsDataRuntime.push_back(NoteEventData::Full(fields, time, -1, -1));
    for (int step : item->curSteps)
      listNoteEventsDataRuntime.push_back(NoteEventData::Full(fields, -1, step, -1));
    for (int beat : item->curBeats)
      listNoteEventsDataRuntime.push_back(NoteEventData::Full(fields, -1, -1, beat));
  }
  // Step and beat records carry time -1 and so come first; the stable sort keeps item order among
  // equal times.
  std::stable_sort(listNoteEventsDataRuntime.begin(), listNoteEventsDataRuntime.end(),
                   [](const NoteEventData& a, const NoteEventData& b) { return a.startTime < b.startTime; });
}

void DataEventHandler::ExportNoteEventDataFromJson() {
  if (const engine::TextAsset* text = asset.Get())
    ChartEventReader::ReadV1(text->Text(), isConvertEventV1ToV2, listNoteEventsDataRuntime);
  if (const engine::TextAsset* text = eventJsonV2.Get())
    ChartEventReader::ReadV2(text->Text(), listNoteEventsDataRuntime);
  if (const engine::TextAsset* text = eventLua.Get()) AppendScriptEvents(text->Text());
}

void DataEventHandler::AppendScriptEvents(std::string_view script) {
  const engine::Result<std::string> normalized = LuaEventScriptConverter::NormalizeConditions(script);
  if (!normalized) {
    engine::Log::Error("Event script: " + normalized.ErrorMessage());
    return;
  }
  // The records take their times from the current handler's tempo segments.
  const DataEventHandler* timing = ins.Get();
  size_t budget = LuaEventScriptConverter::kScriptBudgetBytes;
  for (const bool byBeat : {false, true}) {
    ScriptConversion pass = LuaEventScriptConverter::ConvertBlocks(timing, *normalized, byBeat, budget);
    // Both passes draw on one budget. The `min` stops the unsigned value from wrapping: 130 bytes
    // used with 100 left gives 0.
    budget -= std::min(budget, pass.bytes);
    listNoteEventsDataRuntime.insert(listNoteEventsDataRuntime.end(),
                                     std::make_move_iterator(pass.records.begin()),
                                     std::make_move_iterator(pass.records.end()));
    if (!pass.error.empty())
      engine::Log::Error(std::string("Event script, ") + (byBeat ? "beat" : "step") + " pass: " + pass.error);
  }
}

// Both readers get the same text: V1 takes its song.notes and V2 its song.events. The timeline
// itself changes only at the next JSON export.
void DataEventHandler::SetData(engine::TextAsset* text) {
  asset = text;
  eventJsonV2 = text;
}

engine::JsonNode DataEventHandler::EventPayload(const NoteEventData& event) {
  engine::JsonNode payload = EventHandler::NotePayload(event.id, event.tag, event.mustHitSection);
  if (event.tag.empty()) payload.Set("note_tag", engine::JsonNode::MakeNull());
  payload.Set("startTime", engine::JsonNode::MakeNumber(event.startTime));
  return payload;
}

std::vector<size_t> DataEventHandler::DueEvents(float time) const {
  const PlayingGame* game = PlayingGame::Latest();
  const BPMTick* clock = game ? game->SongClock() : nullptr;
  // The comparisons use <= to catch a record whose moment fell between two calls. Without a
  // running clock only records with a time can be due.
  std::vector<size_t> due;
  for (size_t i = 0; i < listNoteEventsDataRuntime.size(); ++i) {
    const NoteEventData& event = listNoteEventsDataRuntime[i];
    if (event.isTrigger) continue;
    if ((event.startTime >= 0 && event.startTime <= time) ||
        (clock && event.curStep >= 0 && event.curStep <= clock->currentStep) ||
        (clock && event.curBeat >= 0 && event.curBeat <= clock->currentBeat))
      due.push_back(i);
  }
  return due;
}

void DataEventHandler::TriggerEvent(float time) {
  if (!EventHandler::ins.Get()) return;
  for (const size_t index : DueEvents(time)) {
    // A handler's listeners may change the list; each event is done with before it is handed on.
    if (index >= listNoteEventsDataRuntime.size()) break;
    NoteEventData& event = listNoteEventsDataRuntime[index];
    MarkDone(event);
    const bool flash = engine::TextCase::ToLower(event.eventName).find("flash") != std::string::npos;
    const engine::JsonNode payload = EventPayload(event);
    // Fetched again for each record, since a listener may have replaced or removed the handler.
    // `event` is not touched after the send, as the list may have changed by then.
    EventHandler* handler = EventHandler::ins.Get();
    if (handler && (!flash || SettingsStore::isFlashLightEnable()))
      handler->HandleEvent(this, NoteEventType::DATA_MUSIC_TRIGGER, payload);
  }
}

void DataEventHandler::SkipEventToTime(float time) {
  // `time` covers only records with a time; steps and beats are compared with the clock's current
  // position, so those are skipped only as far as the clock has moved.
  for (const size_t index : DueEvents(time)) MarkDone(listNoteEventsDataRuntime[index]);
}

const NoteEventData* DataEventHandler::GetNextEvent() const {
  const TestGameConfig* config = testGameConfig.Get();
  for (const NoteEventData& event : listNoteEventsDataRuntime) {
    if (event.isTrigger) continue;
    // The skip list affects only this lookup; TriggerEvent does not consult it.
    if (config && std::find(config->skipEventList.begin(), config->skipEventList.end(), event.eventName) !=
                      config->skipEventList.end())
      continue;
    // Points into the runtime list, so it is valid only until that list is rebuilt or grows.
    return &event;
  }
  return nullptr;
}

}  // namespace tapline
