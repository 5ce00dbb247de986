/*
 * Keeps the songs the game can play, the selected one and the way weeks follow each other, in one
 * instance that survives scene changes. Catalogues come from the cache, the built-in resource or a
 * handed-over download; big ones are parsed step by step in Update, listed on a worker and swapped
 * in by FinishListing. listSongAll is the full prepared list, listSong what the current mode
 * shows, and currentSongId an index into listSong, so a changed mode needs its list rebuilt before
 * a song is looked up. Scores and unlocks go to PlayerDataStore.
 */
#include "game/catalogue/level_controller.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/data/record_json.h"
#include "engine/io/data_folder.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/text/strings.h"
#include "game/catalogue/beatmap_import.h"
#include "game/catalogue/built_in_web_games.h"
#include "game/catalogue/html5_game_data.h"
#include "game/catalogue/song_catalogue_reader.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/catalogue/song_download_state.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/game_static_store.h"
#include "game/core/random_extensions.h"
#include "game/core/scene_names.h"
#include "game/net/application_client.h"
#include "game/net/leaderboards/song_board_requests.h"
#include "game/net/remote/remote_config.h"
#include "game/ranking/song_leaderboard_rules.h"
#include "game/storage/current_level_keys.h"
#include "game/storage/game_clock.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

// AddScore stores the running story total under this key and GetHighScore reads it back in the
// story modes, so both must use the same text.
constexpr std::string_view kStoryScoreKey = "mode-story";
constexpr std::string_view kBuiltInCatalogue = "SongData";
constexpr const char* kBuiltInUnreadable =
    "The built-in song catalogue \"SongData\" is missing or unreadable: ";

// After a cut the search goes on at the same position, so repeats that touch are removed too:
// "a(Clone)(Clone)" becomes "a". `what` must not be empty, as an empty text would be found at the
// same place forever.
std::string RemoveAll(std::string text, std::string_view what) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
  return text;
}

bool IsAnyOf(GameMode mode, std::initializer_list<GameMode> modes) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

}  // namespace

void LevelController::Describe(engine::TypeBuilder<LevelController>& type) {
  type.Field("songData", &LevelController::songData)
      .Field("eventSongData", &LevelController::eventSongData)
      .Field("gameMode", &LevelController::gameMode)
      .Field("gameModeChallenge", &LevelController::gameModeChallenge)
      .Field("gameDifficultMode", &LevelController::gameDifficultMode)
      .Field("isSwapCharacter", &LevelController::isSwapCharacter)
      .Field("eventId", &LevelController::eventId);
}

void LevelController::Awake() {
  // A second instance gives what it carries to the first and destroys its whole game object, and
  // none of the set-up below runs for it. Its event catalogue replaces the first one's, while its
  // song and ad catalogues only fill gaps.
  if (LevelController* existing = ins.Get(); existing && existing != this) {
    if (eventSongData) existing->eventSongData = eventSongData;
    if (songData && !existing->songData) existing->songData = songData;
    if (songDataAds && !existing->songDataAds) existing->songDataAds = songDataAds;
    engine::Destroy(GetGameObject());
    return;
  }
  engine::DontDestroyOnLoad(GetGameObject());
  ins = this;
  // Functions are handed over, not values, so each call sees the event and songs of that moment.
  // They go through `ins` and answer empty when there is no instance, instead of holding a pointer
  // to this object.
  CurrentLevelKeys::Connect(
      [] {
        const LevelController* level = ins.Get();
        return level ? level->eventId : std::string();
      },
      [] {
        std::vector<CurrentLevelKeys::SongKeys> songs;
        if (const LevelController* level = ins.Get())
          for (const SongPtr& song : level->listSong) songs.push_back({song->id, song->weekId});
        return songs;
      });
  songDataAds = engine::DataAssets::Load<SongData>("SongDataAds");
  // Every catalogue passes the check a download passes; a refused cached copy gives way to the built-in.
  auto refuseUnsafe = [this] {
    if (!songData) return;
    if (engine::Status checked = SongDataLoaderController::CheckSongs(*songData); !checked) {
      engine::Log::Error("The song catalogue is refused: " + checked.ErrorMessage());
      songData = nullptr;
    }
  };
  // Read before the lists are prepared, because AdoptShown appends these songs in free play.
  importedSongs = BeatmapImport::ImportedSongs(engine::DataFolder::Path());
  // Only a small cached catalogue is in songData after this call. A big one stays in cachedReader_
  // and is adopted by Update some frames later.
  LoadCachedSongData();
  refuseUnsafe();
  LoadBuiltInSongData();
  // No usable cached catalogue yet: the built-in one is shown meanwhile. It can be null as well
  // while its own reader still runs, and AdoptBuiltInSongData then lists it later.
  if (!songData) {
    songData = builtInSongData;
    refuseUnsafe();
  }
  // Update compares the coming catalogue with this one when the cache has been read; a difference
  // tells it that another catalogue was handed over in between.
  shownWhileReading_ = songData;
  PrepareListSong();
  PrepareWeekRelationships();
  gameDifficultMode = static_cast<DifficultMode>(GameConfig::DEFAULT_GAME_DIFFICULT_MODE);
  // Unlocking needs both song lists and the score conversion needs weeksInfo, so the two run only
  // after the preparation above.
  UnlockFirstWeek();
  ConvertHighScoreOldToNew();
  if (RemoteConfig* remote = RemoteConfig::ins.Get())
    remoteConfigListener_ = remote->onRemoteConfigLoad.Add([self = engine::Ref<LevelController>(this)] {
      if (LevelController* level = self.Get()) level->OnRemoteConfigLoaded();
    });
}

// Finished lists are swapped in before a reader is stepped, so a catalogue adopted in this frame
// meets the newest state. Each reader advances by one step a frame, which spreads the parsing of a
// big catalogue over many frames.
void LevelController::Update() {
  FinishListing();
  // Each call sweeps a limited number of songs, and a true answer means the sweep is done.
  // Clearing the reference then stops the work; a reference that is already null takes the same
  // way.
  if (const SongData* sweeping = sweepingCached_.Get();
      !sweeping || sweeping->ClearExpiredSongAssets(SongCatalogueReader::kSongsPerStep))
    sweepingCached_ = nullptr;
  if (builtInReader_ && builtInReader_->Step()) AdoptBuiltInSongData();
  if (!cachedReader_ || !cachedReader_->Step()) return;
  // A download handed over meanwhile is newer than the cache.
  if (ComingSongData() != shownWhileReading_) {
    cachedReader_.reset();
    return;
  }
  // needUpdateListSong is raised by the callback, thus only once the new lists are in place and
  // not when the catalogue is merely adopted.
  if (engine::Ref<SongData> cached = AdoptCachedSongData())
    PrepareListSong(cached, [this] { needUpdateListSong = true; });
}

// Empties a finished reader and gives null, logged, in two cases: the text did not parse, reported
// behind the caller's `failure` words, or the song check refused the catalogue. The reader must
// have reached its end first, by a Step that returned true or by StepToEnd.
std::unique_ptr<SongData> LevelController::TakeChecked(SongCatalogueReader& reader,
                                                       const std::string& failure) {
  engine::Result<std::unique_ptr<SongData>> read = reader.Take();
  if (!read) {
    engine::Log::Error(failure + read.ErrorMessage());
    return nullptr;
  }
  if (const engine::Status& checked = reader.Checked(); !checked) {
    engine::Log::Error("The song catalogue is refused: " + checked.ErrorMessage());
    return nullptr;
  }
  return std::move(read).Value();
}

void LevelController::LoadBuiltInSongData() {
  // A catalogue registered in code, or a small file, is read now.
  engine::Result<engine::ResourceFile> file =
      engine::Resources::Find(kBuiltInCatalogue, SongCatalogueReader::kMaxBytes);
  // A file that is not found does not end the attempt, since the catalogue may be registered in
  // code; Load decides. The file's own error is added to the message only when that fails too.
  if (!file || SongCatalogueReader::CatalogueIsSmall(file->bytes.size())) {
    builtInSongData = engine::DataAssets::Load<SongData>(kBuiltInCatalogue);
    if (!builtInSongData)
      engine::Log::Error(std::string(kBuiltInUnreadable) + (file ? "" : file.ErrorMessage() + "; ") +
                         "no songs to show");
    return;
  }
  // The bytes are copied into a string the reader owns, because `file` ends with this method while
  // the reader goes on for many frames.
  const std::vector<uint8_t>& bytes = file->bytes;
  builtInReader_ = std::make_shared<SongCatalogueReader>(std::string(bytes.begin(), bytes.end()),
                                                         SongDataLoaderController::SongCheck());
}

void LevelController::AdoptBuiltInSongData() {
  // Moving the reader out empties the member, so Update does not step a finished reader again,
  // whichever way this method ends.
  const std::shared_ptr<SongCatalogueReader> reader = std::move(builtInReader_);
  std::unique_ptr<SongData> read = TakeChecked(*reader, kBuiltInUnreadable);
  if (!read) return;
  // Shared under its path, as a small one loaded from the file is.
  if (engine::Status registered = engine::Resources::Register(kBuiltInCatalogue, std::move(read));
      !registered) {
    engine::Log::Error(kBuiltInUnreadable + registered.ErrorMessage());
    return;
  }
  builtInSongData = engine::DataAssets::Load<SongData>(kBuiltInCatalogue);
  // A cached or downloaded catalogue that came first stays.
  if (ComingSongData()) return;
  // The mark moves along with the shown catalogue. Without this, a cached catalogue still being
  // read would take the built-in one for a newer download and be dropped by Update.
  shownWhileReading_ = builtInSongData;
  PrepareListSong(builtInSongData, [this] { needUpdateListSong = true; });
}

engine::Ref<SongData> LevelController::AdoptCachedSongData() {
  // As with the built-in reader, the member is emptied first so that a failed read is not tried
  // again in the next frame.
  const std::shared_ptr<SongCatalogueReader> reader = std::move(cachedReader_);
  std::unique_ptr<SongData> read = TakeChecked(*reader, "The cached song data does not load: ");
  if (!read) return nullptr;
  // The name came with the bundle and was set aside in cachedName_ while the text was being
  // parsed.
  read->SetName(cachedName_);
  engine::Ref<SongData> cached = SongData::Keep(std::move(read));
  // A big catalogue's expired assets are swept over the next frames.
  if (!cached->ClearExpiredSongAssets(SongCatalogueReader::kSongsPerStep)) sweepingCached_ = cached;
  DebugLogger::Log("Load list song from cache");
  return cached;
}

// Null without an instance or a catalogue. The pointer leads into the current catalogue, so it is
// for use at once and must not be kept until another catalogue is swapped in.
const std::vector<engine::Ref<EventDataMaster>>* LevelController::EventMastersOfInstance() {
  const LevelController* level = ins.Get();
  const SongData* data = level ? level->songData.Get() : nullptr;
  return data ? &data->eventDataMasters : nullptr;
}

void LevelController::OnApplicationQuit() {
  // Only the surviving instance stores the mark; a duplicate on its way out leaves it alone.
  if (ins.Get() == this) GameClock::StoreForwardMark();
}

void LevelController::OnDestroy() {
  // The duplicate that Awake destroys never added a listener, hence the test of the handle.
  if (RemoteConfig* remote = RemoteConfig::ins.Get(); remote && remoteConfigListener_)
    remote->onRemoteConfigLoad.Remove(remoteConfigListener_);
}

void LevelController::OnRemoteConfigLoaded() {
  // The switches are known now: the leaderboard posts of an earlier run that found no server go again.
  if (ApplicationClient* client = ApplicationClient::Instance()) client->LeaderboardClient().SendPending();
  // The configuration decides what the lists show, so the same catalogue is listed again. If
  // another catalogue is being listed at this time, passing the shown one does not displace it;
  // the work is only marked for a second round.
  PrepareListSong(songData);
  gameDifficultMode = static_cast<DifficultMode>(GameConfig::DEFAULT_GAME_DIFFICULT_MODE);
}

void LevelController::UpdateSongDataAds(engine::Ref<SongData> catalogue) {
  songDataAds = catalogue;
  // The type is written into the song records themselves, so every holder of these songs sees them
  // as ADS. A null catalogue simply leaves no ad songs.
  if (SongData* ads = songDataAds.Get())
    for (const SongPtr& song : ads->listSong) song->songType = SongType::ADS;
}

// --- Selection ---

SongPtr LevelController::GetCurrentSong() const {
  // The index can lie outside the list: ChangeLevel stores it unchecked, and a rebuilt list may be
  // shorter than the one it was chosen from. Callers get null then and have to expect it.
  return currentSongId >= 0 && currentSongId < static_cast<int>(listSong.size()) ? listSong[currentSongId]
                                                                                 : nullptr;
}

// Gives -1 when nothing matches, which callers test before they index. Each entry is dereferenced,
// so the list must hold no null song.
int LevelController::IndexOfFirst(const std::function<bool(const Song&)>& match) const {
  auto found =
      std::find_if(listSong.begin(), listSong.end(), [&](const SongPtr& song) { return match(*song); });
  return found == listSong.end() ? -1 : static_cast<int>(found - listSong.begin());
}

std::vector<SongPtr> LevelController::SongsWhere(const std::function<bool(const Song&)>& match) const {
  std::vector<SongPtr> songs;
  for (const SongPtr& song : listSong)
    if (match(*song)) songs.push_back(song);
  return songs;
}

// Matches a part of the id, unlike GetSong, which wants the whole: "ab" finds a song named "cab-1"
// if it comes first in the list.
int LevelController::GetCurrentSongIndex(std::string_view text) const {
  return IndexOfFirst([&](const Song& song) { return song.id.find(text) != std::string::npos; });
}

SongPtr LevelController::GetSong(std::string_view songId) const {
  const int index = IndexOfFirst([&](const Song& song) { return song.id == songId; });
  return index < 0 ? nullptr : listSong[index];
}

SongPtr LevelController::FirstSongOfModOrWeek(std::string_view id) const {
  const int index = IndexOfFirst([&](const Song& song) { return song.modId == id || song.weekId == id; });
  return index < 0 ? nullptr : listSong[index];
}

// Wraps around at both ends. With 5 songs, index 7 gives 2, and -1 gives (-1 + 5) % 5 = 4, the
// last song; the added count is needed because % keeps the sign of a negative index.
SongPtr LevelController::GetSongByIndex(int index) const {
  if (listSong.empty()) return nullptr;
  const int count = static_cast<int>(listSong.size());
  return listSong[((index % count) + count) % count];
}

// Looks ahead without moving the selection. An index of -1 counts as standing before the list, so
// its next song is the first one; on the last song the answer is null.
SongPtr LevelController::GetNextSong() const {
  return currentSongId >= -1 && currentSongId < static_cast<int>(listSong.size()) - 1
             ? listSong[currentSongId + 1]
             : nullptr;
}

SongPtr LevelController::PreviousSong() {
  numRevival = 0;
  if (currentSongId < 1) return nullptr;
  --currentSongId;
  return GetCurrentSong();
}

// Moves to the following song and says by its result whether play goes on. Null sends the caller
// out of the run: a trial week or event week has ended, or the next week lies beyond the highest
// one shown. The week of the next song is noted before anything is unlocked, since the unlock may
// move the selection again.
SongPtr LevelController::NextSong() {
  const bool hasNext = currentSongId < static_cast<int>(listSong.size()) - 1;
  int nextWeek = 0;
  if (hasNext) {
    ++currentSongId;
    if (const SongPtr next = GetCurrentSong()) nextWeek = next->week;
  }
  numRevival = 0;
  const bool story = IsStoryMode();
  // Leaving a story week unlocks what follows it. This must come after the index has moved,
  // because CheckAndUnlockNextWeek may set it to the first song of an unlocked week elsewhere in
  // the list; the code below therefore reads the current song anew.
  if (story && !isTryWeek && (!hasNext || nextWeek != currentWeek)) CheckAndUnlockNextWeek(currentWeek);

  if (story && isTryWeek) {
    // A trial covers one week only, so its end unlocks nothing and returns null.
    if (!hasNext || nextWeek > currentWeek) return nullptr;
  } else if (gameMode == GameMode::EventMode) {
    // The end of an event week stores the following week number as the one reached and ends the
    // run, even if more songs stand in the list.
    if (!hasNext || nextWeek > currentWeek) {
      ++currentWeek;
      SetCurrentWeekUnlock(currentWeek);
      return nullptr;
    }
  } else if (!hasNext) {
    // At the end of the list the current song is returned, which is the last one unless the unlock
    // above has moved the selection to another week.
    SongPtr current = GetCurrentSong();
    if (current) currentWeek = current->week;
    return current;
  }
  if (nextWeek > GameConfig::MAX_WEEK_SHOW_IN_GAME) return nullptr;
  SongPtr current = GetCurrentSong();
  if (current) currentWeek = current->week;
  return current;
}

// Takes the played song's points back before it starts again. In a story only that song's share
// goes: a total of 900 with 300 from this song returns to 600, so the earlier songs still count.
// In other modes the totals start from zero.
SongPtr LevelController::ReplaySong() {
  numRevival = 0;
  if (IsStoryMode()) {
    // The score comes from a hook; while none is set, the story totals stay as they are.
    const int songScore = playedSongScore ? playedSongScore() : 0;
    currentScore -= songScore;
    weekScore -= songScore;
  } else {
    currentScore = 0;
    weekScore = 0;
    weekScoreWeek = -1;
  }
  const SongPtr current = GetCurrentSong();
  if (!current) return nullptr;
  const std::string id = current->id;
  // The id is searched again, so where a list holds one id twice the index settles on the first of
  // them.
  currentSongId = IndexOfFirst([&](const Song& song) { return song.id == id; });
  return GetCurrentSong();
}

// Only picks a song: the selection does not move, and null means that no song of the list has a
// chart.
SongPtr LevelController::SetRandomSong() const {
  // The song is played for its chart: a loop-mixing song of the list has none.
  std::vector<SongPtr> charted;
  for (const SongPtr& song : listSong)
    if (song && song->PlaysChart()) charted.push_back(song);
  if (charted.empty()) return nullptr;
  return charted[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(charted.size())))];
}

// Without a stored level the first song of the shown list stands in; the result is empty only when
// that list is empty too.
std::string LevelController::GetLastLevel(GameMode mode) const {
  std::string last = PlayerDataStore::GetLastLevel(mode);
  if (last.empty() && !listSong.empty()) last = listSong.front()->id;
  return last;
}

void LevelController::SetGameMode(GameMode mode) {
  if (mode == gameMode) return;
  gameMode = mode;
  UpdateListSong();
}

void LevelController::StartGame(GameMode mode, std::string_view levelId, bool tryWeek) {
  // Song ids are compared whole in ContinueGame, so "a(Clone)" would find nothing. The cut comes
  // before the id is stored, which keeps the suffix out of the last level as well.
  const std::string id = RemoveAll(std::string(levelId), "(Clone)");
  PlayerDataStore::SetLastLevel(mode, id);
  ContinueGame(mode, id, tryWeek);
  // This is what sets a start apart from ContinueGame, which leaves the totals alone. A
  // weekScoreWeek of -1 says that no week is being added up yet.
  currentScore = 0;
  weekScore = 0;
  weekScoreWeek = -1;
}

void LevelController::ContinueGame(GameMode mode, std::string_view levelId, bool tryWeek) {
  // This index matters only until the search below replaces it: practice mode reads the current
  // song while its list is rebuilt. After ChangeLevel the flag is set and the chosen index is kept
  // for that.
  if (!isLevelChanged) currentSongId = 0;
  isTryWeek = tryWeek;
  numRevival = 0;
  // The list follows the mode, so it is rebuilt before any week or id is looked up in it.
  if (mode != gameMode) {
    gameMode = mode;
    UpdateListSong();
  }
  std::string id(levelId);
  if (IsAnyOf(gameMode, {GameMode::StoryMode, GameMode::EventMode, GameMode::StoryModeNoteUp})) {
    // The week modes may be entered without an id and then begin with the first song of
    // currentWeek, which the caller must have set.
    if (id.empty()) {
      std::vector<SongPtr> week = GetWeekSong(currentWeek);
      if (!week.empty()) id = week.front()->id;
    }
    isSwapCharacter = false;
  }
  // In an event the id alone is not enough: a song of the same id in another week would start the
  // wrong week, so the week number has to match too.
  const bool byWeek = gameMode == GameMode::EventMode;
  currentSongId =
      IndexOfFirst([&](const Song& song) { return song.id == id && (!byWeek || song.week == currentWeek); });
  // An unknown id falls back to the first song, so the index does not stay at -1.
  if (currentSongId < 0) {
    currentSongId = 0;
    engine::Log::Error("Can not find level id " + id);
  }
  // Free play picks a song and the week follows from it; in the week modes currentWeek was the
  // input and is left as it is.
  if (gameMode == GameMode::FreePlay)
    if (const SongPtr current = GetCurrentSong()) currentWeek = current->week;
  isLevelChanged = false;
}

void LevelController::GoToLevel(int index) {
  // An index outside the list opens the first song. The overload that takes an id relies on this,
  // as an unknown id arrives here as -1.
  if (index < 0 || index >= static_cast<int>(listSong.size())) {
    DebugLogger::LogError("Index out of range: " + std::to_string(index));
    index = 0;
  }
  // With an empty list the song is null, and enterLevel is called with that null.
  const SongPtr song = GetSongByIndex(index);
  if (enterLevel) enterLevel(song.get(), gameMode, gameDifficultMode);
}

void LevelController::GoToLevel(std::string_view songId) {
  GoToLevel(IndexOfFirst([&](const Song& song) { return song.id == songId; }));
}

void LevelController::ChangeLevel(int index) {
  LevelController* level = ins.Get();
  if (!level) return;
  level->currentSongId = index;
  // Tells the next ContinueGame not to reset the index to 0 before it rebuilds the list. The index
  // itself is not checked here; GetCurrentSong answers null when it lies outside.
  level->isLevelChanged = true;
  if (reloadRunningGame) reloadRunningGame();
}

void LevelController::ChangeLevelId(std::string_view songId) {
  LevelController* level = ins.Get();
  if (!level) return;
  const int index = level->IndexOfFirst([&](const Song& song) { return song.id == songId; });
  if (index < 0) {
    // An unknown id selects the first song but does not reload the running game, in contrast to an
    // id that is found.
    level->currentSongId = 0;
    engine::Log::Error("Can not find level id " + std::string(songId));
    return;
  }
  ChangeLevel(index);
}

void LevelController::ChangeWeek(int week) {
  LevelController* level = ins.Get();
  if (!level) return;
  std::vector<SongPtr> songs = level->GetWeekSong(week);
  ChangeLevelId(songs.empty() ? std::string() : songs.front()->id);
}

void LevelController::NextLevel() {
  if (LevelController* level = ins.Get()) ChangeLevel(level->currentSongId + 1);
}

void LevelController::ResetCustomSong() {
  isBotPlay = false;
  startTimeCustom = 0;
  endTimeCustom = 0;
  isCustomSong = false;
}

// --- Game scene ---

std::string LevelController::GetSceneGameName() {
  const LevelController* level = ins.Get();
  if (!level) return std::string(SceneNames::SCENE_GAME);
  const SongPtr song = level->GetCurrentSong();
  switch (level->gameMode) {
    case GameMode::FreePlay:
    case GameMode::StoryMode:
    case GameMode::EventMode:
    case GameMode::PracticeFreePlay:
    case GameMode::FreePlayHtml5:
      // Without a current song the choice is the same as for a VANTOR song. The other song types
      // need a scene of their own kind, since the mode alone does not say how they are played.
      if (!song || song->gameType == SongGameType::VANTOR) return std::string(SceneNames::SCENE_GAME);
      if (song->gameType == SongGameType::WUMBIX_HTML) return std::string(SceneNames::SCENE_GAME_HTML5);
      if (song->gameType == SongGameType::WUMBIX || song->gameType == SongGameType::WUMBIX_BATTLE)
        return std::string(SceneNames::SCENE_GAME_CONTAINER);
      return std::string(SceneNames::SCENE_GAME);
    case GameMode::Challenge:
      return GetSceneGameChallengeName();
    case GameMode::RiduzIvuFreePlay:
      return std::string(SceneNames::SCENE_GAME_RIDUZ_IVU);
    case GameMode::FreePlayShottingGame:
      return std::string(SceneNames::SCENE_GAME_SHOTTING_GAME);
    case GameMode::CharacterTest:
      return std::string(SceneNames::SCENE_GAME_CHARACTER_TEST);
    case GameMode::FreePlayNoteUp:
    case GameMode::StoryModeNoteUp:
      return std::string(SceneNames::SCENE_GAME_NOTE_UP);
    case GameMode::TwoMarlix:
      return std::string(SceneNames::SCENE_GAME_TWO_MARLIX);
    case GameMode::CharacterTestV2:
      return std::string(SceneNames::SCENE_GAME_CHARACTER_TEST_V2);
    case GameMode::FreePlayLandscape:
      return std::string(song && song->gameType != SongGameType::VANTOR
                             ? SceneNames::SCENE_GAME_CONTAINER_LANDSCAPE
                             : SceneNames::SCENE_GAME_LANDSCAPE);
    case GameMode::FreePlayNoteUpLandscape:
      return std::string(SceneNames::SCENE_GAME_NOTE_UP_LANDSCAPE);
    default:
      // A mode without a case of its own, such as Food, gets the plain scene's name with the
      // mode's name joined to it, so a scene has to exist under exactly that name.
      return std::string(SceneNames::SCENE_GAME) + engine::EnumToName(level->gameMode);
  }
}

std::string LevelController::GetSceneGameChallengeName() {
  const LevelController* level = ins.Get();
  // The scene depends on the mode the challenge is based on, not on gameMode, which is Challenge
  // itself. Without an instance free play is assumed, and so the plain challenge scene.
  switch (level ? level->gameModeChallenge : GameMode::FreePlay) {
    case GameMode::RiduzIvuFreePlay:
      return std::string(SceneNames::SCENE_GAME_CHALLENGE_RIDUZ_IVU);
    case GameMode::FreePlayShottingGame:
      return std::string(SceneNames::SCENE_GAME_CHALLENGE_SHOOTING_GAME);
    case GameMode::FreePlayNoteUp:
      return std::string(SceneNames::SCENE_GAME_CHALLENGE_NOTE_UP);
    default:
      // FreePlay and StoryMode; a base mode without a challenge scene of its own plays the plain one.
      return std::string(SceneNames::SCENE_GAME_CHALLENGE);
  }
}

// --- Scores and difficulty ---

void LevelController::AddScore(int songScore, bool isCustomPlay) {
  // Bot play and practice leave everything untouched, the running totals included.
  if (isBotPlay || gameMode == GameMode::PracticeFreePlay) return;
  const SongPtr song = GetCurrentSong();
  currentScore += songScore;
  const int songWeek = song ? song->week : 0;
  // The week total starts over when a song of another week is scored, while currentScore runs on.
  // After 100 and 200 in week 1, a score of 50 in week 2 gives a weekScore of 50 and a
  // currentScore of 350.
  if (songWeek != weekScoreWeek) {
    weekScore = 0;
    weekScoreWeek = songWeek;
  }
  weekScore += songScore;
  // A custom play counts towards the running totals but is neither stored nor posted, and the same
  // goes for a score without a current song.
  if (isCustomPlay || !song) return;

  // Three scores are offered to the store: the running total, the week's total and the song's own.
  // Each key begins with eventId, which QuitEventMode clears, so scores made in an event stay
  // apart from the ordinary ones.
  PlayerDataStore::TrySetHighScore(gameMode, eventId + std::string(kStoryScoreKey), currentScore);
  PlayerDataStore::TrySetHighScore(gameMode, eventId + "week-" + song->weekId, weekScore);
  // A song's own score is kept under the free-play mode of its kind, so a story run and a free
  // play of the same song share one best score.
  const GameMode songMode = gameMode == GameMode::StoryMode         ? GameMode::FreePlay
                            : gameMode == GameMode::StoryModeNoteUp ? GameMode::FreePlayNoteUp
                                                                    : gameMode;
  const std::string key = eventId + song->id;
  PlayerDataStore::TrySetHighScore(songMode, key, songScore);
  // The best score is read back, and this value is what gets posted, not the score just made. If
  // 900 is stored but not yet posted and the player now makes 500, the 900 is sent.
  const int highScore = PlayerDataStore::GetHighScore(songMode, key);

  const std::vector<GameMode> boards = SongLeaderboardRules::AvailableGameModes();
  // The board test looks at the mode being played and not at songMode. Songs whose week number is
  // 0 or lower are never posted, nor is a score while the player has no name.
  const bool post = !PlayerDataStore::IsHighScorePosted(songMode, key, highScore) &&
                    SongLeaderboardRules::IsSongLeaderboardEnable() &&
                    std::find(boards.begin(), boards.end(), gameMode) != boards.end() && song->week > 0 &&
                    StorageRegistry::Instance().PlayerSelections().HasPlayerName();
  if (!post) return;
  const GameMode postMode = gameMode == GameMode::StoryMode ? GameMode::FreePlay : gameMode;
  ApplicationClient* client = ApplicationClient::Instance();
  if (!client) return;
  client->LeaderboardClient().PostSongScore(
      PostSongScoreRequest(song->id, postMode, static_cast<float>(highScore)),
      [songMode, key, highScore](const PostSongScoreResponse&) {
        // The score counts as posted only when the response has come. Until then IsHighScorePosted
        // is not told of it, and a later play of the song may post it again.
        PlayerDataStore::SetPostedHighScore(songMode, key, highScore);
      },
      {}, {songMode, key});
}

int LevelController::GetHighScore(int score, std::string_view key) const {
  // In the story modes the given key is ignored and the running story total is read, the one
  // AddScore stores.
  const std::string storedKey = eventId + std::string(IsStoryMode() ? kStoryScoreKey : key);
  // The given score takes part in the comparison, so a score that has not been stored yet can
  // already be the highest.
  return std::max(score, PlayerDataStore::GetHighScore(gameMode, storedKey));
}

std::string LevelController::GetDifficultyText(DifficultMode difficulty) {
  switch (difficulty) {
    case DifficultMode::easy:
      return "-easy";
    case DifficultMode::hard:
    case DifficultMode::hell:
      // The two upper difficulties share one suffix; a difficulty without a case gets no suffix at
      // all.
      return "-hard";
    default:
      return {};
  }
}

std::string LevelController::GetSongIdKey(std::string_view key) const {
  if (gameMode == GameMode::FreePlayShottingGame) return GameStaticStore::MakeKeyForShottingGameMode(key);
  if (gameMode == GameMode::RiduzIvuFreePlay) return GameStaticStore::MakeKeyForRiduzIvuMode(key);
  return std::string(key);
}

void LevelController::ConvertHighScoreOldToNew() {
  if (PlayerDataStore::IsHighScoreConverted()) return;
  // Without weeks nothing is converted; the conversion waits for a catalogue that has them.
  if (weeksInfo.empty()) {
    engine::Log::Warning("High scores not converted yet: the catalogue has no weeks");
    return;
  }
  // Copies each story score from the key with the week's number to the key with its id: for week 3
  // with the id "x", from "week-3" to "week-x". The number keys are not removed.
  for (const WeekInfo& info : weeksInfo)
    for (GameMode mode : {GameMode::StoryMode, GameMode::StoryModeNoteUp})
      PlayerDataStore::TrySetHighScore(
          mode, "week-" + info.weekId,
          PlayerDataStore::GetHighScore(mode, "week-" + std::to_string(info.week)));
  // Set after the loop, so a conversion that breaks off halfway runs again at the next start.
  PlayerDataStore::SetHighScoreConverted(1);
}

// --- Event mode ---

void LevelController::EnterEventMode() {
  // The mode comes first because both the list and the stored week below are chosen by it. Without
  // a current event the shown list stays and eventId is empty, so scores would go under the
  // ordinary keys.
  gameMode = GameMode::EventMode;
  UpdateListSong();
  const EventDataMaster* event = eventService.currentEvent();
  eventId = event ? event->eventId : std::string();
  currentWeek = GetCurrentWeekUnlock();
}

void LevelController::QuitEventMode() {
  // Cleared so that later scores no longer carry the event's prefix. The mode goes back to the
  // story, whichever mode the event was entered from.
  eventId.clear();
  gameMode = GameMode::StoryMode;
  UpdateListSong();
  currentWeek = 0;
}

// --- Mode predicates ---

bool LevelController::IsStoryMode() const {
  return IsAnyOf(gameMode, {GameMode::StoryMode, GameMode::StoryModeNoteUp});
}

bool LevelController::IsPCMode() const {
  return IsAnyOf(gameMode, {GameMode::FreePlayLandscape, GameMode::FreePlayNoteUpLandscape});
}

bool LevelController::IsIgnoreHealthChangeFromTool() const {
  const std::initializer_list<GameMode> minigames = {GameMode::RiduzIvuFreePlay,
                                                     GameMode::FreePlayShottingGame, GameMode::CharacterTest,
                                                     GameMode::TwoMarlix, GameMode::Food};
  // A challenge is judged by the mode it is based on. CharacterTestV2 counts only when it is
  // played directly, not as the base of a challenge.
  return IsAnyOf(gameMode, minigames) || gameMode == GameMode::CharacterTestV2 ||
         (gameMode == GameMode::Challenge && IsAnyOf(gameModeChallenge, minigames));
}

bool LevelController::HasGhostTappingItem() const {
  const std::initializer_list<GameMode> without = {GameMode::RiduzIvuFreePlay,
                                                   GameMode::FreePlayShottingGame};
  return !IsAnyOf(gameMode, without) &&
         !(gameMode == GameMode::Challenge && IsAnyOf(gameModeChallenge, without));
}

bool LevelController::HasDerodEdedBoostItem() const {
  // The default of 1 keeps the item on until the remote configuration sets a value below 1.
  return RemoteConfig::GetRemoteInt(RemoteFeatureKey::LUCKY_STAR_BOOST_ITEM, 1) >= 1 &&
         gameMode != GameMode::RiduzIvuFreePlay;
}

bool LevelController::CanUnlockSong() const {
  return !isTryWeek && IsStoryMode() && GameConfig::CAN_UNLOCK_SONG_WHEN_PLAY_STORY_MODE > 0;
}

bool LevelController::CanCustomMusicSong() const {
  return !IsAnyOf(gameMode, {GameMode::StoryMode, GameMode::Challenge, GameMode::StoryModeNoteUp});
}

bool LevelController::GameModeHasSongOption(GameMode mode) {
  return IsAnyOf(mode, {GameMode::FreePlay, GameMode::FreePlayNoteUp});
}

bool LevelController::CanShowRecommendAdjustLatencyAudioDialog() const {
  return !IsAnyOf(gameMode, {GameMode::Food, GameMode::FreePlayLandscape, GameMode::FreePlayNoteUpLandscape});
}

bool LevelController::CanUpdateListSongInScene(std::string_view sceneName) const {
  // In these scenes the answer is false while needUpdateListSong stays raised, so the update is
  // put off and not lost: the next scene that asks gets it.
  for (std::string_view game :
       {std::string_view(SceneNames::SCENE_GAME), std::string_view(SceneNames::SCENE_GAME_NOTE_UP),
        std::string_view(SceneNames::SCENE_GAME_RESULT()),
        std::string_view(SceneNames::SCENE_GAME_CONTAINER)})
    if (sceneName == game) return false;
  return needUpdateListSong;
}

// --- Song lists ---

void LevelController::PrepareListSong(engine::Ref<SongData> catalogue, std::function<void()> listed) {
  // Only one listing runs at a time. A request made meanwhile joins it: the result under way
  // becomes stale, is built once more, and each collected callback runs after the final swap. Two
  // requests during one build thus cost one further build, not two.
  if (listing_) {
    // The shown catalogue is on its way out; another one takes the coming one's place.
    if (catalogue != songData) listing_->catalogue = catalogue;
    listing_->stale = true;
    listing_->listed.push_back(std::move(listed));
    return;
  }
  Listing listing;
  listing.catalogue = catalogue;
  listing.listed.push_back(std::move(listed));
  StartListing(std::move(listing));
}

void LevelController::StartListing(Listing listing) {
  SongData* catalogue = listing.catalogue.Get();
  // A small or missing catalogue is listed at once on the calling thread, and the callbacks have
  // run when this returns. listing_ must be empty here, or PrepareListSong would only mark the old
  // work stale; FinishListing resets it before it starts again.
  if (!catalogue || catalogue->listSong.size() <= kSongsListedAtOnce) {
    songData = listing.catalogue;
    PrepareListSong();
    PrepareWeekRelationships();
    for (const std::function<void()>& listed : listing.listed)
      if (listed) listed();
    return;
  }
  listing.stale = false;
  // The shown catalogue's records are read by every list in use: its build writes none of them, they take
  // their values in the swap.
  const bool shown = listing.catalogue == songData;
  // The settings and the mode are copied before the worker starts, so it does not read the
  // controller while the game changes it. The worker holds a plain pointer to the catalogue; the
  // reference inside listing_ keeps the catalogue alive until the result is taken.
  listing.worker = std::async(
      std::launch::async, [catalogue, shown, settings = SongListSettings::Current(), mode = ListModeNow()] {
        BuiltLists built{shown ? SongLists::Unwritten(catalogue->listSong, settings, mode)
                               : SongLists::Of(catalogue->listSong, settings, mode),
                         {}};
        built.weeks = built.lists.Weeks(settings.maxWeekShown, &catalogue->weeksRelationships);
        return built;
      });
  listing_ = std::move(listing);
}

void LevelController::FinishListing() {
  // A wait of zero seconds only asks whether the worker is done, so the frame is not held up.
  if (!listing_ || listing_->worker.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  BuiltLists built = listing_->worker.get();
  Listing listing = std::move(*listing_);
  // Emptied before the restart or the swap, since both start from the state in which no listing is
  // under way.
  listing_.reset();
  // The result was built with an old mode, configuration or catalogue. It is thrown away and the
  // work begins anew with the values of now; the callbacks travel along.
  if (listing.stale) {
    StartListing(std::move(listing));
    return;
  }
  // The replaced lists hold a handle per song, which a big catalogue takes milliseconds to let go of.
  BuiltLists replaced{{std::move(listSongAll), {std::move(listSong), std::nullopt}, std::nullopt, 0},
                      {std::move(weeksInfo), std::move(weekIndex_), std::move(listWeekRelationships)}};
  // The catalogue changes in the same frame as its lists and weeks. Up to here everyone saw the
  // old catalogue with the old lists, never a mixture.
  songData = listing.catalogue;
  AdoptLists(std::move(built.lists));
  AdoptWeeks(std::move(built.weeks));
  // The free before this one is waited for by the worker: dropping its future here could block the frame.
  retired_ = std::async(std::launch::async,
                        [previous = std::move(retired_), replaced = std::move(replaced)]() mutable {
                          if (previous.valid()) previous.wait();
                          // Moved into a local so that the song handles are released here on the
                          // worker, and not with the stored callable when the future is given up.
                          const BuiltLists gone = std::move(replaced);
                        });
  // Called last, so the callbacks already find the new songs and weeks.
  for (const std::function<void()>& listed : listing.listed)
    if (listed) listed();
}

void LevelController::PrepareListSong() {
  // The lists under way are built again, with today's configuration, before they are swapped in.
  if (listing_) {
    listing_->stale = true;
    return;
  }
  const SongData* catalogue = songData.Get();
  // Without a catalogue there is nothing to sort anew; the shown list is only chosen again from
  // what listSongAll holds.
  if (!catalogue) {
    UpdateListSong();
    return;
  }
  AdoptLists(SongLists::Of(catalogue->listSong, SongListSettings::Current(), ListModeNow()));
}

void LevelController::AdoptLists(SongLists lists) {
  // The records take their values first, on the frame thread. A list built for the shown catalogue
  // has left them unwritten until now, because the lists in use were still reading them.
  lists.WriteRecords();
  listSongAll = std::move(lists.all);
  AdoptShown(std::move(lists.shown));
  // When the lists name no date from which songs count as new, the present game time stands in.
  NewSongCreatedDate = lists.newFrom.value_or(GameClock::Now());
  DebugLogger::Log("Prepare list song done  new songs " + std::to_string(lists.newCount));
}

void LevelController::AdoptShown(ShownSongs shown) {
  listSong = std::move(shown.list);
  // Only some builds bring a selection. Without one the index keeps its number, which may now
  // point to another song or past the end.
  if (shown.selection) currentSongId = *shown.selection;
  // Imported songs join only in free play and at the end, so the positions of the catalogue's
  // songs do not shift.
  if (gameMode == GameMode::FreePlay)
    listSong.insert(listSong.end(), importedSongs.begin(), importedSongs.end());
}

void LevelController::RefreshImportedSongs() {
  importedSongs = BeatmapImport::ImportedSongs(engine::DataFolder::Path());
  // The shown list is built again because imported songs enter it only there.
  UpdateListSong();
}

// Gathers by value everything that choosing the shown songs needs, so that the result can be
// passed to a worker. `fixed` carries a ready list in place of a choice from the full one, and
// eventWeeks names the weeks of the current event.
SongListMode LevelController::ListModeNow() const {
  SongListMode mode{gameMode, std::nullopt, {}, std::nullopt};
  switch (gameMode) {
    case GameMode::EventMode:
      if (const EventDataMaster* event = eventService.currentEvent()) {
        // Created even when the event has no weeks, which keeps an event without weeks distinct
        // from no event at all.
        mode.eventWeeks.emplace();
        for (const auto& week : event->eventWeeksData) mode.eventWeeks->push_back(week.weekId);
      } else {
        // Without a current event the list now shown is kept.
        mode.fixed = listSong;
      }
      break;
    case GameMode::CharacterTest:
      // Read when the mode is first listed, not at every start.
      if (const engine::Ref<SongData> characterTest =
              engine::DataAssets::Load<SongData>("SongDataCharacterTest"))
        mode.fixed = characterTest->listSong;
      break;
    case GameMode::FreePlayHtml5:
      mode.fixed = listSongsHtml5;
      break;
    case GameMode::PracticeFreePlay:
      // Practice goes on with the list the player came from; the id serves to find the song again
      // in it.
      mode.fixed = listSong;
      if (const SongPtr current = GetCurrentSong()) mode.practiceSongId = current->id;
      break;
    default:
      break;
  }
  return mode;
}

void LevelController::UpdateListSong() {
  // A mode change reaches the lists under way too.
  if (listing_) listing_->stale = true;
  // Chooses from the prepared full list, so a mode change neither reads a catalogue nor sorts it
  // again.
  AdoptShown(ShownSongs::Of(ListModeNow(), listSongAll, GameConfig::GAME_VERSION_INT()));
  // The weeks are those of the list shown: another mode's weeks (free play's own, in the story) would be
  // cells with nothing to open.
  PrepareWeekRelationships();
}

void LevelController::MakeListSongHtml5FromText(std::string_view text) {
  // Cleared before the text is read, so an unreadable text leaves an empty list and not the games
  // of an earlier one.
  listSongsHtml5.clear();
  engine::Result<nlohmann::json> root = engine::ParseJson(text);
  if (!root || !root.Value().is_array()) {
    engine::Log::Error("The web mini-game list is not a JSON array");
    return;
  }
  for (const nlohmann::json& element : root.Value()) {
    engine::Result<Html5GameData> read = engine::FromJson<Html5GameData>(element);
    if (!read) {
      engine::Log::Error("A web mini-game entry does not read: " + read.ErrorMessage());
      // The first entry that does not read ends the whole run; the games added before it stay.
      return;
    }
    Html5GameData& data = read.Value();
    // Has to come before the addresses are copied to the song, because it turns those that are
    // bare paths into full ones.
    data.TakeServedAddresses(GameConfig::HTML5_GAME_URL);
    auto song = std::make_shared<Song>();
    // The list has no mods or weeks, so the banner's id serves as all three, and a lookup by song,
    // mod or week leads to the same game.
    song->id = song->modId = song->weekId = data.bannerId;
    song->songName = song->singer = data.bannerText;
    song->gameType = SongGameType::WUMBIX_HTML;
    song->songUrlCollection().SetAssetUrl(DifficultMode::normal, data.fileUrl);
    song->backgroundAssetUrl = data.bannerUrl;
    song->isIncludeInBuild = data.isStreamming;
    song->createdDate = data.createdDate;
    listSongsHtml5.push_back(std::move(song));
  }
}

// Collects in a fixed order: the other songs of the week, up to 3 of the newest, up to 3 hot ones,
// then random ones to fill up to 10, and finally the next song at the front.
std::vector<SongPtr> LevelController::GetListSongRecommend(const Song& currentSong) const {
  std::vector<SongPtr> list;
  // Never the song just played, and no song twice.
  const auto untaken = [&](const Song& song) {
    return song.id != currentSong.id &&
           std::none_of(list.begin(), list.end(), [&](const SongPtr& taken) { return taken->id == song.id; });
  };
  const auto takeRandom = [&](const std::vector<SongPtr>& from, int count) {
    // Songs already taken are left out before the draw, so they do not use up any of the `count`
    // places.
    std::vector<SongPtr> candidates;
    for (const SongPtr& song : from)
      if (untaken(*song)) candidates.push_back(song);
    for (const SongPtr& song : RandomExtensions::TakeRandom(candidates, count)) list.push_back(song);
  };
  list = SongsWhere([&](const Song& song) { return song.weekId == currentSong.weekId && untaken(song); });
  takeRandom(NewestSongs(listSong, GameConfig::NUM_SONGS_NEW_IN_LIST), 3);

  const std::vector<std::string> none;
  const SongData* catalogue = songData.Get();
  const std::vector<std::string>& hotIds = catalogue ? catalogue->listHotSongsID : none;
  takeRandom(SongsWhere([&](const Song& song) {
               return std::find(hotIds.begin(), hotIds.end(), song.id) != hotIds.end();
             }),
             3);
  // With 2 songs from the week and 3 from each draw, 8 are there and 2 more are asked for. A list
  // that already holds 10 or more is not shortened.
  if (list.size() < 10) takeRandom(listSong, static_cast<int>(10 - list.size()));

  if (const SongPtr next = GetNextSong()) {
    auto found =
        std::find_if(list.begin(), list.end(), [&](const SongPtr& song) { return song->id == next->id; });
    // The next song is moved, not doubled: it leaves its old place before it goes to the front. If
    // it was not in the list, the list grows by one and can exceed 10.
    if (found != list.end()) list.erase(found);
    list.insert(list.begin(), next);
  }
  return list;
}

bool LevelController::CanShowListSongRecommend() const {
  return IsAnyOf(gameMode, {GameMode::FreePlay, GameMode::FreePlayShottingGame, GameMode::FreePlayNoteUp,
                            GameMode::FreePlayLandscape});
}

void LevelController::ChangeListSongWeek(std::string_view text) {
  // The text has the form "week:song,song". With songs A (week w1), B and C (w2) and D (w3),
  // "w2:E,F" turns the list into A, E, F, D. Text without a colon changes nothing, and ids that
  // listSongAll does not know are left out.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return;
  const std::string weekId(text.substr(0, colon));
  // Records from the prepared full list, so they keep their week numbers.
  std::vector<SongPtr> named;
  for (const std::string& id : engine::Strings::Split(text.substr(colon + 1), ","))
    if (auto found = std::find_if(listSongAll.begin(), listSongAll.end(),
                                  [&](const SongPtr& song) { return song->id == id; });
        found != listSongAll.end())
      named.push_back(*found);
  // The word "all" in place of a week id replaces the whole shown list.
  if (weekId == "all") {
    listSong = std::move(named);
    return;
  }
  // The place is taken before the week's songs are erased. Only songs of other weeks stand in
  // front of it, so it still marks the gap afterwards, which is the end of the list when the week
  // came last.
  const int at = IndexOfFirst([&](const Song& song) { return song.weekId == weekId; });
  if (at < 0) return;
  std::erase_if(listSong, [&](const SongPtr& song) { return song->weekId == weekId; });
  listSong.insert(listSong.begin() + std::min<size_t>(at, listSong.size()), named.begin(), named.end());
}

void LevelController::ClearAllCachedSongAssets() {
  // The results of the deletions are ignored, since a file that is not there needs no clearing.
  IFileStorage& files = StorageRegistry::Instance().Files();
  (void)files.DeleteFile(SongData::AbsoluteCachedSongDataAssetPath());
  (void)files.DeleteFile(SongData::AbsoluteCachedSongDataAdsAssetPath());
  if (const SongData* catalogue = songData.Get()) catalogue->ClearAllSongAssets();
  if (const SongData* ads = songDataAds.Get()) ads->ClearAllSongAssets();
  FileDownloaderClient downloader;
  auto deleteLocal = [&](const std::string& url) {
    if (url.empty()) return;
    const std::string local = downloader.GetLocalPath(url);
    // The local path is empty for an address that would lead out of the data folder, and then
    // nothing is deleted.
    if (!local.empty()) (void)files.DeleteFile(local);
  };
  deleteLocal(GameConfig::HTML5_GAME_URL);
  for (const SongPtr& song : listSongsHtml5) {
    song->DeleteCachedAssets();
    deleteLocal(song->AssetUrl());
    deleteLocal(song->BackupAssetUrl());
  }
}

void LevelController::LoadCachedSongData() {
  const std::string cached = SongData::AbsoluteCachedSongDataAssetPath();
  if (StorageRegistry::Instance().Files().Exists(cached)) {
    engine::Result<SongData::BundleCatalogue> read = SongData::ReadBundle(cached);
    if (!read) {
      engine::Log::Error("The cached song data does not load: " + read.ErrorMessage());
    } else {
      // Measured before the text is moved into the reader, after which its size would no longer be
      // known.
      const bool small = SongCatalogueReader::CatalogueIsSmall(read->text.size());
      cachedReader_ =
          std::make_shared<SongCatalogueReader>(std::move(read->text), SongDataLoaderController::SongCheck());
      cachedName_ = read->name;
      // A small catalogue is read to its end right here and can be shown from the start. If it is
      // refused, songData keeps what it had, and Awake turns to the built-in catalogue when that
      // is null.
      if (small) {
        cachedReader_->StepToEnd();
        if (engine::Ref<SongData> cached = AdoptCachedSongData()) songData = cached;
      }
    }
  }
  // A web game list that was downloaded earlier goes before the built-in one, which is read only
  // when no such file exists.
  if (!GameConfig::HTML5_GAME_URL.empty()) {
    const std::string local = FileDownloaderClient().GetLocalPath(GameConfig::HTML5_GAME_URL);
    if (!local.empty() && StorageRegistry::Instance().Files().Exists(local)) {
      engine::Result<std::string> text = StorageRegistry::Instance().Files().ReadText(local);
      MakeListSongHtml5FromText(text ? text.Value() : std::string());
      return;
    }
  }
  if (engine::Ref<engine::TextAsset> builtIn = engine::Resources::Load<engine::TextAsset>(kBuiltInWebGames))
    MakeListSongHtml5FromText(builtIn->Text());
}

void LevelController::LoadMapData(bool playMusic, std::function<void(bool)> callback) {
  std::vector<SongPtr> week = GetWeekSong(currentWeek);
  // A week without songs has no map to wait for, so the caller is told at once that it can go on.
  if (week.empty()) {
    if (callback) engine::Guarded("LevelController.LoadMapData", [&] { callback(true); });
    return;
  }
  const SongPtr& first = week.front();
  // The id alone does not prove that the map is still there: the object behind the reference may
  // be gone, so both are tested.
  if (mapPreloadId != first->id || !mapPreload) {
    // The earlier load is stopped first, so a late result for another week cannot overwrite
    // mapPreload. The callback of the stopped load is then not called.
    if (mapPreloadRoutine_) StopCoroutine(mapPreloadRoutine_);
    mapPreload = nullptr;
    mapPreloadId.clear();
    mapPreloadRoutine_ = StartCoroutine(LoadMapDataCor(first, playMusic, std::move(callback)));
    return;
  }
  PlayPreloadedMapMusic(playMusic);
  if (callback) engine::Guarded("LevelController.LoadMapData", [&] { callback(true); });
}

void LevelController::PlayPreloadedMapMusic(bool playMusic) {
  if (!playMusic) return;
  if (const engine::GameObject* stage = mapPreload.Get(); stage && playStageMusic) playStageMusic(*stage);
}

// Song and callback are taken by value because the coroutine goes on after LoadMapData has
// returned, when that method's own week list no longer exists.
engine::Routine LevelController::LoadMapDataCor(SongPtr song, bool playMusic,
                                                std::function<void(bool)> callback) {
  // The pause comes before any loading, so a player who leafs quickly through the weeks cancels
  // each load while it still costs nothing.
  co_yield engine::Wait::Seconds(1.0f);
  auto answer = [&](bool loaded) {
    if (callback) engine::Guarded("LevelController.LoadMapDataCor", [&] { callback(loaded); });
  };
  // A song outside the build has no map template to load, so the answer is false without a try.
  if (!song->isIncludeInBuild) {
    answer(false);
    co_return;
  }
  engine::Ref<engine::GameObject> loaded = engine::Templates::Load("maps/" + song->id);
  if (loaded) {
    // Object and id are set together and only on success; after a failure both stay empty, and the
    // next LoadMapData tries again.
    mapPreload = loaded;
    mapPreloadId = song->id;
    PlayPreloadedMapMusic(playMusic);
  }
  answer(static_cast<bool>(loaded));
}

// --- Weeks ---

std::vector<SongPtr> LevelController::GetWeekSong(int week) const {
  return SongsWhere([&](const Song& song) { return song.week == week; });
}

std::vector<SongPtr> LevelController::GetWeekSong(std::string_view weekId) const {
  return SongsWhere([&](const Song& song) { return song.weekId == weekId; });
}

std::vector<SongPtr> LevelController::GetWeekSong(std::string_view weekId, GameMode) const {
  return GetWeekSong(weekId);
}

std::vector<SongPtr> LevelController::GetWeekSong(int week, GameMode mode) const {
  return SongsWhere([&](const Song& song) {
    // CharacterTestV2 takes only songs with a vocal track; for the other modes the week number
    // decides alone.
    return song.week == week && (mode != GameMode::CharacterTestV2 || song.hasVocal);
  });
}

std::vector<WeekInfo> LevelController::GetWeekInfos() {
  return SongWeeks::InfosOf(listSong, GetMaxWeekLocal());
}

void LevelController::PrepareWeekRelationships() {
  SongData* catalogue = songData.Get();
  // The weeks come from the shown list and the relationships from the catalogue. Without a
  // catalogue the weeks are still made, from the list alone.
  AdoptWeeks(SongWeeks::Of(GetWeekInfos(), catalogue ? &catalogue->weeksRelationships : nullptr));
}

void LevelController::AdoptWeeks(SongWeeks weeks) {
  weeksInfo = std::move(weeks.infos);
  weekIndex_ = std::move(weeks.index);
  listWeekRelationships = std::move(weeks.relationships);
}

// The index answers while it matches weeksInfo; a list changed since it was made is searched.
const WeekInfo* LevelController::IndexedOrSearched(
    std::optional<size_t> position, const std::function<bool(const WeekInfo&)>& matches) const {
  // The indexed entry is checked before it is trusted, so an outdated index costs a search and
  // never gives a wrong week. The result points into weeksInfo and becomes invalid when AdoptWeeks
  // replaces that list.
  if (position && *position < weeksInfo.size() && matches(weeksInfo[*position])) return &weeksInfo[*position];
  auto found = std::find_if(weeksInfo.begin(), weeksInfo.end(), matches);
  return found == weeksInfo.end() ? nullptr : &*found;
}

const WeekInfo* LevelController::FindWeekInfo(int week) const {
  return IndexedOrSearched(weekIndex_.Number(week),
                           [week](const WeekInfo& info) { return info.week == week; });
}

const WeekInfo* LevelController::FindWeekInfo(std::string_view weekId) const {
  return IndexedOrSearched(weekIndex_.Id(weekId),
                           [weekId](const WeekInfo& info) { return info.weekId == weekId; });
}

const WeekRelationship* LevelController::FindRelationship(int week) const {
  // Relationships are kept by week id, so the number is translated first. Null can mean an unknown
  // week or a week without a relationship.
  const WeekInfo* info = FindWeekInfo(week);
  if (!info) return nullptr;
  auto found =
      std::find_if(listWeekRelationships.begin(), listWeekRelationships.end(),
                   [&](const WeekRelationship& relation) { return relation.weekId == info->weekId; });
  return found == listWeekRelationships.end() ? nullptr : &*found;
}

// Negative when `a` comes before `b`, as a sort wants it. An unknown id counts as week 0, is
// logged, and so sorts ahead of the weeks with positive numbers.
int LevelController::CompareWeekId(std::string_view a, std::string_view b) const {
  return GetWeekByWeekId(a) - GetWeekByWeekId(b);
}

std::vector<std::string> LevelController::GetListWeekName() {
  std::vector<std::string> names;
  const int last = GetMaxWeekLocal();
  // The last local week is left out: when it is week 5, only weeks below 5 give a name, each that
  // of its head song's singer.
  for (const auto& [week, head] : WeekHeads(listSong, last))
    if (week < last) names.push_back(head.first->singer);
  return names;
}

int LevelController::GetMaxWeekLocal() const {
  return LastWeekShown(listSong, GameConfig::MAX_WEEK_SHOW_IN_GAME);
}

int LevelController::GetMaxWeek() const {
  if (listSong.empty()) return 0;
  // Weeks shown only as banners are added by a hook and count as none while it is not set.
  return GetMaxWeekLocal() + (weekBannerCount ? weekBannerCount() : 0);
}

// With local weeks up to 7 and a limit of 10, week 8 gives 8 - 7 - 1 = 0 and week 9 gives 1. A
// negative result means that the current week is a local one.
int LevelController::GetWeekBannerIndex() const {
  // The first week after the local ones shows the first banner.
  const int last = listSong.empty() ? 0 : listSong.back()->week;
  return currentWeek - std::min(last, GameConfig::MAX_WEEK_SHOW_IN_GAME) - 1;
}

std::string LevelController::GetWeekIdByWeek(int week) const {
  if (const WeekInfo* info = FindWeekInfo(week)) return info->weekId;
  DebugLogger::LogError("Not found week: " + std::to_string(week));
  return {};
}

int LevelController::GetWeekByWeekId(std::string_view weekId) const {
  if (const WeekInfo* info = FindWeekInfo(weekId)) return info->week;
  DebugLogger::LogError("Not found week id: " + std::string(weekId));
  return 0;
}

bool LevelController::IsWeekDownloaded(std::string_view weekId) {
  // One song that is not downloaded is enough for false; a week without songs counts as
  // downloaded.
  for (const SongPtr& song : GetWeekSong(weekId))
    if (!SongDownloadState::IsDownloaded(*song)) return false;
  return true;
}

std::vector<int> LevelController::GetNextWeeks(int week) {
  return NextWeekNumbers(week, &WeekRelationship::nextWeeksId);
}

std::vector<int> LevelController::GetNextWeeksCanUnlock(int week) {
  return NextWeekNumbers(week, &WeekRelationship::nextWeeksIdCanUnlock);
}

int LevelController::GetNextWeek(int week) {
  std::vector<int> weeks = GetNextWeeks(week);
  // -1 says that no week follows, either because the relationship lists none or because there is
  // no instance.
  return weeks.empty() ? -1 : weeks.front();
}

int LevelController::GetNextWeekCanUnlock(int week) {
  std::vector<int> weeks = GetNextWeeksCanUnlock(week);
  return weeks.empty() ? -1 : weeks.front();
}

std::vector<std::string> LevelController::GetNextWeeksId(int week) {
  return NextWeekIds(week, &WeekRelationship::nextWeeksId);
}

std::vector<std::string> LevelController::GetNextWeeksIdCanUnlock(int week) {
  return NextWeekIds(week, &WeekRelationship::nextWeeksIdCanUnlock);
}

std::string LevelController::GetNextWeekId(int week) {
  std::vector<std::string> ids = GetNextWeeksId(week);
  return ids.empty() ? std::string() : ids.front();
}

std::string LevelController::GetNextWeekIdCanUnlock(int week) {
  std::vector<std::string> ids = GetNextWeeksIdCanUnlock(week);
  return ids.empty() ? std::string() : ids.front();
}

// `list` is a pointer to a member and selects which of a relationship's two lists is read, so the
// public methods share one body.
std::vector<int> LevelController::NextWeekNumbers(int week, WeekList list) {
  const LevelController* level = ins.Get();
  if (!level) return {};
  const WeekRelationship* relation = level->FindRelationship(week);
  // No relationship means plain counting: week 4 is followed by 5, whether or not such a week
  // exists. A relationship with an empty list is different and gives no week at all.
  if (!relation) return {week + 1};
  std::vector<int> weeks;
  for (const std::string& id : relation->*list) weeks.push_back(level->GetWeekByWeekId(id));
  return weeks;
}

std::vector<std::string> LevelController::NextWeekIds(int week, WeekList list) {
  const LevelController* level = ins.Get();
  if (!level) return {};
  const WeekRelationship* relation = level->FindRelationship(week);
  // The same fallback by id. When no week has the following number, the list holds one empty id,
  // so a caller has to test the id and not only the size.
  if (!relation) return {level->GetWeekIdByWeek(week + 1)};
  return relation->*list;
}

bool LevelController::IsWeekUnlocked(GameMode mode, int week) const {
  const WeekInfo* info = FindWeekInfo(week);
  return info && IsWeekUnlocked(mode, *info);
}

bool LevelController::IsWeekUnlocked(GameMode mode, const WeekInfo& week) const {
  // In a mod with enough weeks the lowest one is open without any stored unlock. With a minimum of
  // 2 and a mod of weeks 4, 5 and 6, week 4 is open, while 5 and 6 depend on the store. A minimum
  // below 1 switches this rule off.
  const int minimum = GameConfig::MIN_WEEK_IN_MOD_TO_UNLOCK_FIRST_WEEK;
  if (minimum >= 1) {
    int count = 0;
    int lowest = week.week;
    for (const WeekInfo& other : weeksInfo)
      if (other.modId == week.modId) {
        ++count;
        lowest = std::min(lowest, other.week);
      }
    if (count >= minimum && lowest == week.week) return true;
  }
  return PlayerDataStore::IsWeekUnlocked(mode, week.weekId);
}

int LevelController::GetMaxWeekUnlocked(GameMode mode) const {
  // Goes from the back and stops at the first open week, so the answer is the highest one only as
  // long as weeksInfo runs in rising order.
  for (auto info = weeksInfo.rbegin(); info != weeksInfo.rend(); ++info)
    if (IsWeekUnlocked(mode, info->week)) return info->week;
  return 0;
}

void LevelController::SetWeekUnlockStatus(GameMode mode, int week, int status) {
  // A week number that weeksInfo does not know is passed over in silence.
  if (const WeekInfo* info = FindWeekInfo(week)) PlayerDataStore::SetWeekUnlocked(mode, info->weekId, status);
}

void LevelController::UnlockWeek(int week, GameMode mode) {
  SetWeekUnlockStatus(mode, week, 1);
}

void LevelController::UnlockToWeek(int week) {
  // Stored even without an instance; the unlock of the single weeks needs the instance's week
  // list. Those weeks are opened in both story modes, whichever is being played.
  SetCurrentWeekUnlock(week);
  const LevelController* level = ins.Get();
  if (!level) return;
  for (const WeekInfo& info : level->weeksInfo)
    if (info.week <= week)
      for (GameMode mode : {GameMode::StoryMode, GameMode::StoryModeNoteUp})
        PlayerDataStore::SetWeekUnlocked(mode, info.weekId, 1);
}

// Rising Notes lists only note-up songs, so its first week is its own list's first, not the tutorial.
void LevelController::UnlockFirstWeek() {
  if (listSong.empty()) return;
  PlayerDataStore::SetWeekUnlocked(GameMode::StoryMode, listSong.front()->weekId, 1);
  // The note-up list is worked out here from the full list without switching the mode, so the
  // shown list and the selection stay as they are.
  const ShownSongs noteUp =
      ShownSongs::Of(SongListMode{GameMode::StoryModeNoteUp, std::nullopt, {}, std::nullopt}, listSongAll,
                     GameConfig::GAME_VERSION_INT());
  // Searched by week number, since the first entry of the list need not belong to the lowest week.
  // A catalogue without note-up songs unlocks nothing here.
  const auto first = std::min_element(noteUp.list.begin(), noteUp.list.end(),
                                      [](const SongPtr& a, const SongPtr& b) { return a->week < b->week; });
  if (first != noteUp.list.end())
    PlayerDataStore::SetWeekUnlocked(GameMode::StoryModeNoteUp, (*first)->weekId, 1);
}

void LevelController::SetWeekCompleteStatus(GameMode mode, int week, int status) {
  if (const WeekInfo* info = FindWeekInfo(week)) PlayerDataStore::SetWeekComplete(mode, info->weekId, status);
}

bool LevelController::IsWeekCompleted(GameMode mode, int week) const {
  const WeekInfo* info = FindWeekInfo(week);
  return info && PlayerDataStore::IsWeekComplete(mode, info->weekId);
}

void LevelController::SetCurrentWeekUnlock(int week) {
  const LevelController* level = ins.Get();
  IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  // The note-up story keeps a week counter of its own. Every other mode, event mode among them,
  // uses the common one, and GetCurrentWeekUnlock must choose in the same way.
  if (level && level->gameMode == GameMode::StoryModeNoteUp)
    selections.SetNoteUpWeekUnlock(week);
  else
    selections.SetWeekUnlock(week);
}

int LevelController::GetCurrentWeekUnlock() {
  const LevelController* level = ins.Get();
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  return level && level->gameMode == GameMode::StoryModeNoteUp ? selections.NoteUpWeekUnlock()
                                                               : selections.WeekUnlock();
}

// Opens what follows a finished story week and moves the selection there. A relationship decides
// alone if the week has one; only a week without one goes on to the next number.
void LevelController::CheckAndUnlockNextWeek(int week) {
  LevelController* level = ins.Get();
  if (!level) return;
  const std::string weekId = level->GetWeekIdByWeek(week);
  auto relation = std::find_if(level->listWeekRelationships.begin(), level->listWeekRelationships.end(),
                               [&](const WeekRelationship& r) { return r.weekId == weekId; });
  if (relation != level->listWeekRelationships.end()) {
    // Relations hold only weeks of weeksInfo (unknown ids were dropped when they were prepared).
    if (relation->nextWeeksIdCanUnlock.empty()) return;
    // Every listed week is opened, but the selection goes to the first: if "a" leads to "b" and
    // "c", both open and play goes on with the first song of "b".
    for (const std::string& id : relation->nextWeeksIdCanUnlock)
      PlayerDataStore::SetWeekUnlocked(level->gameMode, id, 1);
    const std::string& first = relation->nextWeeksIdCanUnlock.front();
    const int index = level->IndexOfFirst([&](const Song& song) { return song.weekId == first; });
    if (index >= 0) level->currentSongId = index;
    return;
  }
  // No week follows: nothing to unlock, and the selection stays.
  const WeekInfo* next = level->FindWeekInfo(week + 1);
  if (!next) return;
  SetCurrentWeekUnlock(week + 1);
  PlayerDataStore::SetWeekUnlocked(level->gameMode, next->weekId, 1);
  const int index = level->IndexOfFirst([&](const Song& song) { return song.week == week + 1; });
  // The week may have no song in the shown list; the selection then stays where it is.
  if (index >= 0) level->currentSongId = index;
}

// Looks at the following song without moving, so it has to be asked before NextSong changes the
// selection. Without a next or a current song the week counts as finished.
bool LevelController::IsClearWeek() const {
  if (isBotPlay || !IsStoryMode()) return false;
  const SongPtr next = GetNextSong();
  const SongPtr current = GetCurrentSong();
  return !next || !current || next->week != current->week;
}

void LevelController::ClearWeek() {
  // Only the week's total is reset; currentScore goes on through the story.
  weekScore = 0;
  weekScoreWeek = -1;
  PlayerDataStore::AddCoins(GetCoinBonusWhenClearWeek());
}

int LevelController::GetCoinBonusWhenClearWeek() {
  if (GameConfig::IS_COIN_SYSTEM_ENABLED == 0) return 0;
  // The configured amount for the current difficulty serves songs that bring no bonus of their
  // own.
  const int configured = Song::ForDifficulty(
      gameDifficultMode, GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_EASY,
      GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR, GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HARD,
      GameConfig::NUM_COIN_BONUS_EACH_SONG_WEEK_CLEAR_HELL);
  int total = 0;
  for (const SongPtr& song : GetWeekSong(currentWeek)) {
    const int bonus = song->GetCoinBonus(gameDifficultMode);
    // A bonus of -1 stands for "not set", while 0 is a real value. With 20 configured, songs of
    // 50, -1 and 0 add up to 50 + 20 + 0 = 70.
    total += bonus == -1 ? configured : bonus;
  }
  return total;
}
}  // namespace tapline
