#include "game/stage/map_data.h"

#include "engine/data/data_assets.h"
#include "game/core/game_config.h"

namespace tapline {

void MapData::Describe(engine::TypeBuilder<MapData>& type) {
  type.Field("noteDatas", &MapData::noteDatas)
      .Field("noteMappingData", &MapData::noteMappingData)
      .Field("voiceData", &MapData::voiceData)
      .Field("voiceBpmDeltaBefore", &MapData::voiceBpmDeltaBefore)
      .Field("voiceBpmDeltaAfter", &MapData::voiceBpmDeltaAfter)
      .Field("voiceBpmMaxTime", &MapData::voiceBpmMaxTime);
}

void MapData::Start() {
  if (NoteMappingData* mapping = noteMappingData.Get()) mapping->listRuntime.clear();
}

float MapData::VoiceBpmBefore() const {
  return voiceBpmDeltaBefore > 0 ? voiceBpmDeltaBefore : GameConfig::VOICE_BPM_BEFORE;
}

float MapData::VoiceBpmAfter() const {
  return voiceBpmDeltaAfter > 0 ? voiceBpmDeltaAfter : GameConfig::VOICE_BPM_AFTER;
}

float MapData::DataOffsetTime() const {
  const NoteMappingData* mapping = noteMappingData.Get();
  return mapping ? mapping->dataOffsetTime : 0;
}

void MapData::UsePlayCopyOfNoteMapping() {
  if (!noteMappingData) return;
  std::unique_ptr<NoteMappingData> copy = engine::DataAssets::CloneAsset(noteMappingData);
  if (!copy) return;
  playNoteMapping_ = std::move(copy);
  noteMappingData = playNoteMapping_.get();
}

}  // namespace tapline
