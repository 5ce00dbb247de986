#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/resources/text_asset.h"
#include "engine/video/video_player.h"
#include "game/chart/note_mapping_data.h"
#include "game/gameplay/hud/game_accuracy_handler.h"
#include "game/menus/home/intro_data.h"
#include "game/stage/character.h"
#include "game/stage/map_data_config.h"
#include "game/stage/map_data_config_v2.h"

namespace tapline {

class AllModLoader;
class TextScoreBonusEffect;

// A stage map: its characters, music, charts and play values.
class MapData : public engine::Component {
 public:
  // The main player, opponent and companion, and every character of each side.
  engine::Ref<Character> myPlayer;
  engine::Ref<Character> opPlayer;
  engine::Ref<Character> selkaPlayer;
  std::vector<engine::Ref<Character>> myPlayers;
  std::vector<engine::Ref<Character>> opPlayers;
  std::vector<engine::Ref<Character>> selkaPlayers;
  // Companion sections give the companion the notes.
  bool isUseSkSection = false;
  engine::Ref<engine::AudioClip> musicInst;
  engine::Ref<engine::AudioClip> musicVoice;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  // The stage's own countdown, or none.
  engine::Ref<IntroData> introAsset;
  int maxHealth = 0;
  // Health taken per opponent hit, and the floor it never goes below.
  float enemyDamage = 0;
  int minHPRemainWhenEnemyDamage = 0;
  // -1: not set.
  int hpReduceWhenPressWrong = 1;
  bool isShowOpNote = true;
  MapDataConfig mapDataConfig;
  MapDataConfigV2 mapDataConfigV2;
  std::vector<engine::Ref<GameAccuracyHandler>> listGameAccuracyChangeHandlers;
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
  // The stage's judgement text (none: the game's default), touch-effect template and game-over animation.
  engine::Ref<TextScoreBonusEffect> textScoreBonusEffect;
  engine::Ref<engine::GameObject> tapEffect;
  engine::Ref<engine::Animator> animCustomGameOver;
  // Note look: the tap area, the perfect line and the note templates (templates, or objects already placed
  // in the stage); none takes the game's own, and a note theme may replace them.
  engine::Ref<engine::GameObject> tapArea;
  engine::Ref<engine::GameObject> perfectArea;
  engine::Ref<engine::GameObject> shortNote;
  engine::Ref<engine::GameObject> longNote;
  // Further objects told of every beat, besides the characters and the stage itself.
  std::vector<engine::Ref<engine::GameObject>> listTick;
  // Set on a stage that plays its song across several stages.
  engine::Ref<AllModLoader> allModLoader;

  static void Describe(engine::TypeBuilder<MapData>& type);
  // Empties the run-time rules of the stage's mapping.
  void Start() override;

  float VoiceBpmBefore() const;
  float VoiceBpmAfter() const;
  // Milliseconds; 0 without a mapping.
  float DataOffsetTime() const;

  // The active characters of a side whose tag is `tag` or lists it; the side's main character alone when
  // the tag is empty or selects none.
  std::vector<Character*> GetMyPlayer(const std::string& tag) const;
  std::vector<Character*> GetOpPlayer(const std::string& tag) const;
  std::vector<Character*> GetSelkaPlayer(const std::string& tag) const;
  // The characters that sing a note; the first becomes its side's last singer.
  std::vector<Character*> GetPlayers(const BoxBaseData& note);
  // The player character that sang last, else the main one.
  Character* CurrentMyPlayer() const;
  // The stage has a voice chart and the player's (or, for the first, the opponent's) voice is enabled.
  bool HasVoicePlayer() const;
  bool HasBothVoicePlayer() const;

  // Points noteMappingData at a private copy of the shared asset, so a play may change the copy (a mode
  // that drops the special note templates) while later plays of the stage keep the asset as authored.
  void UsePlayCopyOfNoteMapping();

 private:
  static std::vector<Character*> SelectByTag(const std::vector<engine::Ref<Character>>& side,
                                             const engine::Ref<Character>& main, const std::string& tag);

  engine::Ref<Character> lastMyPlayer_;
  engine::Ref<Character> lastOpPlayer_;
  // Owns the play copy; shared by copies of this component.
  std::shared_ptr<NoteMappingData> playNoteMapping_;
};

}  // namespace tapline
