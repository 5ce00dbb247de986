/*
 * Two developer checks that only read game data and log what does not fit. One compares the names
 * of music clips with the stage that holds them; the other looks up the stage template and chart
 * of each song in a catalogue. Both go on after a finding, so one run reports them all.
 */
#include "game/devtools/data_unit_tests.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/text/text_case.h"

namespace tapline {
namespace {

// The clip's name up to its first "_" is found in the stage's name, case aside.
bool NamedAfter(const engine::AudioClip& clip, const std::string& stageName) {
  const std::string& name = clip.Name();
  // Without a "_" find gives npos and substr keeps the whole name. "Tutorial_Inst" becomes
  // "tutorial", which fits a stage called "Tutorial-Map".
  const std::string part = engine::TextCase::ToLower(name.substr(0, name.find('_')));
  return engine::TextCase::ToLower(stageName).find(part) != std::string::npos;
}

}  // namespace

void MapDataUnitTest::Describe(engine::TypeBuilder<MapDataUnitTest>& type) {
  type.Field("listMap", &MapDataUnitTest::listMap);
}

void MapDataUnitTest::TestAllMusicFileInMapData() const {
  engine::Log::Info("TestAllMusicFileInMapData");
  for (const engine::Ref<MapData>& entry : listMap) {
    const MapData* map = entry.Get();
    if (!map) continue;
    const std::string& name = map->GetGameObject()->Name();
    // An instrumental is required, so its absence is an error; a vocal is checked only when one is
    // set.
    if (const engine::AudioClip* inst = map->musicInst.Get()) {
      if (!NamedAfter(*inst, name)) engine::Log::Error("File nhac inst gan vao map bi sai ten " + name);
    } else {
      engine::Log::Error("Chua gan file nhac cho map " + name);
    }
    if (const engine::AudioClip* voice = map->musicVoice.Get(); voice && !NamedAfter(*voice, name))
      engine::Log::Error("File nhac voice gan vao map bi sai ten " + name);
  }
}

void SongDataUnitTest::Describe(engine::TypeBuilder<SongDataUnitTest>& type) {
  type.Field("songData", &SongDataUnitTest::songData);
}

void SongDataUnitTest::TestAllSongs() const {
  if (const SongData* songs = songData.Get()) {
    for (const SongPtr& song : songs->listSong) {
      // A loop-mixing song plays clips, not a chart on a stage.
      if (!song || !song->PlaysChart()) continue;
      // Only songs marked for the build need a stage template, but the chart below is looked up
      // for every song that gets this far.
      if (song->isIncludeInBuild && !engine::Templates::Exists("maps/" + song->id))
        engine::Log::Error("Thieu map trong build " + song->id);
      if (!engine::Resources::Load<engine::TextAsset>("Level/" + song->GetFileIdOrId()))
        engine::Log::Error("Thieu level trong build " + song->id);
    }
  }
  // Logged at the end of every run, whether or not errors came before it.
  engine::Log::Info("Hoan thanh unit test songData");
}

}  // namespace tapline
