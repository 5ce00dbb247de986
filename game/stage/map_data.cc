/*
 * Registers a stage's settings, prepares its run-time state at start and answers queries, falling
 * back to the game's configuration for unset numbers. Start has to run before health reports and
 * the video reset, since both use what it gathers. Code that changes the note mapping during a
 * play calls UsePlayCopyOfNoteMapping first, after which noteMappingData leads to a private clone.
 */
#include "game/stage/map_data.h"

#include "engine/core/transform.h"
#include "engine/data/data_assets.h"
#include "game/core/game_config.h"
#include "game/stage/all_mod_loader.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/effects/text_score_bonus_effect.h"

namespace tapline {

// State that exists only during a play, such as the shadow copies, the last singers and the
// video's home, is not registered. The two handler lists are, but Start rebuilds them whatever
// they held.
void MapData::Describe(engine::TypeBuilder<MapData>& type) {
  type.Field("myPlayer", &MapData::myPlayer)
      .Field("opPlayer", &MapData::opPlayer)
      .Field("selkaPlayer", &MapData::selkaPlayer)
      .Field("myPlayers", &MapData::myPlayers)
      .Field("opPlayers", &MapData::opPlayers)
      .Field("selkaPlayers", &MapData::selkaPlayers)
      .Field("textScoreBonusEffect", &MapData::textScoreBonusEffect)
      .Field("comboTextEachTurnEffect", &MapData::comboTextEachTurnEffect)
      .Field("listStartAnimation", &MapData::listStartAnimation)
      .Field("listEndAnimation", &MapData::listEndAnimation)
      .Field("listLoseAnimation", &MapData::listLoseAnimation)
      .Field("listTick", &MapData::listTick)
      .Field("tapArea", &MapData::tapArea)
      .Field("perfectArea", &MapData::perfectArea)
      .Field("shortNote", &MapData::shortNote)
      .Field("longNote", &MapData::longNote)
      .Field("tapEffect", &MapData::tapEffect)
      .Field("backgroundMusicStart", &MapData::backgroundMusicStart)
      .Field("backgroundMusicEnd", &MapData::backgroundMusicEnd)
      .Field("musicInst", &MapData::musicInst)
      .Field("musicVoice", &MapData::musicVoice)
      .Field("noteDatas", &MapData::noteDatas)
      .Field("voiceData", &MapData::voiceData)
      .Field("voiceBpmDeltaBefore", &MapData::voiceBpmDeltaBefore)
      .Field("voiceBpmDeltaAfter", &MapData::voiceBpmDeltaAfter)
      .Field("voiceBpmMaxTime", &MapData::voiceBpmMaxTime)
      .Field("noteMappingData", &MapData::noteMappingData)
      .Field("videoPlayer", &MapData::videoPlayer)
      .Field("isYoutubeVideoOnly", &MapData::isYoutubeVideoOnly)
      .Field("enemyDamage", &MapData::enemyDamage)
      .Field("minHPRemainWhenEnemyDamage", &MapData::minHPRemainWhenEnemyDamage)
      .Field("hpReduceWhenPressWrong", &MapData::hpReduceWhenPressWrong)
      .Field("maxHealth", &MapData::maxHealth)
      .Field("isAllowChangeCharacter", &MapData::isAllowChangeCharacter)
      .Field("hasCharacterShadow", &MapData::hasCharacterShadow)
      .Field("animCustomGameOver", &MapData::animCustomGameOver)
      .Field("allModLoader", &MapData::allModLoader)
      .Field("healthBarCustom", &MapData::healthBarCustom)
      .Field("timeBarCustom", &MapData::timeBarCustom)
      .Field("mapDataConfig", &MapData::mapDataConfig)
      .Field("mapDataConfigV2", &MapData::mapDataConfigV2)
      .Field("food", &MapData::food)
      .Field("isShowOpNote", &MapData::isShowOpNote)
      .Field("isUseSkSection", &MapData::isUseSkSection)
      .Field("cameraWidth", &MapData::cameraWidth)
      .Field("listGameAccuracyChangeHandlers", &MapData::listGameAccuracyChangeHandlers)
      .Field("listGameHealthChangeHandlers", &MapData::listGameHealthChangeHandlers)
      .Field("introAsset", &MapData::introAsset)
      .Field("youtubeUrl", &MapData::youtubeUrl)
      .Field("startYoutubeTime", &MapData::startYoutubeTime)
      .Field("endYoutubeTime", &MapData::endYoutubeTime)
      .Field("bpm", &MapData::bpm);
}

void MapData::Start() {
  // The mapping can be an asset shared between plays, so rules added during an earlier one would
  // otherwise carry over into this one.
  if (NoteMappingData* mapping = noteMappingData.Get()) mapping->listRuntime.clear();
  // ResetVideoPlayerPositionToDefault returns to this position, so it must be read before anything
  // moves the video.
  if (engine::VideoPlayer* video = videoPlayer.Get())
    videoPlayerHomePosition = video->GetTransform()->Position();
  // The list may arrive filled, being a registered field; without the clear a handler could be
  // listed twice.
  listGameAccuracyChangeHandlers.clear();
  for (GameAccuracyHandler* handler : GetGameObject()->GetComponentsInChildren<GameAccuracyHandler>(true))
    listGameAccuracyChangeHandlers.emplace_back(handler);
  listGameHealthChangeHandlers.clear();
  for (GameHealthChangeEventHandler* handler :
       GetGameObject()->GetComponentsInChildren<GameHealthChangeEventHandler>(true))
    listGameHealthChangeHandlers.emplace_back(handler);
}

// Activity is checked at each report, so a handler switched on mid-song starts to hear then. While
// inactive it keeps its old lastValue, and its next report is compared with that one.
void MapData::OnGameHealthChange(float fraction) const {
  for (const engine::Ref<GameHealthChangeEventHandler>& ref : listGameHealthChangeHandlers)
    if (GameHealthChangeEventHandler* handler = ref.Get();
        handler && handler->GetGameObject()->ActiveInHierarchy())
      handler->OnGameValueChange(fraction);
}

// The two windows fall back separately: a stage with 1.5 before and -1 after keeps its 1.5 here
// and takes the configured value from VoiceBpmAfter.
float MapData::VoiceBpmBefore() const {
  return voiceBpmDeltaBefore > 0 ? voiceBpmDeltaBefore : GameConfig::VOICE_BPM_BEFORE;
}

float MapData::VoiceBpmAfter() const {
  return voiceBpmDeltaAfter > 0 ? voiceBpmDeltaAfter : GameConfig::VOICE_BPM_AFTER;
}

// Follows noteMappingData, so once a play copy is in use the offset comes from that copy.
float MapData::DataOffsetTime() const {
  const NoteMappingData* mapping = noteMappingData.Get();
  return mapping ? mapping->dataOffsetTime : 0;
}

float MapData::CameraWidth() const {
  return cameraWidth > 0 ? cameraWidth : GameConfig::CAMERA_DEFAULT_WIDTH;
}

// Switches off the whole object, not just the text component, so anything else on it or below it
// stops showing too.
void MapData::DisableAllInGameTextAnimation() {
  for (TextAnimation* text : GetGameObject()->GetComponentsInChildren<TextAnimation>())
    text->GetGameObject()->SetActive(false);
}

void MapData::ResetVideoPlayerPositionToDefault() {
  if (engine::VideoPlayer* video = videoPlayer.Get())
    video->GetTransform()->SetPosition(videoPlayerHomePosition);
}

// An unset character counts as one without a voice. With a voice chart and only the opponent
// enabled, this is true while HasBothVoicePlayer is false.
bool MapData::HasVoicePlayer() const {
  const Character* me = myPlayer.Get();
  const Character* op = opPlayer.Get();
  return voiceData && ((me && me->IsVoiceEnabled()) || (op && op->IsVoiceEnabled()));
}

// Stricter than HasVoicePlayer: whenever this holds, that one holds as well.
bool MapData::HasBothVoicePlayer() const {
  const Character* me = myPlayer.Get();
  const Character* op = opPlayer.Get();
  return voiceData && me && me->IsVoiceEnabled() && op && op->IsVoiceEnabled();
}

void MapData::UsePlayCopyOfNoteMapping() {
  if (!noteMappingData) return;
  std::unique_ptr<NoteMappingData> copy = engine::DataAssets::CloneAsset(noteMappingData);
  // A failed clone leaves noteMappingData on the asset it already had, so the play goes on with
  // that one.
  if (!copy) return;
  // On a repeated call noteMappingData still points at the earlier copy, which this assignment can
  // free. The clone therefore has to be made before it, and the reference moved to the new copy
  // right after.
  playNoteMapping_ = std::move(copy);
  noteMappingData = playNoteMapping_.get();
}

// Looks at the object itself, so a MapData on a child does not make its parent a stage.
bool IsStageTemplate(const engine::GameObject& stage) {
  return stage.GetComponent<MapData>() != nullptr;
}

}  // namespace tapline
