#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/resources/text_asset.h"
#include "engine/video/video_player.h"
#include "game/chart/note_mapping_data.h"
#include "game/stage/character.h"
#include "game/stage/food.h"
#include "game/stage/game_accuracy_handler.h"
#include "game/stage/game_health_change_event_handler.h"
#include "game/stage/intro_data.h"
#include "game/stage/map_data_config.h"
#include "game/stage/map_data_config_v2.h"

namespace tapline {

class AllModLoader;
class ComboTextEffect;
class TextScoreBonusEffect;

// A stage map: its characters, music, charts and play values.
class MapData : public engine::Component {
 public:
  // The main player, opponent and companion (none without one), and the characters of each side that notes
  // select by tag.
  engine::Ref<Character> myPlayer;
  engine::Ref<Character> opPlayer;
  engine::Ref<Character> selkaPlayer;
  std::vector<engine::Ref<Character>> myPlayers;
  std::vector<engine::Ref<Character>> opPlayers;
  std::vector<engine::Ref<Character>> selkaPlayers;
  // Run time: the shadow copies, by the name of their character's object.
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> subCharactersHash;
  // The stage's judgement text and per-turn combo text (none: the game's defaults).
  engine::Ref<TextScoreBonusEffect> textScoreBonusEffect;
  engine::Ref<ComboTextEffect> comboTextEachTurnEffect;
  std::vector<engine::Ref<engine::GameObject>> listStartAnimation;
  std::vector<engine::Ref<engine::GameObject>> listEndAnimation;
  std::vector<engine::Ref<engine::GameObject>> listLoseAnimation;
  // Further objects told of every beat, besides the characters and the stage itself.
  std::vector<engine::Ref<engine::GameObject>> listTick;
  // The stage's own tap areas and note templates; the note skin's fill what is unset.
  engine::Ref<engine::GameObject> tapArea;
  engine::Ref<engine::GameObject> perfectArea;
  engine::Ref<engine::GameObject> shortNote;
  engine::Ref<engine::GameObject> longNote;
  // The stage's touch-effect template.
  engine::Ref<engine::GameObject> tapEffect;
  engine::Ref<engine::AudioClip> backgroundMusicStart;
  engine::Ref<engine::AudioClip> backgroundMusicEnd;
  engine::Ref<engine::AudioClip> musicInst;
  engine::Ref<engine::AudioClip> musicVoice;
  // Clips the stage decoded itself (a built-in stage's music); whoever takes musicInst and musicVoice from
  // the stage takes these too, so the clips live as long as any stage that plays them.
  std::vector<std::shared_ptr<engine::AudioClip>> ownedClips;
  // The stage's chart texts in difficulty order (easy, normal, hard, hell); may be short or have gaps.
  std::vector<engine::Ref<engine::TextAsset>> noteDatas;
  // The voice chart, or none.
  engine::Ref<engine::TextAsset> voiceData;
  // Voice windows in beats; 0 or less takes the configured ones.
  float voiceBpmDeltaBefore = -1;
  float voiceBpmDeltaAfter = -1;
  // The longest a sung voice note may last, in beats.
  float voiceBpmMaxTime = 2;
  engine::Ref<NoteMappingData> noteMappingData;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  // The video stream gives pictures only; its own audio is muted.
  bool isYoutubeVideoOnly = false;
  // Health taken per opponent note, and the floor it never pushes below.
  float enemyDamage = 0;
  int minHPRemainWhenEnemyDamage = 0;
  // -1: the configured amount.
  int hpReduceWhenPressWrong = 1;
  // Below 1: the configured maximum.
  int maxHealth = 0;
  bool isAllowChangeCharacter = true;
  // Notes that are not their group's main note are sung by shadow copies.
  bool hasCharacterShadow = true;
  engine::Ref<engine::Animator> animCustomGameOver;
  // Set on a stage that plays its song across several stages.
  engine::Ref<AllModLoader> allModLoader;
  engine::Ref<engine::GameObject> healthBarCustom;
  engine::Ref<engine::GameObject> timeBarCustom;
  MapDataConfig mapDataConfig;
  MapDataConfigV2 mapDataConfigV2;
  // The food mode's food for this stage, or none.
  engine::Ref<Food> food;
  bool isShowOpNote = true;
  // Companion sections give the companion the notes.
  bool isUseSkSection = false;
  // Run time: where videoPlayer stood when the stage started.
  engine::Vector3 videoPlayerHomePosition;
  // 0 or less: the configured width.
  float cameraWidth = -1;
  // Run time: every handler under the stage, inactive ones included, gathered at start.
  std::vector<engine::Ref<GameAccuracyHandler>> listGameAccuracyChangeHandlers;
  std::vector<engine::Ref<GameHealthChangeEventHandler>> listGameHealthChangeHandlers;
  // Run time: the character of each side that sang last.
  engine::Ref<Character> currentMyPlayer;
  engine::Ref<Character> currentOpPlayer;
  engine::Ref<Character> currentSelkaPlayer;
  // The stage's own countdown, or none.
  engine::Ref<IntroData> introAsset;
  std::string youtubeUrl;
  // Kept with the stage data; nothing reads them.
  int startYoutubeTime = 0;
  int endYoutubeTime = 0;
  int bpm = 100;

  static void Describe(engine::TypeBuilder<MapData>& type);
  // Empties the run-time rules of the stage's mapping, stores the video's home and gathers the handlers.
  void Start() override;
  // Hands a health fraction to every active health handler.
  void OnGameHealthChange(float fraction) const;

  // Built-in colour of the shadow copies.
  static constexpr std::string_view kShadowColorPath = "maps/ColorSubCharacter";

  float VoiceBpmBefore() const;
  float VoiceBpmAfter() const;
  // Milliseconds; 0 without a mapping.
  float DataOffsetTime() const;
  float CameraWidth() const;
  bool HasHellDifficulty() const { return noteDatas.size() > 3; }
  // The character of each side that sang last, else the side's main one.
  Character* CurrentMyPlayer() const;
  Character* CurrentOpPlayer() const;
  Character* CurrentSelkaPlayer() const;
  // The stage has a voice chart and the player's or the opponent's voice is enabled (both: both).
  bool HasVoicePlayer() const;
  bool HasBothVoicePlayer() const;

  // The active characters of a side that carry `tag`, in list order; the side's main character alone
  // (maybe unset) when the tag is empty or selects none. Always a new, non-empty list.
  std::vector<Character*> GetMyPlayer(const std::string& tag) const;
  std::vector<Character*> GetOpPlayer(const std::string& tag) const;
  std::vector<Character*> GetSelkaPlayer(const std::string& tag) const;
  // The three joined: player, opponent, companion.
  std::vector<Character*> GetPlayer(const std::string& tag) const;
  // The characters that sing a note (shadows for a group's other notes); the first becomes its side's
  // last singer.
  std::vector<Character*> GetPlayers(const BoxBaseData& note);
  // Active characters in order, each shadowed one replaced by its shadow posed like it; the shadow is made
  // on first need and kept by the character's object name.
  std::vector<Character*> GetSubPlayers(const std::vector<Character*>& characters);

  // Make the character on `object` its side's main character (the player's and the opponent's exchange
  // places on swapped sides); the player's and the opponent's refresh the health bar. Nothing for an unset
  // object or outside a song; a warning without a character.
  void ChangeMyPlayerInMap(engine::GameObject* object);
  void ChangeOpPlayerInMap(engine::GameObject* object);
  void ChangeSelkaInMap(engine::GameObject* object);
  // Turns the player's and the opponent's characters to face their sides.
  void SwapCharacter();
  // `character` stands where `target` stood and the other way round: parents, feet, orders, names, scales.
  static void SwapCharacter(Character& character, Character& target, bool useSelectionScale);
  // A plain sprite character: its first sprite renderer on a direct child, not a GIF character.
  static bool IsValidCharacterFormat(const Character* character);
  // The stage's `character` takes the look of the loaded `source` when both are plain sprite characters;
  // otherwise `source` takes its place and its side slot. The stage character's tags stay.
  void ChangeCharacterInfo(Character* character, Character* source, CharacterType side);
  // Hides the stage's lyric lines: every text animation on an active object under the stage.
  void DisableAllInGameTextAnimation();
  // Puts the video player back where it stood when the stage started.
  void ResetVideoPlayerPositionToDefault();

  // Points noteMappingData at a private copy of the shared asset, so a play may change the copy (a mode
  // that drops the special note templates) while later plays of the stage keep the asset as authored.
  void UsePlayCopyOfNoteMapping();

 private:
  static std::vector<Character*> SelectByTag(const std::vector<engine::Ref<Character>>& side,
                                             const engine::Ref<Character>& main, const std::string& tag);
  // The character on `object`, after the checks and messages the change operations share; null to stop.
  static Character* CharacterToChangeTo(engine::GameObject* object, const char* operation);
  void ChangeSideInMap(engine::GameObject* object, const char* operation, bool opponentSide);
  static void MakeMain(Character& character, engine::Ref<Character>& main, engine::Ref<Character>& current);
  engine::GameObject* MakeShadow(const Character& character);

  // Owns the play copy; shared by copies of this component.
  std::shared_ptr<NoteMappingData> playNoteMapping_;
};

// Whether a template is a stage a song can play on: it carries a MapData.
bool IsStageTemplate(const engine::GameObject& stage);

}  // namespace tapline
