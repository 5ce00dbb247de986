#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/text/date_time.h"
#include "game/catalogue/events/event_master_lookup.h"
#include "game/catalogue/html5_game_data.h"
#include "game/catalogue/song.h"
#include "game/catalogue/song_data.h"
#include "game/catalogue/song_lists.h"
#include "game/catalogue/week_info.h"
#include "game/core/difficult_mode.h"
#include "game/core/game_mode.h"
#include "game/core/note_direction.h"
#include "game/storage/loop_game_action_tracking_data.h"

namespace tapline {

struct LoopGameActionTrackingDataWrapper;
class SongCatalogueReader;

// The one persistent holder of the player's current selection: the catalogues, the song list of the
// current game mode, the current song (an index into that list), week, difficulty and mode, the running
// scores since the last start and the options of a custom play. Menus select through it, the scene
// controller starts songs through it and asks it for the game scene, the gameplay controller reads the
// current song and hands back the score, and the result screens move on or replay through it.
//
// The lists share the catalogue's song records: `listSongAll` is prepared from the main catalogue
// (order, prices and week numbers are written into its records) and the mode list `listSong` is rebuilt
// from it. A handed-out SongPtr keeps its record alive across rebuilds and catalogue changes. Every read
// of the current song is bounds-checked: with an index outside the list there is no current song.
class LevelController : public engine::Component {
 public:
  using GameMode = tapline::GameMode;
  using DifficultMode = tapline::DifficultMode;
  using NoteDirection = tapline::NoteDirection;

  // The persistent instance; null before one has woken.
  inline static engine::Ref<LevelController> ins;

  // Main catalogue; replaced by the cached bundle at creation and by each downloaded catalogue.
  engine::Ref<SongData> songData;
  // The built-in data asset "SongData" once read; its addresses are where newer copies come from.
  engine::Ref<SongData> builtInSongData;
  engine::Ref<SongData> songDataAds;
  engine::Ref<SongData> eventSongData;
  // The song list of the current game mode; `currentSongId` indexes it.
  std::vector<SongPtr> listSong;
  // The songs imported from beatmap files into the data folder; free play lists them after the catalogue's.
  std::vector<SongPtr> importedSongs;
  // Songs created on or after it count as new.
  engine::DateTime NewSongCreatedDate;
  std::vector<WeekRelationship> listWeekRelationships;
  std::vector<WeekInfo> weeksInfo;
  // The full catalogue, in the configured mod order, priced and numbered into weeks.
  std::vector<SongPtr> listSongAll;
  std::vector<SongPtr> listSongsHtml5;
  int currentSongId = 0;
  GameMode gameMode = GameMode::FreePlay;
  // Base mode of the running challenge.
  GameMode gameModeChallenge = GameMode::FreePlay;
  DifficultMode gameDifficultMode = DifficultMode::normal;
  // Sum of the song scores since the last start.
  int currentScore = 0;
  int currentWeek = 0;
  // The player plays the opponent's side.
  bool isSwapCharacter = false;
  bool isSelectTapArea1 = true;
  int tapAreaControlMode = 1;
  // The player's own music for a custom play.
  engine::Ref<engine::AudioClip> customAudioClip;
  // The running timed event; empty outside the event mode. Prefixes score and unlocked-week keys.
  std::string eventId;
  // Revivals used in the current song; reset whenever the song changes.
  int numRevival = 0;
  // The preloaded stage of the current week's first song, and that song's id.
  engine::Ref<engine::GameObject> mapPreload;
  std::string mapPreloadId;
  // Set when the level changed inside the game scene; ContinueGame then keeps the index.
  bool isLevelChanged = false;
  int weekScore = 0;
  // The week weekScore belongs to; -1 after a reset.
  int weekScoreWeek = 0;
  bool isTryWeek = false;
  // The list must be rebuilt when a menu scene becomes active.
  bool needUpdateListSong = false;
  bool isSelectPlayer1 = true;
  int currentCharacterIndex = 0;
  // The song plays itself; nothing is recorded.
  bool isBotPlay = false;
  // A custom part of the song; either above 0 makes the play a custom play.
  int startTimeCustom = 0;
  int endTimeCustom = 0;
  bool isCustomSong = false;
  float timeStartLoadGame = 0;
  std::string screenId;
  std::string screenName;
  EventMasterLookup eventService{&LevelController::EventMastersOfInstance};
  // The web mini-game being played.
  std::optional<Html5GameData> html5GameData;
  // A recorded loop-mix performance waiting to be replayed; null for none.
  std::shared_ptr<LoopGameActionTrackingDataWrapper> previewRecordedData;

  // --- What the floors above the catalogue do for it ---
  // The composition root hands these in at start-up; without one the call does nothing more.
  // GoToLevel: plays the confirm sound and enters the game scene of the song in the mode and difficulty,
  // or with no song (an empty list) leads the game container home.
  inline static std::function<void(const Song* song, GameMode mode, DifficultMode difficulty)> enterLevel;
  // ChangeLevel: the running game reloads its scene.
  inline static std::function<void()> reloadRunningGame;
  // ReplaySong: the score of the song just played; none counts 0.
  inline static std::function<int()> playedSongScore;
  // The music of a preloaded stage, played while the week select shows.
  inline static std::function<void(const engine::GameObject& stage)> playStageMusic;
  // GetMaxWeek: how many advertised weeks follow the local ones; none counts 0.
  inline static std::function<int()> weekBannerCount;

  static void Describe(engine::TypeBuilder<LevelController>& type);
  // A later copy hands its catalogues to the instance and removes its object; the first becomes `ins`,
  // kept across scenes, connects the player's event and song keys to its choice and loads the cached or
  // built-in catalogue.
  void Awake() override;
  void OnDestroy() override;
  // Keeps the game clock's forward mark (the controller lives for the whole run).
  void OnApplicationQuit() override;
  // The loaded song data's event masters of `ins`, or null before it holds song data.
  static const std::vector<engine::Ref<EventDataMaster>>* EventMastersOfInstance();
  // Finishes the reading of a big built-in or cached catalogue (see LoadBuiltInSongData, LoadCachedSongData).
  void Update() override;
  // A big built-in catalogue is being read: builtInSongData is null until it is.
  bool IsReadingBuiltInSongData() const { return builtInReader_ != nullptr; }

  // --- Catalogue hand-over ---
  SongData* GetSongData() const { return songData.Get(); }
  SongData* GetSongDataAds() const { return songDataAds.Get(); }
  // Makes the catalogue the ads catalogue and marks its songs as ADS.
  void UpdateSongDataAds(engine::Ref<SongData> catalogue);

  // --- Song lists (per game mode) ---
  // Catalogues up to this many songs are listed within the frame they are handed over in.
  static constexpr size_t kSongsListedAtOnce = 5000;
  // Rebuilds listSongAll, prices, week numbers, listSong and NewSongCreatedDate from songData.
  void PrepareListSong();
  // Hands the catalogue over: songData, the lists and the weeks change together (PrepareListSong and
  // PrepareWeekRelationships on it), then `listed` runs. A bigger catalogue, the shown one too (a rebuild),
  // is listed on a worker and swapped in whole on a later frame, the lists in use and the records' prices
  // and weeks staying until then; a request meanwhile (a list rebuild, a mode change, another catalogue) is
  // for the coming lists, which are then built again first.
  void PrepareListSong(engine::Ref<SongData> catalogue, std::function<void()> listed = {});
  // A handed-over catalogue is being listed: songData and the lists are still the earlier ones.
  bool IsListingSongData() const { return listing_.has_value(); }
  // Rebuilds listSong for gameMode.
  void UpdateListSong();
  // Reads the imported songs of the data folder again and lists them.
  void RefreshImportedSongs();
  bool CanUpdateListSongInScene(std::string_view sceneName) const;
  // Rebuilds listSongsHtml5 from the web mini-game list (a JSON array).
  void MakeListSongHtml5FromText(std::string_view text);
  std::vector<SongPtr> GetListSongRecommend(const Song& currentSong) const;
  bool CanShowListSongRecommend() const;
  // "weekId:id1,id2,…" ("all" for the whole list) reorders listSong.
  void ChangeListSongWeek(std::string_view text);
  void ClearAllCachedSongAssets();
  // Preloads the stage of the current week's first song; the callback gets whether a stage is there.
  void LoadMapData(bool playMusic, std::function<void(bool)> callback);
  // The cached catalogue bundle and the web mini-game list, at creation. A big cached catalogue is read
  // over the next frames while the built-in one is shown; it replaces that one when read and checked,
  // unless a download came first.
  void LoadCachedSongData();

  // --- Selection ---
  // The song at currentSongId; null when the index lies outside listSong.
  SongPtr GetCurrentSong() const;
  // Index of the first song whose id contains the text; -1 when none.
  int GetCurrentSongIndex(std::string_view text) const;
  SongPtr GetSong(std::string_view songId) const;
  // The first song of the mod or week with this id (banners and events name either); null when none.
  SongPtr FirstSongOfModOrWeek(std::string_view id) const;
  // The song at the index modulo the list length (negative indices wrap too); null for an empty list.
  SongPtr GetSongByIndex(int index) const;
  SongPtr GetNextSong() const;
  SongPtr PreviousSong();
  SongPtr NextSong();
  SongPtr ReplaySong();
  // A random song of listSong that plays a chart; the selection does not move. Null when there is none.
  SongPtr SetRandomSong() const;
  // The stored last level of the mode, else the first song's id.
  std::string GetLastLevel(GameMode mode) const;
  void SetGameMode(GameMode mode);
  void StartGame(GameMode mode, std::string_view levelId, bool isTryWeek);
  void ContinueGame(GameMode mode, std::string_view levelId, bool isTryWeek);
  void GoToLevel(int index);
  void GoToLevel(std::string_view songId);
  static void ChangeLevel(int index);
  static void ChangeLevelId(std::string_view songId);
  static void ChangeWeek(int week);
  static void NextLevel();
  void ResetCustomSong();

  // --- Game scene ---
  static std::string GetSceneGameName();
  static std::string GetSceneGameChallengeName();

  // --- Scores and difficulty ---
  void AddScore(int songScore, bool isCustomPlay);
  int GetHighScore(int score, std::string_view key) const;
  // A hook the gameplay controller calls right before AddScore.
  void EndSong() {}
  // The chart suffix of a difficulty: "-easy", "" (normal), "-hard", and "-hard" again for hell.
  static std::string GetDifficultyText(DifficultMode difficulty);
  std::string gameDifficultyText() const { return GetDifficultyText(gameDifficultMode); }
  std::string GetSongIdKey(std::string_view key) const;

  // --- Event mode ---
  void EnterEventMode();
  void QuitEventMode();

  // --- Mode predicates ---
  bool IsStoryMode() const;
  bool IsPCMode() const;
  bool IsPracticeMode() const { return gameMode == GameMode::PracticeFreePlay; }
  bool IsIgnnoreSubCharacterInMap() const { return gameMode == GameMode::Food; }
  bool IsIgnoreHealthChangeFromTool() const;
  bool HasGhostTappingItem() const;
  bool HasDerodEdedBoostItem() const;
  bool CanUnlockSong() const;
  bool CanCustomMusicSong() const;
  static bool GameModeHasSongOption(GameMode mode);
  bool CanShowRecommendAdjustLatencyAudioDialog() const;
  bool IsDefaultEventID() const { return eventId.empty() || eventId == "note-up"; }
  bool IsTryWeek() const { return isTryWeek; }

  // --- Weeks ---
  std::vector<SongPtr> GetWeekSong(int week) const;
  std::vector<SongPtr> GetWeekSong(std::string_view weekId) const;
  std::vector<SongPtr> GetWeekSong(std::string_view weekId, GameMode mode) const;
  std::vector<SongPtr> GetWeekSong(int week, GameMode mode) const;
  std::vector<WeekInfo> GetWeekInfos();
  void PrepareWeekRelationships();
  int CompareWeekId(std::string_view a, std::string_view b) const;
  std::vector<std::string> GetListWeekName();
  int GetMaxWeekLocal() const;
  int GetMaxWeek() const;
  int GetWeekBannerIndex() const;
  std::string GetWeekIdByWeek(int week) const;
  int GetWeekByWeekId(std::string_view weekId) const;
  bool IsWeekDownloaded(std::string_view weekId);
  static std::vector<int> GetNextWeeks(int week);
  static std::vector<int> GetNextWeeksCanUnlock(int week);
  static int GetNextWeek(int week);
  static int GetNextWeekCanUnlock(int week);
  static std::vector<std::string> GetNextWeeksId(int week);
  static std::vector<std::string> GetNextWeeksIdCanUnlock(int week);
  static std::string GetNextWeekId(int week);
  static std::string GetNextWeekIdCanUnlock(int week);
  bool IsWeekUnlocked(GameMode mode, int week) const;
  // The same for this week itself, by its own id: weeks of several mods share numbers.
  bool IsWeekUnlocked(GameMode mode, const WeekInfo& week) const;
  int GetMaxWeekUnlocked(GameMode mode) const;
  void SetWeekUnlockStatus(GameMode mode, int week, int status);
  void UnlockWeek(int week, GameMode mode);
  static void UnlockToWeek(int week);
  void UnlockFirstWeek();
  void SetWeekCompleteStatus(GameMode mode, int week, int status);
  bool IsWeekCompleted(GameMode mode, int week) const;
  static void SetCurrentWeekUnlock(int week);
  static int GetCurrentWeekUnlock();
  static void CheckAndUnlockNextWeek(int week);
  bool IsClearWeek() const;
  void ClearWeek();
  int GetCoinBonusWhenClearWeek();

 private:
  void OnRemoteConfigLoaded();
  // The read cached catalogue once it passes the check; null, logged, when it does not.
  engine::Ref<SongData> AdoptCachedSongData();
  // The built-in catalogue: a small one at once, a big one over the next frames, while Home shows with
  // empty lists that fill once it is read (unless a cached or downloaded catalogue came first).
  void LoadBuiltInSongData();
  void AdoptBuiltInSongData();
  // A finished read's catalogue once it passes the reader's check; null, logged, when it does not.
  static std::unique_ptr<SongData> TakeChecked(SongCatalogueReader& reader, const std::string& failure);
  void ConvertHighScoreOldToNew();
  engine::Routine LoadMapDataCor(SongPtr song, bool playMusic, std::function<void(bool)> callback);
  void PlayPreloadedMapMusic(bool playMusic);
  // What the game mode's list is built from now.
  SongListMode ListModeNow() const;
  void AdoptLists(SongLists lists);
  void AdoptShown(ShownSongs shown);
  void AdoptWeeks(SongWeeks weeks);
  // The catalogue the lists show once the listing under way, if any, is swapped in.
  engine::Ref<SongData> ComingSongData() const { return listing_ ? listing_->catalogue : songData; }
  // The lists and weeks of a catalogue built off the frame thread.
  struct BuiltLists {
    SongLists lists;
    SongWeeks weeks;
  };
  struct Listing {
    engine::Ref<SongData> catalogue;
    std::future<BuiltLists> worker;
    // A request came meanwhile: the lists are built again before they are swapped in.
    bool stale = false;
    std::vector<std::function<void()>> listed;
  };
  // Lists a small catalogue (or the one shown) now, a bigger one on a worker.
  void StartListing(Listing listing);
  // Swaps in the worker's lists once built.
  void FinishListing();
  // Week look-ups by number and by id through the index of weeksInfo made with it.
  const WeekInfo* IndexedOrSearched(std::optional<size_t> position,
                                    const std::function<bool(const WeekInfo&)>& matches) const;
  const WeekInfo* FindWeekInfo(int week) const;
  const WeekInfo* FindWeekInfo(std::string_view weekId) const;
  const WeekRelationship* FindRelationship(int week) const;
  using WeekList = std::vector<std::string> WeekRelationship::*;
  static std::vector<int> NextWeekNumbers(int week, WeekList list);
  static std::vector<std::string> NextWeekIds(int week, WeekList list);
  int IndexOfFirst(const std::function<bool(const Song&)>& match) const;
  // The songs of listSong that match, in list order.
  std::vector<SongPtr> SongsWhere(const std::function<bool(const Song&)>& match) const;

  std::shared_ptr<SongCatalogueReader> builtInReader_;
  // A big cached catalogue being read, its name, and the catalogue shown meanwhile.
  std::shared_ptr<SongCatalogueReader> cachedReader_;
  std::string cachedName_;
  engine::Ref<SongData> shownWhileReading_;
  // The adopted cached catalogue whose expired song assets are still being swept.
  engine::Ref<SongData> sweepingCached_;
  engine::RoutineHandle mapPreloadRoutine_;
  WeekIndex weekIndex_;
  std::optional<Listing> listing_;
  // The lists the last swap replaced, being freed on a worker.
  std::future<void> retired_;
  int remoteConfigListener_ = 0;
};

}  // namespace tapline
