/*
 * Feeds each input to the chart code twice: as event text for both ChartEventReader layouts, then
 * as a chart loaded through LevelData::Init. A chart that loads is checked for note order and
 * queried for tempo and next note, then serves as the reference for a second LevelData that reads
 * the same text as voices. The scene is built once and shared by all inputs, so Init has to
 * replace whatever the previous input left.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/text_asset.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/note_mapping_data.h"
#include "game/events/chart_event_reader.h"
#include "game/gameplay/level_data.h"
#include "game/stage/map_data.h"

namespace {

using tapline::LevelData;

struct Scene {
  Scene() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    engine::PlayerPrefs::Use(nullptr);
    world = std::make_unique<engine::World>();
    // Easy difficulty, so the combine and chord steps run too.
    auto* level = engine::GameObject::Create("level")->AddComponent<tapline::LevelController>();
    level->gameDifficultMode = tapline::DifficultMode::easy;
    tapline::NoteMappingItem skipAll;
    skipAll.id = tapline::NoteMappingData::ID_FOR_ALL_NOTE;
    skipAll.tag = "x";
    skipAll.mappingNoteType = -1;
    mapping.list = {skipAll};
    stage = engine::GameObject::Create("stage")->AddComponent<tapline::MapData>();
    // The stage is given the address of this Scene's own member, so the Scene must neither move
    // nor die while the stage is in use.
    stage->noteMappingData = &mapping;
    chart = engine::GameObject::Create("chart")->AddComponent<LevelData>();
    voice = engine::GameObject::Create("voice")->AddComponent<LevelData>();
  }

  std::unique_ptr<engine::World> world;
  tapline::NoteMappingData mapping;
  tapline::MapData* stage = nullptr;
  LevelData* chart = nullptr;
  LevelData* voice = nullptr;
};

// Aborts instead of using assert, so a broken rule still stops the run when NDEBUG is defined.
void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// Charts from stages, downloads and mods: any text loads or fails cleanly, and what loads is sorted and
// ready for play.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Allocated on the first call and never deleted, so later inputs skip the set-up and no
  // destructor runs at exit.
  static Scene* scene = new Scene();
  LevelData& chart = *scene->chart;
  chart.mapData = scene->stage;
  engine::TextAsset text("fuzz", std::vector<uint8_t>(data, data + size));

  // The same text as in-song events of either layout: every event read is due at a finite time.
  std::vector<tapline::NoteEventData> events;
  // The input's length picks the flag, so both values get exercised: 10 bytes pass true, 11 pass
  // false.
  tapline::ChartEventReader::ReadV1(text.Text(), size % 2 == 0, events);
  tapline::ChartEventReader::ReadV2(text.Text(), events);
  for (const tapline::NoteEventData& event : events) Check(std::isfinite(event.startTime));
  const engine::Status status = chart.Init(&text);

  // Tested before the status, so the two lists must match after a failed load as well.
  Check(chart.boxes.size() == chart.boxesOriginal.size());
  if (!status.Ok()) {
    // The chart object is reused, so notes surviving from an earlier input would abort here.
    Check(chart.boxesOriginal.empty());
    return 0;
  }
  // Starting at 1 lets empty and single-note charts pass. Equal times are allowed: 1.0, 1.0, 2.0
  // passes, while 1.0, 0.5 aborts.
  for (size_t i = 1; i < chart.boxesOriginal.size(); ++i)
    Check(!(chart.boxesOriginal[i].start_time < chart.boxesOriginal[i - 1].start_time));

  chart.CalculateOffsetSortingOrderForEachNote(7.5f);
  (void)chart.CalculateAvarageTimeBetweenTwoNote();
  // Asks at each segment's own start, the edge where one tempo gives way to the next.
  for (const tapline::BPMInfo& segment : chart.listBPMChanged) (void)chart.BpmByTime(segment.startTime);
  (void)chart.TimePerBeat();
  (void)chart.GetNextNote(std::numeric_limits<float>::infinity());

  LevelData& voice = *scene->voice;
  if (voice.Init(&text).Ok()) {
    // Needs the loaded chart, which is why this part comes after the early return for a failed
    // one.
    voice.PrepareVoiceData(chart, scene->stage);
    voice.CaculateMidi();
  }
  return 0;
}
