#include "game/stage/map_data.h"

#include "engine/data/data_assets.h"
#include "game/catalogue/all_mod_loader.h"
#include "game/core/game_config.h"
#include "game/gameplay/hud/text_score_bonus_effect.h"
#include "game/gameplay/notes/box_base_data.h"

namespace tapline {

void MapData::Describe(engine::TypeBuilder<MapData>& type) {
  type.Field("myPlayer", &MapData::myPlayer)
      .Field("opPlayer", &MapData::opPlayer)
      .Field("selkaPlayer", &MapData::selkaPlayer)
      .Field("myPlayers", &MapData::myPlayers)
      .Field("opPlayers", &MapData::opPlayers)
      .Field("selkaPlayers", &MapData::selkaPlayers)
      .Field("isUseSkSection", &MapData::isUseSkSection)
      .Field("musicInst", &MapData::musicInst)
      .Field("musicVoice", &MapData::musicVoice)
      .Field("videoPlayer", &MapData::videoPlayer)
      .Field("introAsset", &MapData::introAsset)
      .Field("maxHealth", &MapData::maxHealth)
      .Field("enemyDamage", &MapData::enemyDamage)
      .Field("minHPRemainWhenEnemyDamage", &MapData::minHPRemainWhenEnemyDamage)
      .Field("hpReduceWhenPressWrong", &MapData::hpReduceWhenPressWrong)
      .Field("isShowOpNote", &MapData::isShowOpNote)
      .Field("mapDataConfig", &MapData::mapDataConfig)
      .Field("mapDataConfigV2", &MapData::mapDataConfigV2)
      .Field("listGameAccuracyChangeHandlers", &MapData::listGameAccuracyChangeHandlers)
      .Field("noteDatas", &MapData::noteDatas)
      .Field("noteMappingData", &MapData::noteMappingData)
      .Field("voiceData", &MapData::voiceData)
      .Field("voiceBpmDeltaBefore", &MapData::voiceBpmDeltaBefore)
      .Field("voiceBpmDeltaAfter", &MapData::voiceBpmDeltaAfter)
      .Field("voiceBpmMaxTime", &MapData::voiceBpmMaxTime)
      .Field("textScoreBonusEffect", &MapData::textScoreBonusEffect)
      .Field("tapEffect", &MapData::tapEffect)
      .Field("animCustomGameOver", &MapData::animCustomGameOver)
      .Field("tapArea", &MapData::tapArea)
      .Field("perfectArea", &MapData::perfectArea)
      .Field("shortNote", &MapData::shortNote)
      .Field("longNote", &MapData::longNote)
      .Field("listTick", &MapData::listTick)
      .Field("allModLoader", &MapData::allModLoader);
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

std::vector<Character*> MapData::SelectByTag(const std::vector<engine::Ref<Character>>& side,
                                             const engine::Ref<Character>& main, const std::string& tag) {
  std::vector<Character*> out;
  if (!tag.empty())
    for (const engine::Ref<Character>& ref : side)
      if (Character* c = ref.Get(); c && c->GetGameObject()->ActiveInHierarchy() && c->HasTag(tag))
        out.push_back(c);
  if (out.empty()) out.push_back(main.Get());
  return out;
}

std::vector<Character*> MapData::GetMyPlayer(const std::string& tag) const {
  return SelectByTag(myPlayers, myPlayer, tag);
}

std::vector<Character*> MapData::GetOpPlayer(const std::string& tag) const {
  return SelectByTag(opPlayers, opPlayer, tag);
}

std::vector<Character*> MapData::GetSelkaPlayer(const std::string& tag) const {
  return SelectByTag(selkaPlayers, selkaPlayer, tag);
}

std::vector<Character*> MapData::GetPlayers(const BoxBaseData& note) {
  if (isUseSkSection && note.skSection && selkaPlayer) return GetSelkaPlayer(note.note_tag);
  std::vector<Character*> singers =
      note.mustHitSection ? GetMyPlayer(note.note_tag) : GetOpPlayer(note.note_tag);
  if (!singers.empty() && singers.front())
    (note.mustHitSection ? lastMyPlayer_ : lastOpPlayer_) = singers.front();
  return singers;
}

Character* MapData::CurrentMyPlayer() const {
  return lastMyPlayer_ ? lastMyPlayer_.Get() : myPlayer.Get();
}

bool MapData::HasVoicePlayer() const {
  const Character* me = myPlayer.Get();
  const Character* op = opPlayer.Get();
  return voiceData && ((me && me->IsVoiceEnabled()) || (op && op->IsVoiceEnabled()));
}

bool MapData::HasBothVoicePlayer() const {
  const Character* me = myPlayer.Get();
  const Character* op = opPlayer.Get();
  return voiceData && me && me->IsVoiceEnabled() && op && op->IsVoiceEnabled();
}

void MapData::UsePlayCopyOfNoteMapping() {
  if (!noteMappingData) return;
  std::unique_ptr<NoteMappingData> copy = engine::DataAssets::CloneAsset(noteMappingData);
  if (!copy) return;
  playNoteMapping_ = std::move(copy);
  noteMappingData = playNoteMapping_.get();
}

}  // namespace tapline
