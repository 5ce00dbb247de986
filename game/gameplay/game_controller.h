#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/tween/ease.h"
#include "engine/video/video_player.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/core/game_mode.h"
#include "game/core/game_object_pool.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/events/note_event_receiver.h"
#include "game/gameplay/data_transaction.h"
#include "game/net/leaderboards/pp_board_requests.h"
#include "game/ranking/player_pp_system.h"
#include "game/stage/judgement_state.h"
#include "game/stage/playing_game.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {

class BannerArea;
class BoxBase;
class BoxBaseData;
class Character;
class ComboTextEffect;
struct Song;
class GameUI;
class HealthBar;
class LevelData;
class MapData;
class MusicController;
class SkillContainerController;
class MusicTimeBar;
struct NoteEventItem;
class ImageAnimate;
class TapAreaController;
class TextScoreBonusEffect;
class TimeMusicTrigger;
class TouchEffect;
class YoutubeVideoPlayer;
class Dialog;

// The component that runs one song in the game scene: it spawns the chart's notes from pools ahead of the
// music, moves them toward the tap line in one container, judges hits by the note's distance to the
// perfect line, keeps score, combo, misses and accuracy, and ends the song when the song clock says so.
// Game scenes place one; other components reach it through GameStatic::ins or THIS.
//
// The mode controllers derive from it and replace single steps: every operation that a step of the song
// goes through is virtual, and the controller itself always calls the virtual form.
class GameController : public SceneController,
                       public IAutoPlaySkillObject,
                       public PlayingGame,
                       public NoteEventReceiver {
 public:
  enum class GameState : int32_t {
    PREPARING = 0,
    PLAYING = 1,
    PAUSE = 2,
    GAME_OVER = 3,
    // The song has ended (won) or the level is being left.
    PRE_GAME_OVER = 4,
    // The tutorial holds the song: touches are still handled, nothing spawns or moves.
    PAUSE_TUTORIAL = 5,
  };
  // Stage effects: the gameplay camera a stage component works on.
  enum class GameCamera : int32_t { MainCamera = 0, MapCamera = 1 };

  using NoteCallback = std::function<void(BoxBase*)>;
  using NoteCallbackId = engine::EventList<BoxBase*>::ListenerId;

  // The running controller; reads null once it is destroyed.
  inline static engine::Ref<GameController> THIS;
  // While set, health loss is ignored.
  inline static bool notDie = false;
  inline static int SCORE_TOUCHED_PERFECT = 3;
  inline static int SCORE_TOUCHED_GOOD = 2;
  inline static int SCORE_TOUCHED_COOL = 1;
  // State of the debug character change: its alternation flag and its counter.
  inline static bool debugRandomizeCharacters = false;
  inline static int debugChangeCharacterCount = 0;

  // Lane geometry of the touch tests, in world units.
  static constexpr float kLaneHalfWidth = 0.79f;
  static constexpr float kLenientMargin = 0.3f;
  static constexpr int kFingerSlots = 20;
  static constexpr int kMaxFingerSlots = 256;

  GameController();
  ~GameController() override;

  static void Describe(engine::TypeBuilder<GameController>& type);

  // --- Record -----------------------------------------------------------------------------------------
  std::unique_ptr<GameObjectPool> boxSquarePool;
  std::unique_ptr<GameObjectPool> boxSquareLongPool;
  // Tagged notes: tag (short) or tag + "-long" (long) → pool.
  std::map<std::string, std::unique_ptr<GameObjectPool>> specialBoxPoolHash;
  // Judgement-text template id (its object's name without one) → its pool.
  std::map<std::string, std::unique_ptr<GameObjectPool>> textScoreBonusEffectPoolHash;
  engine::Ref<engine::GameObject> boxsContainer;
  engine::Ref<engine::GameObject> boxSquarePrefab;
  engine::Ref<engine::GameObject> boxSquareLongPrefab;
  // Spawn points of lanes 0 to 3; their local positions are positions inside the note container.
  std::vector<engine::Ref<engine::Transform>> defaulBoxPos;
  GameState gameState = GameState::PREPARING;
  int score = 0;
  int generatedNoteCount = 0;
  int boxInScreenCount = 0;
  int boxPassCount = 0;
  int passedPlayerNoteCount = 0;
  std::vector<engine::Ref<engine::GameObject>> heldNoteObjects;
  float gameSpeed = 1;
  float boxSpeed = 0;
  float baseBoxSpeed = 0;
  float timeMoving = 1;
  float distanceMoving = 0;
  // The start clock: spawning and container motion run once it is above timeWaitBeforStart.
  float currentTimeMusic = 0;
  int timeWaitBeforStart = 4;
  engine::Ref<MusicController> musicController;
  engine::Ref<engine::Transform> bottom1Transform;
  engine::Ref<engine::Transform> topTransform;
  engine::Vector3 topLinePosition;
  engine::Vector3 bottomLinePosition;
  engine::Ref<engine::Transform> tTapArea;
  engine::Ref<engine::Transform> tTapArea2;
  engine::Vector3 tTapAreaPosition;
  engine::Vector3 tTapArea2Position;
  engine::Ref<TextScoreBonusEffect> defaultTextScoreBonusEffect;
  engine::Ref<ComboTextEffect> comboTextEffectEachTurn;
  float safePositionY = 1000;
  std::string songID;
  engine::Ref<HealthBar> healthBar;
  engine::Ref<GameUI> gameUI;
  // The player character's skill buttons; may be absent.
  engine::Ref<SkillContainerController> skillContainer;
  engine::Ref<MapData> mapData;
  // The song plays on a stage other than its own.
  bool isUseCustomMap = false;
  int currentTurnIndex = 0;
  int comboInTurn = 0;
  bool isTurnClean = true;
  int missCount = 0;
  int perfectCount = 0;
  int goodCount = 0;
  int coolCount = 0;
  int badCount = 0;
  bool isDataSwap = false;
  float timeSinceFocusChange = 0;
  float idleFocusSwitchTime = 0;
  engine::Ref<Character> focusedCharacter;
  bool isFocusLocked = false;
  bool canTouchedNote = true;
  float undyingUntil = 0;
  bool isNoteDownToUp = false;
  bool isTwoMarlixMode = false;
  float dvDamageReceivedRatio = 0;
  float minTimeBetweenTwoNote = 0;
  float minTimeBetweenTwoSpecialNote = 0;
  float maxHealth = 0;
  float damageReceivedWhenMissNote = 0;
  float damageReceivedWhenPressWrongNote = 0;
  float hpBonusByLongNoteRatio = 1;
  // The player's note latency, milliseconds.
  float noteTimeDelay = 0;
  PlayerPPSystem playerPPSystem;
  engine::Vector3 boxsContainerPosition;
  float lastPlayerNoteStartTime = -10;
  float lastPlayerNoteEndTime = -10;
  std::array<float, 4> laneLastNoteStartTimes{-10, -10, -10, -10};
  std::array<float, 4> laneLastNoteLengths{-10, -10, -10, -10};
  std::map<std::string, float> specialNoteLastTimes;
  std::array<engine::Ref<BoxBase>, 4> laneLastBoxes;
  // The song time up to which notes are due (before the delays).
  float spawnClock = 0;
  // spawnClock as the frame loop sets it: the play time during the first lead-in, the song as it will be
  // heard until a (re)started music is heard, else the music's time plus the lead-in.
  void RefreshSpawnClock();
  // Seconds the note container has moved since play started; double, so that frame steps summed over a
  // song stay on the song clock.
  double elapsedPlayTime = 0;
  // Per finger id, the lane it last pressed; grows for higher ids up to kMaxFingerSlots.
  std::vector<int> lastLaneOfFinger = std::vector<int>(kFingerSlots, -1);
  engine::Ref<BoxBase> lastSpawnedBox;
  int combo = 0;
  int textScoreBonusEffectOrder = 120;
  float leadInRemaining = 0;
  bool isScrollSpeedTweening = false;
  // Tap-area heights (local y) before the screen fitting's ratio.
  float tapAreaPositionY = 0;
  float tapArea2PositionY = 0;
  // New over old main-camera size after the last screen fitting.
  float sizeChangeRatio = 1;
  // The stage camera ("MapCamera", drawing the layer "Map").
  engine::Ref<engine::Camera> mapCamera;
  float mainCameraSize = 0;
  // The main camera's size over its size before the last fit.
  float cameraFitRatio = 1;
  // The stage camera's fitted size, the base of its zoom, and its current target size.
  float baseMapCameraSize = 0;
  float mapCameraSize = 0;
  float mapZoom = 0;
  engine::Ref<BoxBase> lastHitNote;
  engine::Ref<engine::Camera> mainCamera;
  bool isGameStarted = false;
  bool isLevelLoaded = false;
  bool isStartAnimationDone = false;
  engine::RoutineHandle countDownRoutine;
  // Parent of the stage (stages swapped in during the song go under it too); the camera focus moves it.
  engine::Ref<engine::GameObject> background;
  // Seconds of a focus move.
  float cameraSpeed = 0.5f;
  // The stage's scale before the player's zoom.
  float baseMapScale = 0;
  // Focus on a scene object: while followed, the stage keeps the object where the focus move put it, for
  // focusObjectHoldTime seconds (-1: until the focus ends).
  bool isFocusingObject = false;
  bool isFocusObjectFollowed = false;
  engine::Ref<engine::GameObject> focusObject;
  float focusObjectHoldTime = -1;
  float focusObjectElapsed = 0;
  engine::Vector3 focusStagePosition;
  engine::Vector3 focusObjectStartPosition;

  // --- Note theme ---------------------------------------------------------------------------------------
  // The game's tap-area template, for stages without one.
  engine::Ref<engine::GameObject> gDefaultTapArea;
  // The line notes are judged at.
  engine::Ref<engine::Transform> perfectArea;
  // The frame animations under tap area 1 and 2, and their controllers when the tap area is animated.
  std::vector<engine::Ref<ImageAnimate>> listTouchEffect;
  engine::Ref<TapAreaController> tapAreaController;
  std::vector<engine::Ref<ImageAnimate>> listNoteTargetEffect;
  engine::Ref<TapAreaController> tapAreaController2;
  // Puts the player's note theme into play: the tap areas under the controller, the note templates and
  // their lane colours. Waits only while a theme loads.
  virtual engine::Routine LoadNoteThemeCor();
  // Tap areas with a controller take the player's transparency setting.
  virtual void SetTapAreaTransparent();
  virtual void UseTapAreaAsPerfectArea();

  // --- Pool warm-up -------------------------------------------------------------------------------------
  // Touch-effect template id → its pool.
  std::map<std::string, std::unique_ptr<GameObjectPool>> touchEffectPoolHash;
  // The game's touch effect, for stages without one.
  engine::Ref<engine::GameObject> touchEffectPrefab;
  // Where judgement-text copies stand: the world position and local scale of the stage's own template (or
  // the game's), taken when the stage is placed.
  engine::Vector3 textScoreBonusEffectPosition;
  engine::Vector3 textScoreBonusEffectScale{1, 1, 1};
  // Sizes each pool from the chart and starts filling it, one copy per frame per pool; returns at once.
  void PrewarmPools();
  // The pool of a touch-effect template, made with one copy on first use.
  GameObjectPool* GetTouchEffectPool(engine::GameObject* prefab);
  // The pool of a judgement-text template (null: the stage's, else the game's), made with one copy on
  // first use.
  GameObjectPool* GetTextScoreBonusEffectPool(TextScoreBonusEffect* prefab);
  void PlaceTextScoreBonusEffect(engine::GameObject* copy);
  // The chart's drawing-order offsets of overlapping notes at the start speed.
  void PrepareNoteSortingOrder(LevelData& levelData);

  // --- Readers ----------------------------------------------------------------------------------------
  BPMTick* SongClock() const override;
  engine::GameObject* Background() const override { return background.Get(); }
  MapData* StageMap() const override;
  float MusicLength() const override;
  std::optional<float> HealthFraction() const override;
  void RefreshHealthBar() override;
  bool isPlaying() const override { return gameState == GameState::PLAYING; }
  bool isPreparing() const { return gameState == GameState::PREPARING; }
  // From the moment health runs out until a revival, and once the song is over, there is nothing to pause.
  bool CanPause() const { return gameState != GameState::GAME_OVER && gameState != GameState::PRE_GAME_OVER; }

  // --- Events -----------------------------------------------------------------------------------------
  NoteCallbackId onTouchBox(NoteCallback callback) { return touchBoxEvent_.AddListener(std::move(callback)); }
  void onTouchBoxRemove(NoteCallbackId id) { touchBoxEvent_.RemoveListener(id); }
  // Raised with no note after a press that hit no note and cost health; a missed note does not raise it.
  NoteCallbackId onMissOrWrongTapBox(NoteCallback callback) {
    return missOrWrongTapBoxEvent_.AddListener(std::move(callback));
  }
  void onMissOrWrongTapBoxRemove(NoteCallbackId id) { missOrWrongTapBoxEvent_.RemoveListener(id); }

  // --- Match record -----------------------------------------------------------------------------------
  virtual std::shared_ptr<MatchRecorder> CurrentMatchRecorder() { return matchRecorder_; }
  void SetCurrentMatchRecorder(std::shared_ptr<MatchRecorder> recorder) {
    matchRecorder_ = std::move(recorder);
  }

  // --- Overridable operations, in slot order -------------------------------------------------------------
  virtual void FocusCharacter(Character* character);
  // Whether the character stands right of its counterpart on the stage, so its left side is framed.
  bool FacesLeft(const Character& character) const;
  virtual void HandleTouchSuccessNote(BoxBase* note);
  virtual bool IsBoxPassTouchArea(const BoxBase* note);
  virtual JudgementState GetJudgement(const BoxBase* note);
  virtual bool isTriggerExitBottom1(const BoxBase* note);
  virtual void OnNoteReachPerfectLine(BoxBase* note);
  virtual bool IsNoteUnderTouch(engine::Vector3 point, const BoxBase* note, bool isLongPool, bool releasing);
  virtual void MissPressButton(int lane, bool isDownToUp);
  virtual void MoveBoxsContainer();
  virtual JudgementState PlayBoxTouchedEffectText(BoxBase* note);
  // The hit's judgement counted: its counter, the combo and the match record; no text.
  JudgementState CountJudgement(BoxBase* note);
  virtual void StopLoopTouchAnime(int lane, bool isDownToUp);
  virtual void StartLoopTouchAnim(int lane, bool isDownToUp);
  virtual void MissNote(int lane, int damage, const std::string& tag);
  virtual bool IsNoteNearTouch(engine::Vector3 point, const BoxBase* note, bool isLongPool, bool releasing);
  virtual bool isTriggerPerfect(BoxBase* note);
  virtual engine::Vector3 GetPerfectAreaPosition(bool isDownToUp);
  virtual std::shared_ptr<MatchRecorder> CreateMatchRecorder(const std::string& songId, int week,
                                                             const std::string& weekId,
                                                             DifficultMode difficulty);
  virtual engine::Transform* GetPerfectArea(bool isDownToUp);
  virtual void TruePressButton(bool isOpponent);
  virtual void updateScore(int value);
  virtual void OnTouchedBox(BoxBase* note);
  virtual void HandleTouch();
  virtual float GetSpawnTimeOffset();
  virtual void Start() override;
  virtual void OnDestroy() override;
  virtual void HandleMissNote(BoxBase* note);
  virtual engine::Vector3 GetBoxesContainerPosition(bool isDownToUp);
  virtual void PlayTouchAnimMiss(int lane, bool isDownToUp);
  virtual int GetLanePress(float x, int unused);
  virtual const std::vector<engine::Ref<engine::Transform>>& GetDefaultBoxPos(bool isDownToUp, bool isPlayer);
  virtual std::vector<BoxBase*> FindTouchableNotes(engine::Vector3 point, bool longOnly, bool releasing);
  virtual bool IsUnDying();
  virtual void ClearNotePools(bool destroy);
  virtual void PlayTouchAnim(int lane, bool isDownToUp);
  virtual void TouchBoxAtLine(BoxBase* note, int touchIndex, engine::Vector3 lanePoint,
                              engine::Vector2 touchPoint);
  virtual engine::GameObject* GetBoxsContainer(bool isDownToUp);
  virtual bool IsOpNoteSameWithPlayer();
  // A long note held to its end adds health for its length; a mode whose health only falls says no.
  virtual bool GivesLongNoteHealth() const { return true; }

  // --- Further overridable operations ---------------------------------------------------------------------
  void Awake() override;
  // The every-frame step.
  void Update() override;
  // After all per-frame updates: the stage follows the focused object.
  void LateUpdate() override;
  void FollowFocusObject();
  virtual void ResetPlay();
  // Stops the menu music and loads the game scene of the current mode at once.
  void ReloadScene() override;
  // The analytics progression start "<mode>_song_index_<song id>".
  void SendSongIndexEvent();
  // The stage at its base scale times the player's zoom for this song.
  void UpdateMapSize();
  virtual void EndSong();
  virtual void ApplyMiss(int lane, int damage, const std::string& tag);
  virtual void CheckAndShowComboInTurn(BoxBase* note);
  virtual void OnUpdateAccuracy();
  virtual void OnUpdateHealthBar();
  virtual void HoldLongNote(BoxBase* note, int touchIndex, engine::Vector3 lanePoint);
  virtual void ReleaseNote(BoxBase* note, int touchIndex);
  virtual bool IsPressLine(float x, float y);
  // A press that hit nothing: a wrong press when a player note is on screen and none has already passed the
  // miss line; a slide or an empty screen only plays the lane's miss animation.
  virtual void HandleEmptyPress(engine::Vector2 point,
                                const std::vector<engine::Ref<engine::GameObject>>& touchedNow, bool isSlide);
  virtual bool HasPlayerNoteOnScreen();
  // An untouched note the press could have meant has already passed its touch area (logged); the board is
  // the press's, for modes with two.
  virtual bool HasPassedUntouchedNote(bool isDownToUp);
  virtual bool CanSlideToLane();
  // The touch effect of a hit (a PERFECT keeps it as the lane's effect).
  virtual void addTouchEffect(BoxBase* note, engine::Vector3 position, int index, engine::GameObject* prefab,
                              bool keepAsLaneEffect);
  // The judgement text for a note kind's template (the stage's default when none), from its pool.
  virtual TextScoreBonusEffect* GetTextScoreBonusEffect(TextScoreBonusEffect* prefab);
  void AutoPlay() override;
  void StopAutoPlay() override;
  // The end of a load: the player character's active skills in the skill row, aimed at this controller
  // and its health bar.
  void ShowCharacterSkills();

  // --- Touch routing: blockers, the perfect-line point and the line tests ------------------------------
  // While a touch lies strictly inside one of these, its press and hold are not routed; a touch ending
  // inside one of the up-blockers is not released onto notes. Both last for the gesture that raised them.
  std::vector<engine::Ref<engine::BoxCollider2D>> touchDownBlockers;
  std::vector<engine::Ref<engine::BoxCollider2D>> touchUpBlockers;
  virtual bool IsInsideBlockers(const std::vector<engine::Ref<engine::BoxCollider2D>>& blockers,
                                engine::Vector3 point);
  void PushObjectPreventTouchDown(engine::BoxCollider2D* blocker);
  void PushObjectPreventTouchUp(engine::BoxCollider2D* blocker);
  void RemoveObjectPreventTouchDown(engine::BoxCollider2D* blocker);
  void RemoveObjectPreventTouchUp(engine::BoxCollider2D* blocker);
  // The point moved onto the perfect line, keeping its column.
  virtual engine::Vector3 GetPerfectLinePoint(engine::Vector3 point);
  virtual bool isTriggerEnterBottom1(const BoxBase* note);
  virtual bool isTriggerEnterTop(const BoxBase* note);
  // Within the touch offset of the perfect line, either side.
  virtual bool IsBoxTouchLine(const BoxBase* note);
  // At least `offset` past the perfect line.
  virtual bool IsBoxOverLine(const BoxBase* note, float offset);

  // --- Touch effects and tap-area animations ------------------------------------------------------------
  // Per lane slot (lane modulo 4), the effect of the last PERFECT hit, for normal and flipped effects; a held
  // long note loops it. Weak handles: the copy may be back in its pool by then.
  std::array<engine::Ref<TouchEffect>, 4> laneTouchEffects;
  std::array<engine::Ref<TouchEffect>, 4> laneTouchEffectsFlipped;
  virtual bool IsTouchEffectFlipped(const BoxBase* note);
  virtual void StartLoopTouchEffect(int lane, bool isDownToUp);
  virtual void StopLoopTouchEffect(int lane, bool isDownToUp);
  virtual const std::vector<engine::Ref<ImageAnimate>>& GetListTouchEffect();

  // --- Song start ---------------------------------------------------------------------------------------
  // The player's custom stage id read at the start of loading ("default-map" when none may be used).
  std::string customMapId;
  // The song plays over another song's chart and music, or within a custom play range: no high score,
  // no free-play rating fields, no PP.
  bool isCustomSong = false;
  // The start zoom has run in this scene.
  bool isIntroZoomDone = false;
  // Takes the song, the match record, the pools and the configuration, and starts the load routine.
  virtual void initGame(Song& song, const std::string& chartText, bool reload);
  virtual void LoadConfig();
  // noteTimeDelay: the player's latency of the current output (the Bluetooth one over Bluetooth).
  virtual void LoadNoteTimeDelayConfig();
  // Stage, custom stage and song, music, note theme, fitting and pools; sets isLevelLoaded at its end.
  // A stage that cannot be had ends it with the download-failed popup. `song` is a copy: the catalogue
  // may rebuild its lists while the stage downloads.
  virtual engine::Routine LoadGameCor(Song song);
  virtual void OnMapDataLoaded(MapData* stage);
  // A song of the build brings its music, its chart's in-song events and its closing dialogue to the stage
  // it plays on (a stage of the build carries no music of its own).
  static void TakeBuiltInSongParts(const Song& song, MapData& map);
  virtual void OnGameLoaded();
  // The start animations are over (or there were none).
  virtual void ReadyToStart();
  // Once per scene: the stage camera zooms in by 1.4 and back over two and a half beats.
  virtual engine::Routine IntroZoomCor();
  // The stage camera at its fitted size over `factor`, tweened over `duration`.
  virtual void SetCameraZoom(float factor, float duration, engine::Ease ease);
  bool IsLevelLoaded() const { return isLevelLoaded; }
  // The tap line follows the banner's height while the controller lives.
  void ListenToBannerArea();
  void StopListeningToBannerArea();
  // Registers the stage's beat listeners with the song clock: its characters, its own object and its
  // listTick objects.
  void AddTick(MapData* stage) override;
  // Unregisters the same set; called before a stage's characters are replaced.
  void RemoveTick(MapData* stage) override;
  // Starts play once the level and the song audio are ready (mode 1 also lets the song clock hand out
  // notes again; mode 2 does not wait for the audio).
  void startGame(int mode);
  engine::Routine StartGameCor(bool resume);
  engine::Routine CountDownCor(float seconds, bool resume);
  // distanceMoving from the lane-0 spawn point to the perfect area.
  void ComputeDistanceMoving();

  // --- Fitting to the screen ------------------------------------------------------------------------
  // The scene is authored for 9:16: both cameras take the real aspect (the main one within 3.5 to 10),
  // the lines, the background and the tap areas follow the main camera's ratio, play starts afresh and
  // the stage goes on its layer with its screen-edge objects re-anchored.
  virtual void FitCamerasToScreen();
  // The aspect the scene is authored for, and the factor the fitted main camera then zooms out by.
  virtual float FitDesignAspect() const { return 9.0f / 16.0f; }
  virtual float FitZoomOut() const { return 1; }
  virtual void OnCameraSizeChanged(float oldSize, float newSize);
  virtual void ApplyMapLayerAndAnchors();
  // The stage's one-player show props (the card the player rubs, the board that cheers the player): the
  // stage's top children that hold one, which a layout may keep off.
  std::vector<engine::GameObject*> ShowProps() const;
  // Again after a banner change: the tap areas and the waiting notes move by the change of height.
  void RefreshTapAreaPositionY();
  // The stage could not be had: the download-failure popup (home without a popup), the event and the log.
  void HandleMapNotFound(const Song& song);
  // Auto play judges at the line, so the miss line moves up to just under it.
  virtual void LowerMissLineForAutoPlay();
  // The stage under the background, active, keeping the local place, turn and scale it was made with.
  void PlaceStage(engine::GameObject& stage);
  virtual void ResetTapAreaLayer();

  // --- Difficulty -------------------------------------------------------------------------------------
  // The stage's play values of difficulty 0 to 3 (easy to hell); another value keeps the current ones.
  // Its enemy damage settings go into the stage.
  virtual void ApplyDifficultyConfig(int difficulty);
  // The damage of a missed note / a counted wrong press for the difficulty, falling back to the stage's
  // and the game's amounts.
  virtual void ResetHpReduceWhenMissNote(int difficulty);
  virtual void ResetHPReduceWhenPressWrongNote(int difficulty);

  // --- Tap-area layout and scroll speed ----------------------------------------------------------------
  // The tap-line height: the setting's, raised above a banner at the low setting; fixed in the note-up
  // layouts.
  virtual float CalculateTapAreaPositionY();
  virtual void LoadTapAreaPositionConfig();
  // Slides the tap areas to their heights scaled by the screen fitting; the travel is measured again
  // when the slide ends.
  virtual void UpdateTapAreaPosition(float duration);
  virtual bool IsHasNoteDownToUp();
  virtual bool IsNoteMovingUp();
  float GetStartSpeed();
  void resetSpeed();
  // Every speed change ends here: the speed, the travel time and every note on screen follow. A speed
  // of 0 or less is refused and the current one kept.
  void ChangeSpeed(float speed);
  // To the start speed × multiplier; over `duration` the container follows the re-placing alone.
  virtual void ChangeScrollSpeed(float multiplier, float duration);
  virtual void AddScrollSpeed(float delta, float duration);
  // Puts the container and every note in use where the current speed has them at this moment.
  virtual void RelayoutNotesForSpeed();
  // Speed over the base speed, truncated to one decimal.
  float GetSpeedRate() const;
  // The time scale and the music's playback speed; false (nothing changed) for the current speed or 0 or
  // less.
  bool changeGameSpeed(float speed);

  // --- Audio output change ------------------------------------------------------------------------------
  // The engine stopped every source and put it back at 0. While the song plays or counts down (or still
  // waits after an earlier change) play halts, the music and the notes go back by the same rollback and
  // a popup waits for the player; in any other state only the music's position is put back.
  virtual void OnAudioOutputChanged(bool deviceWasChanged);
  // Moves the notes back to where the music will restart; play does not start here.
  void RewindAfterAudioChange();
  // The popup's button: play restarts through the countdown.
  void OnAudioChangeConfirmed();

  // --- Pause and resume -----------------------------------------------------------------------------
  // Animator instance id → its speed when it was first paused; entries are never replaced or removed, so a
  // second pause in a row cannot store 0.
  std::map<int32_t, float> pausedAnimatorSpeeds;
  // The player's pause: music, stage videos, stage animators and touches halt. A pause during a tutorial
  // hint keeps PAUSE_TUTORIAL. Refused while CanPause is false, and so is the resume.
  virtual void PauseGame();
  // Touches come back; outside a tutorial hint play restarts through the countdown (the first start
  // when play never started). In a tutorial hint only the animators move again.
  virtual void ResumeGame();
  // The tutorial's hint holds the music while touches still count.
  void PauseTutorial();
  void ResumeTutorial();
  // Back from a house banner with a reward: the music goes back by the revival rollback (not before the
  // start of the play range) and play restarts half a second later.
  virtual void ResumeGameAndGetReward();
  void RestartAfterReward();
  // The music back by the revival rollback (not before the start of the play range), the stage's other
  // videos with it, and `restart` half a second later.
  void RewindAndRestart(void (GameController::*restart)());
  // The music has started after a countdown: stage videos play, animators get their speeds back and
  // onGameStart runs.
  virtual void OnMusicStarted();
  // Set in the scene's data; invoked each time the music starts.
  engine::EventList<> onGameStart;

  // --- Tutorial -----------------------------------------------------------------------------------------
  // The song "tutorial" in story mode is taught by a TutorialController added to this object.
  void AddTutorialController(const Song& song);

  // --- HUD pieces on the stage ------------------------------------------------------------------------
  static constexpr const char* kComboTextEachTurnPath = "Prefabs/ComboTextEffectEachTurn";
  // One copy of the stage's per-turn combo template (the game's own when the stage has none) under the
  // stage, popped by clean turns; LoadComboTextEachTurnCor puts the player's chosen item there first.
  void LoadComboTextEachTurn();
  // A lyric event: its line (mapped value 2, or its translation into the current language) typed on the
  // stage's text line at the path of value 1 (the first line under the stage when empty or not found), in
  // the colour of value 3 (a colour code without "#") when one is given.
  void ShowLyric(const NoteEventItem& item);

  // --- Leaving the song ----------------------------------------------------------------------------
  // The game scene loading in the background with its activation held; null until StartLoadNextLevel.
  engine::SceneLoadOperationPtr preparedSceneLoad;
  // On to the next song of the list through the enter-game routine; mode select at the end of the list.
  virtual void NextLevel();
  // The analytics progression-complete event of the current song index, with the score.
  void LogGASongComplete();
  // Starts loading the game scene with its activation held; once per controller.
  virtual void StartLoadNextLevel();
  // Lets the prepared load appear; without one (or with one another load cancelled) the game scene loads
  // at once.
  void NextLevelCorFinish();
  void ReplayLevel();
  void PreviousLevel();
  engine::Routine ReplayLoadCor();
  void OnReplayAdResult(bool isShowingAd);
  void OnReplayAdClosed();
  // Another try without leaving the scene.
  void replay();
  // Back to mode select (the event screen in the event mode) behind the loading icon and an interstitial.
  void GoToHome() override;
  virtual engine::Routine ReturnToMenuCor();

  // --- In-song events ----------------------------------------------------------------------------------
  // Carries out a timed stage item: its list, unless its tag names a flash while note splashes are off,
  // then the built-in action of its trigger type with the item's values (the defaults for unreadable ones).
  void HandleEvent(NoteEventItem& item) override;
  // A Play_Animation event: the slot word's character (the opponent side's for any number but 0 and 2)
  // plays the named animation.
  virtual void PlayEventAnimation(const std::string& animation, const std::string& slotWord);
  // A Change_Character event: the slot's character standing on the stage under that name takes the
  // slot's place.
  virtual void ChangeEventCharacter(const std::string& slotWord, const std::string& name);
  // With an event handler in the scene: the stage's event data becomes DataEventHandler::ins and its items
  // join the handler's.
  void HookUpStageEvents();
  // The stage's hit and miss items are switched off and no longer take over spawning (two-player games).
  virtual void DisableNoteHitEvents();

  // --- Character loading --------------------------------------------------------------------------------
  // Before a song each loader puts one slot's character in place and then shows it: the player's selection
  // when the stage allows changes, else the character of the song's own stage when `tMapCharacter` (that
  // stage, kept aside under a custom stage) is set, else the stage's own. The companion's and the
  // opponent's then load their side's resources. Every wait of a character load is passed on.
  virtual engine::Routine LoadMyPlayer(engine::Ref<MapData> tMapCharacter);
  virtual engine::Routine LoadSkPlayer(engine::Ref<MapData> tMapCharacter);
  virtual engine::Routine LoadOPPlayer(engine::Ref<MapData> tMapCharacter);
  // A copy of a loaded character template takes the look or the place of the slot's main character; a GIF
  // copy stays at scale 0 until its GIFs are loaded and the slot gives it its size.
  engine::Routine OnLoadDvSuccess(engine::Ref<engine::GameObject> result);
  engine::Routine OnLoadSkSuccess(engine::Ref<engine::GameObject> result);
  engine::Routine OnLoadOPSuccess(engine::Ref<engine::GameObject> result);
  // On a swapped song the stage turns its player and opponent characters to their sides.
  virtual void ApplyCharacterSwap(const Song& song);

  // --- Selected play items and HUD bars -------------------------------------------------------------------
  // Each takes the player's selected item of its kind (switched on, the preloaded one first, else each loaded
  // result in turn) into the stage; a selection that cannot load leaves the stage's own.
  // The start countdown into the stage's introAsset, once per scene.
  bool isCountDownLoaded = false;
  engine::Routine LoadCountDownCor(engine::Ref<MapData> stage);
  // The touch effect into the stage's tapEffect and both current note templates.
  engine::Routine LoadTouchEffectCor();
  // The judgement text into the stage's textScoreBonusEffect.
  engine::Routine LoadComboTextCor(engine::Ref<MapData> stage);
  // The combo text of each turn into the stage, then its one copy under the stage.
  engine::Routine LoadComboTextEachTurnCor();
  // The selected health bar into the stage's healthBarCustom; a stage that then has one (selected or its
  // own) swaps it in for the HUD's bar, hidden until play begins.
  virtual engine::Routine LoadHealthBarCor(engine::Ref<MapData> stage);
  // The health bar's fills take the colours of characters that have their own; also on each redraw.
  virtual void LoadCustomCharacterHealthBar(Character* player, Character* opponent);
  // The HUD's time bar; a stage's own time bar takes its place and clears it.
  engine::Ref<MusicTimeBar> timeBar;
  // A stage's own time bar replaces the HUD's; a health bar with a time-bar marker then places the time bar
  // at its offset from the health bar.
  virtual void SetupTimeBar();
  // LoadHealthBarCor's ending: the stage's health bar takes the HUD bar's place, health and HUD entry.
  void SwapInHealthBar(MapData& stage);
  // A stage event's new tap-area design: a copy of `prefab` takes tap area 1's place (and tap area 2's
  // while notes move up), the old one's attached children (not its note-layer sprites) moving onto it.
  virtual void ChangeTapArea(engine::GameObject* prefab);

  // --- Seek and skip -----------------------------------------------------------------------------------
  // Jumps to a song time either way: the notes on screen go, spawning resumes at the new time and the
  // stage's time triggers and in-song events are replayed up to it. A time that is not finite or lies
  // outside the song is refused (logged).
  void SeekToTime(float newTime);
  // Jumps forward (or, as a debug tool, back) by `seconds`, keeping the spawn bookkeeping; triggers fire
  // once and are never re-armed. Refused (logged) when the new time is not finite or outside the song.
  virtual void SkipTime(float seconds);
  // SkipTime, then the playing stage videos stop and hide.
  void DebugSkipTime(float seconds);
  // SkipTime on the running controller; nothing without one.
  static void DebugSkipTimeStatic(float seconds);
  // To just before the next in-song event or time trigger, whichever comes first.
  void DebugSkipToNextEvent();
  bool IsTriggerAhead(const TimeMusicTrigger& trigger);
  // Every note in use back to its pool; nothing else changes.
  void ReleaseAllNotes();
  // The spawn counts and the last-note records as at the start of a song.
  void ResetSpawnBookkeeping();

  // --- Debug commands -----------------------------------------------------------------------------------
  // The current song again in another mode: it becomes the mode's song and loads behind the overlay.
  void DebugFreePlayGame();
  void DebugNoteUpGame();
  void DebugTwoMarlixGame();
  void DebugShootingGame();
  void DebugLandscapeGame();
  void DebugRestartInMode(GameMode mode);
  // Enters the song at `index` of the current list (wrapping) as NextLevel enters the next one; mode
  // select when the list is empty.
  virtual void DebugNextGame(int index);
  // With debug mode on, empties the health bar so the song is lost; otherwise nothing.
  void DebugGameOver();
  // The player takes the other side of the stage.
  void DebugSwapCharacter();
  // Alternately picks random characters for the three slots and restores the defaults; reloads the scene.
  void DebugChangeCharacter();
  // NextLevel's way into a song: the note-up fallback, the unlock and the enter-game routine.
  void EnterLevel(const Song& song);

  // --- Frame loop -------------------------------------------------------------------------------------
  // Takes every due note from the song clock and spawns or drops it.
  void SpawnDueNotes();
  GameObjectPool* GetPoolGameObject(const std::string& tag, bool isLong);
  engine::GameObject* TakeBoxObject(float length, int noteId, const std::string& tag, bool isPlayer);
  BoxBase* SpawnNote(BoxBaseData* record, float startTime, float length, float size, bool isPlayer,
                     int noteId, bool isShow, const std::string& tag, int midi);
  // The local position of the lane's spawn point and the lane.
  std::pair<engine::Vector3, int> GetLaneSpawnPosition(int noteId, bool isDownToUp, bool isPlayer);
  void UpdateBoxPosition(float delta);
  void countBoxInScreen() { ++boxInScreenCount; }
  void countBoxPass(bool isPlayerNote);
  // d: seconds from a note's chart time to the song time at which it is on the perfect line (HeardTime).
  float NoteDelay() const;
  // The input event being handled, real seconds on the frame clock (none: the frame itself). Judging, the
  // timing text and holds take the note where it was at that moment and the song time then.
  void SetInputTime(std::optional<double> realTime);
  float InputSongTime();
  float NoteHeightAtInput(const BoxBase* note);

  // --- Hits, misses and score -------------------------------------------------------------------------
  float GetJudgeWindow() const;
  int GetScoreTouchedBonus(JudgementState state) const;
  // The touch bonus of a PERFECT that brings the combo to `combo`.
  static int PerfectBonus(int combo) { return combo + SCORE_TOUCHED_PERFECT - 1; }
  void AddScore(int points);
  void DecreaseHP(float damage, int minimumLeft);

  // --- Accuracy and rating ----------------------------------------------------------------------------
  float GetAccuracy() const override;
  int GetTopPercent() const;
  std::string GetRatingFC() const;

  // --- Camera focus, zoom and shake ---------------------------------------------------------------------
  // The last focus change a note caused, in seconds since the scene was loaded.
  float lastFocusChangeTime = 0;
  bool isFocusOnOpponent = true;
  // The scale the HUD container and the tap areas rest at.
  float hudZoom = 1;
  // Seconds of the last timed slow motion.
  float slowMotionTime = 0;
  // A note reached the perfect line: companion sections take the focus at once; otherwise a change of
  // side or singer moves it, at most once per MIN_TIME_CHANGE_FOCUS.
  virtual void CheckFocusCharacterChange(BoxBase* note);
  // Locked, every focus request centres the stage; unlocking moves nothing.
  void LockFocusCharacter();
  void UnlockFocusCharacter();
  // The stage moves to bring the object to the centre, then follows it for focusObjectHoldTime seconds
  // (-1: until the focus ends); character focus requests are ignored meanwhile.
  virtual void FocusObject(engine::GameObject* object);
  void SetTimeCameraFocusObject(float seconds);
  void SetCameraSpeed55(float seconds);
  void AddCameraSpeed55(float seconds);
  // The zooms below do nothing while the camera-effect setting is off.
  // A punch of the stage camera in by `amount` of its size, easing back over `duration`; the HUD punches
  // by `hudAmount` with it.
  virtual void AddCameraZoom(float amount, float hudAmount, float duration);
  // The stage at zoom + 1 times its base scale (a negative factor shrinks it by its inverse).
  virtual void SetMapZoom(float zoom, float duration);
  virtual void SetMainCamZoom46(float size, float duration);
  virtual void SetCameraHudZoom54(float scale, float duration, engine::Ease ease);
  // The HUD and the tap areas jump to hudZoom + amount and ease back.
  virtual void AddCameraHudZoom55(float amount, float duration, engine::Ease ease);
  // The HUD out by `amount` over `duration`, and back over `backTime`.
  void AddCameraHudZoom54(float amount, float duration, float backTime, engine::Ease ease);
  // Shakes the stage by `stageValue` and the main camera by `cameraValue`, each "duration,strength"; a
  // running shake of a kind snaps back before the next of that kind starts.
  virtual void ScreenShake(const std::string& stageValue, const std::string& cameraValue, bool position,
                           bool rotation, bool scale);
  void ScreenShakePosition(const std::string& stageValue, const std::string& cameraValue);
  void ScreenShakeRotation(const std::string& stageValue, const std::string& cameraValue);
  void ScreenShakeScale(const std::string& stageValue, const std::string& cameraValue);
  // Slow motion for `seconds` of scaled time (twice that in real time).
  void SetSlowMotionInTime(int seconds);

  // --- Start animations, sequence skip and stage videos ----------------------------------------------------
  // The start animations of this song: unset until taken from the stage.
  std::optional<std::vector<engine::Ref<engine::GameObject>>> startAnimations;
  // The video-site player of the sequence object playing now.
  engine::Ref<YoutubeVideoPlayer> currentAnimationVideo;
  // Takes the stage's start list once and plays it (nothing in free play when the configuration drops
  // start, end and lose animations outside the story modes).
  virtual void PlayStartAnimations();
  // A song from a bundle that names its own start animation: a copy of that template of the held bundle,
  // under `background`, becomes the start list and plays (nothing when the bundle has no such template).
  void PlayBundleStartAnimation(const Song& song);
  // Empties the start, end and lose lists; the objects stay where they are.
  void ClearStageAnimations();
  virtual engine::Routine RunStartAnimationsCor();
  // Destroys the start animation objects and empties the list.
  void DestroyStartAnimations();
  // Prepares the stage's videos one by one under the controller, each put back as it was; one that does
  // not prepare before its time-out is logged and stays hidden.
  engine::Routine PreloadVideosCor();
  // The skip button: the skippable objects up to the first unplayed one that may not be skipped count as
  // played, and the sequence goes on in skip mode.
  virtual void SkipAnimation();
  engine::Routine SkipStageAnimationsCor();
  // Finishes the running sequence at once and hides every animation object.
  void SkipAnimationOld();
  // The end of a sequence, played or skipped: its finish action, once.
  void FinishStageSequence();
  // The stage's (or the chosen custom stage's) dialogue in the object's box, until the box hides itself.
  engine::Routine PlayDialogAnimationCor(engine::Ref<Dialog> dialog);
  // One object of each kind: a video-site stream (passed over when it fails to load) and an engine video
  // (a clip held for its length + 1 s; an address passed over when it does not prepare).
  engine::Routine PlayVideoSiteAnimationCor(engine::Ref<YoutubeVideoPlayer> stream);
  engine::Routine PlayEngineVideoAnimationCor(engine::Ref<engine::VideoPlayer> video);

  // --- Health, losing, reviving and the end of a song ---------------------------------------------------
  // The stage's end or lose sequence now playing, its routine and what runs when it is over.
  std::vector<engine::Ref<engine::GameObject>> playingStartAnimations;
  engine::RoutineHandle startAnimationRoutine;
  std::function<void()> onStartAnimationDone;
  // A tutorial dialog was added to a sequence: its end leads home and records nothing. Never cleared.
  bool returnHomeAfterEnd = false;
  // The won path after EndSong: the end sequence, then the hand-over.
  virtual void FinishEndAnimations();
  virtual void GoToWinResultScreen();
  // Records the outcome and opens the result scene (home, recording nothing, after a tutorial dialog).
  virtual void GoToResultScreen(GameResultType result);
  // The finished-game record, the last-play record, the rating, then the rewards and the PP.
  virtual void RecordOutcome(GameResultType result);
  // A won play is kept to judge (PlayToJudge) until its result's activity has judged it; a mode whose
  // finished song is judged in the bus pass that records it (one commit) keeps none.
  virtual bool KeepsWonPlayToJudge() const { return true; }
  void FillFinishedGameStats();
  static RatingLevel ComputeRatingLevel(int clearPercent, const std::string& ratingFC, bool isWin,
                                        bool isBotPlay, bool isPractice);
  // For mode controllers that skip the result scene.
  void ReportFinishedGame();
  virtual void PushFinishedSongActivity();
  virtual void ReportLostGame();
  // The stage's end and lose sequences: each object played once, in list order, then the finish action.
  virtual engine::Routine RunEndAnimationsCor();
  virtual engine::Routine RunLoseAnimationsCor();
  engine::Routine PlayInGameAnimationCor(engine::Ref<engine::GameObject> animation);
  // Banner, animation mode, the stage's end music, then each object of playingStartAnimations, then finish.
  engine::Routine RunStageSequenceCor(void (GameController::*finish)());
  // Health ran out: play freezes, the pre-game-over sequence plays, then the lose sequence and the
  // game-over screen. Ignored for the tutorial song in the story modes and while already lost.
  virtual void PreGameOver();
  void StartPreGameOverSequence();
  void OnPreGameOverFinished();
  virtual void PlayLoseAnimations();
  void FinishLoseAnimations();
  virtual void ShowGameOver();
  void LogGASongFail();
  // "<mode>_song_index_<index in the list>", the progression of the fail and complete events.
  std::string SongIndexProgression() const;
  // The revive offer while revivals remain (always in practice), else the lost end.
  void CheckAndShowRevivalPopup();
  // Half or full health, the music 2 s back (not before the start of the play range) and play again
  // after half a second, without health loss for 3 s.
  virtual void Revival(bool halfHealth);
  void RestartAfterRevival();
  // Ends the play as lost.
  virtual void gameOver();
  // The engine time scale at 0.5, and back at 1.
  void StartSlowMotion();
  void FinishSlowMotion();
  // Coins and gacha items of the play, and its performance points.
  virtual void GrantSongRewards(GameResultType result);
  virtual int ComputeCoinBonus(GameResultType result);
  virtual int GetDefaultCoinBonus(DifficultMode difficulty);
  virtual void GrantGachaItems(GameResultType result);
  virtual void SubmitPlayerPP(GameResultType result);
  static void OnPlayerPPPosted(const PostPlayerPPResponse& response);
  // The note-speed ratio a song's max PP assumes, truncated to one decimal; never below HELL_MODE_MIN_SPEED.
  float GetMaxSpeedRate();
  // The pause and the death halt the stage's ready video-site streams and its active video players.
  void PauseStageVideos();
  // The first-launch tutorial's dialogues at the end of its song and after losing it.
  static constexpr const char* kTutorialWinDialog = "maps/TutorialWinDialogCanvas";
  static constexpr const char* kTutorialLoseDialog = "maps/TutorialLoseDialogCanvas";
  // Latency calibration: the advice to calibrate, once, at the end of a song played over Bluetooth.
  static constexpr const char* kLatencyAdviceDialog = "maps/TutorialAdjustLatencyAudioCanvas";

 protected:
  // Loads `scene` after the main interstitial, at once when none shows.
  void LeaveThroughInterstitial(const std::string& scene);
  // Starts loading `scene` with its activation held, unless a load is held already.
  void PrepareSceneLoad(const std::string& scene);
  // Moves the note container's local height by `delta`, in double precision; its transform, or null.
  engine::Transform* StepContainerHeight(double delta);
  // baseBoxSpeed, or the configured default before the song is configured.
  float BaseSpeed() const;
  // Whether the notes rise to the perfect line (the note-up layout) rather than fall to it: the tests of a
  // note against the lines and the note search mirror with it.
  virtual bool NotesRise() const { return false; }
  // How far a note reaches from its y along its tail, and the loose tests' margin at the current speed.
  static float NoteReach(const BoxBase* note);
  float TouchMargin() const;
  // True when the song's chart is done with: every note handed out or the song clock forbids more.
  bool IsSpawnFinished() const;
  // The stage's note-mapping template for the note, or null.
  engine::GameObject* MappingTemplate(int noteId, const std::string& tag, bool isPlayer, bool isLong) const;
  std::unique_ptr<GameObjectPool> MakeNotePool();
  // ForEachInUseNote for mode controllers: `visit` gets each note in use and whether it is touched as a
  // long note, and returns false to stop.
  void VisitInUseNotes(const std::function<bool(BoxBase*, bool)>& visit) const;

 private:
  // The lead-in before the music (re)starts begins (see awaitingHeardStart_).
  void BeginLeadIn();
  // Per frame while awaiting: moves the notes to the music's heard start once it is known.
  void FollowHeardStart();
  // The song-start log line: `text` and the seconds since the game scene was asked for.
  static void LogLoadTime(const std::string& text);
  void ResetSpawnState();
  // To `target` at once, or linearly over `duration`; `holdContainer` keeps the frame loop off the
  // container meanwhile.
  void ScrollSpeedTo(float target, float duration, bool holdContainer);
  // The finger's lane entry, the table grown to hold it; null for a negative id.
  int* LastLaneOfFinger(int fingerId);
  bool IsSpecialNote(int noteId, const std::string& tag, bool isPlayer, bool isLong) const;
  // The in-use notes of the short pool, every special pool and the long pool, in that order, each with
  // whether it is touched as a long note: a special pool by the word in its key, while the notes fall.
  template <class F>
  void ForEachInUseNote(F&& visit) const;

  engine::Routine RewindAfterAudioChangeCor();

  engine::EventList<BoxBase*> touchBoxEvent_;
  engine::EventList<BoxBase*> missOrWrongTapBoxEvent_;
  std::shared_ptr<MatchRecorder> matchRecorder_ = std::make_shared<MatchRecorder>();
  // The audio-configuration subscription while the controller lives; 0 before it starts.
  int audioChangeListener_ = 0;
  // The banner area's size subscription, and the area it was made on.
  engine::EventList<>::ListenerId bannerListener_{};
  engine::Ref<BannerArea> bannerArea_;
  // An audio output change waits for the player's confirmation.
  bool isAudioChangePending_ = false;
  engine::RoutineHandle audioChangeRewind_;
  // The song time of the input event being handled (SetInputTime), and the real seconds since it.
  std::optional<float> inputSongTime_;
  float inputAgo_ = 0;
  // From a lead-in until the music's start is heard, the notes follow the song as it will be heard: from
  // `leadInFrom_` when the lead-in ends (spawnClock = leadInFrom_ + timeMoving − leadInRemaining); once the
  // mixer has taken the start, the clocks move by what the output adds before it is heard.
  bool awaitingHeardStart_ = false;
  bool heardStartApplied_ = false;
  float leadInFrom_ = 0;
  // The note container's local height as MoveBoxsContainer runs it on.
  double containerHeight_ = 0;
};

}  // namespace tapline

// Stage effects: the storage names of the gameplay cameras.
template <>
struct engine::EnumNames<tapline::GameController::GameCamera> {
  using C = tapline::GameController::GameCamera;
  static constexpr engine::EnumName<C> kNames[] = {{C::MainCamera, "MainCamera"},
                                                   {C::MapCamera, "MapCamera"}};
};
