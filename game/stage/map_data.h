#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/resources/text_asset.h"
#include "game/chart/note_mapping_data.h"

namespace tapline {

// A stage map. So far: what chart loading and note preparation read of it.
class MapData : public engine::Component {
 public:
  // The stage's chart texts in difficulty order (easy, normal, hard, hell); may be short or have gaps.
  std::vector<engine::Ref<engine::TextAsset>> noteDatas;
  engine::Ref<NoteMappingData> noteMappingData;
  // The voice chart, or none.
  engine::Ref<engine::TextAsset> voiceData;
  // Voice windows in beats; used when above 0.
  float voiceBpmDeltaBefore = 0;
  float voiceBpmDeltaAfter = 0;
  // The longest a sung voice note may last, in beats.
  float voiceBpmMaxTime = 2;

  static void Describe(engine::TypeBuilder<MapData>& type);
  // Empties the run-time rules of the stage's mapping.
  void Start() override;

  float VoiceBpmBefore() const;
  float VoiceBpmAfter() const;
  // Milliseconds; 0 without a mapping.
  float DataOffsetTime() const;

  // Points noteMappingData at a private copy of the shared asset, so a play may change the copy (a mode
  // that drops the special note templates) while later plays of the stage keep the asset as authored.
  void UsePlayCopyOfNoteMapping();

 private:
  // Owns the play copy; shared by copies of this component.
  std::shared_ptr<NoteMappingData> playNoteMapping_;
};

}  // namespace tapline
