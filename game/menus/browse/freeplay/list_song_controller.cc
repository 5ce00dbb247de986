/*
 * Builds the rows of the song list for a tab or a search, feeds them to the recycling view and
 * handles scrolling, random play and song lookups. PrepareListSong gathers preparedSongs;
 * loadListSong then fills listSongs by kind and reloads the view, which asks CellSize and CellView
 * about each row by index. listSongs and noticeRowIndex therefore change together and need a
 * reload afterwards. currentTab stays as it is during a search, so an emptied search box leads
 * back to the tab. Lookups such as getNextSong go through the catalogue, not the rows on screen.
 */
#include "game/menus/browse/freeplay/list_song_controller.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <utility>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/templates.h"
#include "engine/core/wait.h"
#include "engine/services/services.h"
#include "engine/text/text_case.h"
#include "engine/ui/scroll_rect.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/text_helper.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_static.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/player_data_store.h"
#include "game/storage/song_purchase.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "game/ui/popups/toasts/translated_toast.h"
#include "game/ui/ranking/song_leaderboard_controller.h"

namespace tapline {
namespace {

// While there is no LevelController an empty list stands in, so callers can loop over the result
// without a check.
const std::vector<SongPtr>& CatalogueSongs() {
  static const std::vector<SongPtr> none;
  const LevelController* level = LevelController::ins.Get();
  return level ? level->listSong : none;
}

// Compares pointers, not ids: two Song objects with the same id count as different.
bool Contains(const std::vector<SongPtr>& songs, const SongPtr& song) {
  return std::find(songs.begin(), songs.end(), song) != songs.end();
}

bool IsNoticeRow(const Song& song) {
  return song.id == ListSongController::kNoticeSongId;
}

}  // namespace

void ListSongController::Describe(engine::TypeBuilder<ListSongController>& type) {
  type.Field("scroller", &ListSongController::scroller)
      .Field("songTemplate", &ListSongController::songTemplate)
      .Field("songTemplateNew", &ListSongController::songTemplateNew)
      .Field("songTemplateLock", &ListSongController::songTemplateLock)
      .Field("textNoticeSongTemplate", &ListSongController::textNoticeSongTemplate)
      .Field("songAdsTemplate", &ListSongController::songAdsTemplate)
      .Field("songWithButtonPlayFullTemplate", &ListSongController::songWithButtonPlayFullTemplate)
      .Field("verticalSlider", &ListSongController::verticalSlider)
      .Field("informText", &ListSongController::informText)
      .Field("btnGoToTop", &ListSongController::btnGoToTop)
      .Field("songLeaderboardController", &ListSongController::songLeaderboardController)
      .Field("figure", &ListSongController::figure)
      .Field("elementSize", &ListSongController::elementSize)
      .Field("onSongSelected", &ListSongController::onSongSelected)
      .Operation("OnClickPlayRandomSong", &ListSongController::OnClickPlayRandomSong)
      .Operation("unlockAllSong", &ListSongController::unlockAllSong)
      .Operation("searchSong", &ListSongController::searchSong)
      .Operation("onToggleSearchBySinger", &ListSongController::onToggleSearchBySinger)
      .Operation("onToggleSearchBySongName", &ListSongController::onToggleSearchBySongName)
      .Operation("ScrollToTop", &ListSongController::ScrollToTop)
      .Operation("reload", &ListSongController::reload);
}

void ListSongController::Awake() {
  // Without a template of its own the new layout falls back to the plain one, so CellView still
  // finds a cell when CUSTOM_SONG_OPTION_ENABLE is on.
  if (!songTemplateNew) songTemplateNew = songTemplate;
  // If the load fails too, the template stays null and CellView logs an error for each ads row it
  // is asked for.
  if (!songAdsTemplate) {
    if (engine::GameObject* ads = engine::Templates::Load(kSongAdsTemplatePath))
      songAdsTemplate = ads->GetComponent<SongUI>();
  }
}

void ListSongController::OnEnable() {
  PrepareListSong();
  figureRange_.clear();  // the figure's object may have been switched off with the list
  PlayFigure("Prepare");
}

void ListSongController::PlayFigure(const std::string& range) {
  MainAnimation* player = figure.Get();
  // A range that was the last one asked for isn't started again, so one load after another that
  // finds songs leaves the figure's animation running. OnEnable clears figureRange_ to get past
  // this check.
  if (!player || range == figureRange_) return;
  figureRange_ = range;
  player->PlayAnimation(range, player->GetGameObject());
}

void ListSongController::Start() {
  PrepareListSong();
  if (engine::RecyclingListView* view = scroller.Get()) {
    view->SetDataSource(this);
    if (engine::ScrollRect* rect = view->GetScrollRect())
      rect->onValueChanged.AddListener([this](engine::Vector2 position) { OnScrollRect(position); });
    view->onScrollingChanged.AddListener([this](bool scrolling) { OnScrollingChanged(scrolling); });
  }
  if (engine::Slider* slider = verticalSlider.Get())
    slider->onValueChanged.AddListener([this](float value) { OnVerticalSlide(value); });
  // The handle is kept because the loader can outlive this list; OnDestroy uses it to remove the
  // callback, which would otherwise run on a destroyed object.
  if (SongDataLoaderController* loader = SongDataLoaderController::ins.Get())
    songDataListener_ = loader->onDownloadedSongData.Add([this] { OnSongDataDownloaded(); });
}

void ListSongController::OnDestroy() {
  // The handle is unset when there was no loader in Start, and then there is nothing to remove.
  if (SongDataLoaderController* loader = SongDataLoaderController::ins.Get(); loader && songDataListener_)
    loader->onDownloadedSongData.Remove(songDataListener_);
}

void ListSongController::PrepareListSong() {
  // A copy, so the ads songs added below don't end up in the catalogue itself.
  preparedSongs = CatalogueSongs();
  const LevelController* level = LevelController::ins.Get();
  const SongData* ads = level ? level->GetSongDataAds() : nullptr;
  // The practice list gets no ads songs.
  if (gameMode == GameMode::PracticeFreePlay || !ads) return;
  // Matched by id, so an ads song whose id is already in the catalogue is left out and the
  // catalogue's entry stays.
  std::unordered_set<std::string> ids;
  for (const SongPtr& song : preparedSongs) ids.insert(song->id);
  for (const SongPtr& song : ads->listSong)
    if (song && !ids.contains(song->id)) preparedSongs.push_back(song);
}

// Runs in a fixed order: clear the old rows, fill in those of `kind`, reload the view, then
// scroll. The view reads listSongs by index, so the reload can't come before the rows are
// complete.
void ListSongController::loadListSong(int kind, const std::string& id, int scrollIndex) {
  // An emptied search shows the last tab again: open the favourites, type "a", delete it, and the
  // favourites are back, because the search case below doesn't touch currentTab.
  if (kind == SongListKind::SEARCH_SONGS && searchText.empty()) kind = currentTab;
  if (engine::GameObject* inform = informText.Get()) inform->SetActive(false);
  PlayFigure("Prepare");
  listSongs.clear();
  // Reset along with the rows; an index left from the ALL tab would give an ordinary song the
  // height of the notice.
  noticeRowIndex = kNoNoticeRow;
  const LevelController* level = LevelController::ins.Get();

  switch (kind) {
    case SongListKind::ALL_SONGS:
      currentTab = kind;
      BuildAllSongs();
      break;
    case SongListKind::FAVOURITE_SONGS:
      currentTab = kind;
      // Contains drops a Song object that turns up twice in preparedSongs.
      for (const SongPtr& song : preparedSongs)
        if (PlayerDataStore::IsFavoriteSong(gameMode, song->id) && !Contains(listSongs, song))
          listSongs.push_back(song);
      break;
    case SongListKind::SEARCH_SONGS:
      listSongs = FindSongs(searchText);
      if (listSongs.empty()) {
        if (engine::GameObject* inform = informText.Get()) inform->SetActive(true);
        SetGoToTopShown(false);
      }
      if (listSongs.empty()) PlayFigure("Ehh");
      break;
    case SongListKind::YOUTUBE_SONGS:
      // Shown as written, untranslated.
      if (ToastManager* toasts = ToastManager::Instance())
        (void)toasts->showToast("Cần mạng để chơi bài hát trong khu vực này !!!", 0);
      currentTab = kind;
      listSongs = videoSiteSongs;
      break;
    case SongListKind::NEWS_SONGS:
      currentTab = kind;
      listSongs = BuildNewestSongs();
      break;
    case SongListKind::WEEK_SONGS:
      currentTab = kind;
      // Without a LevelController the list stays empty, as it was cleared above.
      if (level) listSongs = level->GetWeekSong(listWeek, gameMode);
      break;
    case SongListKind::MOD_SONGS:
      currentTab = kind;
      // An empty id means the mod already held in listModId, which is what LoadListSongMod and
      // reloadData rely on.
      if (!id.empty()) listModId = id;
      listSongs = BuildModSongs();
      break;
    default:
      break;
  }

  if (engine::RecyclingListView* view = scroller.Get()) {
    view->ReloadData();
    if (engine::RectTransform* content = view->Container()) {
      engine::Vector3 position = content->GetTransform()->LocalPosition();
      position.z = 220;
      content->GetTransform()->SetLocalPosition(position);
    }
  }
  StartCoroutine(ScrollToIndexRoutine(scrollIndex));
}

// Copies preparedSongs into the rows and puts at most one notice in front of the first song that
// meets all the conditions below. listSongs has to be empty on entry, since the notice's index is
// taken from the song's position.
void ListSongController::BuildAllSongs() {
  const bool noticeAllowed = GameConfig::CAN_UNLOCK_SONG_WHEN_PLAY_STORY_MODE >= 1;
  const int starThreshold = GameConfig::NUMBER_STAR_TO_UNLOCK_SONG;
  for (size_t i = 0; i < preparedSongs.size(); ++i) {
    const Song& song = *preparedSongs[i];
    // The first song never gets the notice, which also keeps the i - 1 below in range. A song
    // qualifies while it is locked, has at least one ad left to watch, and both it and the song
    // before it are under the star threshold. With 2 ads required and 1 watched, 2 - 1 = 1
    // qualifies; with both watched, 0 does not.
    if (i > 0 && noticeAllowed && noticeRowIndex == kNoNoticeRow &&
        !PlayerDataStore::IsSongUnlocked(gameMode, song.id, song.unlockType) &&
        GameConfig::NUMBER_ADS_TO_UNLOCK_SONG - PlayerDataStore::GetSongAdsWatched(gameMode, song.id) >= 1 &&
        GameStatic::getHighScoreStar(song.id) < starThreshold &&
        GameStatic::getHighScoreStar(preparedSongs[i - 1]->id) < starThreshold) {
      // No row has been inserted yet, so the song's index is also the row's: with the notice
      // before the third song this is 2, and that song moves to row 3.
      noticeRowIndex = static_cast<int>(i);
      listSongs.push_back(std::make_shared<Song>(kNoticeSongId, "", "", "", false, false, true, true));
    }
    listSongs.push_back(preparedSongs[i]);
  }
}

// Takes the newest songs, groups them by mod or week with the most recent group first, and lists
// each group in catalogue order. Take a (X, day 1), b (Y, day 2), c (X, day 4) and d (Y, day 5)
// with a limit of 3: the cut keeps d, c, b; group Y leads with day 5; the rows are b, d, c.
std::vector<SongPtr> ListSongController::BuildNewestSongs() const {
  struct Entry {
    SongPtr song;
    size_t position;
    engine::DateTime date;
  };
  const std::vector<SongPtr>& catalogue = CatalogueSongs();
  std::vector<Entry> entries;
  entries.reserve(catalogue.size());
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const Song& song = *catalogue[i];
    engine::Result<engine::DateTime> date = engine::DateTime::Parse(song.createdDate);
    // An empty date also counts as the oldest, but without a warning.
    if (!date && !song.createdDate.empty())
      engine::Log::Warning("Song " + song.id + " has an unreadable creation date \"" + song.createdDate +
                           "\"; it counts as the oldest");
    entries.push_back({catalogue[i], i, date ? date.Value() : engine::DateTime()});
  }
  // Stable, so songs of the same date stay in catalogue order and the cut below picks the same
  // ones each time.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.date > b.date; });
  // A negative limit becomes 0 and gives an empty list; a limit above the number of songs keeps
  // them all.
  entries.resize(
      std::min(entries.size(), static_cast<size_t>(std::max(0, GameConfig::NUM_SONGS_NEW_IN_LIST))));

  // Groups in the order of their first member; the sort above makes that member the group's newest.
  struct Group {
    engine::DateTime newest;
    // These point into `entries`, which must not be resized or reordered once the groups are being
    // filled.
    std::vector<const Entry*> members;
  };
  std::vector<Group> groups;
  std::map<std::string, size_t> groupOfKey;
  for (const Entry& entry : entries) {
    // groups.size() is the index the new group gets from the push_back below; for a known key
    // try_emplace keeps the old index.
    auto [it, added] = groupOfKey.try_emplace(entry.song->ModOrWeekId(), groups.size());
    if (added) groups.push_back({entry.date, {}});
    groups[it->second].members.push_back(&entry);
  }
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.newest > b.newest; });
  std::vector<SongPtr> rows;
  rows.reserve(entries.size());
  for (Group& group : groups) {
    // Puts the members back from date order into catalogue order; positions are unique, so no ties
    // arise.
    std::sort(group.members.begin(), group.members.end(),
              [](const Entry* a, const Entry* b) { return a->position < b->position; });
    for (const Entry* entry : group.members) rows.push_back(entry->song);
  }
  return rows;
}

// Reads the catalogue instead of preparedSongs, so the ads songs added by PrepareListSong don't
// appear under a mod.
std::vector<SongPtr> ListSongController::BuildModSongs() const {
  std::vector<SongPtr> rows;
  for (const SongPtr& song : CatalogueSongs())
    if (song->ModOrWeekId() == listModId) rows.push_back(song);
  return rows;
}

void ListSongController::LoadListSongWeek(int week) {
  // Kept in a member so that a later reloadData opens the same week again.
  listWeek = week;
  loadListSong(SongListKind::WEEK_SONGS, "", 0);
}

void ListSongController::LoadListSongMod(const std::string& modId) {
  listModId = modId;
  loadListSong(SongListKind::MOD_SONGS, "", 0);
}

void ListSongController::OnSearchSong(const std::string& text) {
  // Stored before the load, because both the fallback for empty text and FindSongs read
  // searchText.
  searchText = text;
  searchSongValueChange();
}

void ListSongController::searchSongValueChange() {
  loadListSong(SongListKind::SEARCH_SONGS, "", 0);
}

void ListSongController::searchSong() {
  loadListSong(SongListKind::SEARCH_SONGS, "", 0);
}

void ListSongController::onToggleSearchBySinger() {
  // With no last query, the next search goes through all of preparedSongs instead of narrowing the
  // previous result. The rows on screen stay until that search runs.
  lastSearchQuery.clear();
}

void ListSongController::onToggleSearchBySongName() {
  lastSearchQuery.clear();
}

// Lists the songs whose name matches first, then those matched by singer, then by id, each song
// once. The result is also kept as the source for a longer query.
std::vector<SongPtr> ListSongController::FindSongs(const std::string& text) {
  const std::string query = TextHelper::RemoveVietnameseDiacritics(text);
  // A text that contains the new query also contains the old one, so the last result is enough to
  // search. Going from "lo" to "love" looks through the matches of "lo"; going back to "lo" starts
  // from preparedSongs again.
  const bool narrows = !lastSearchQuery.empty() && query.find(lastSearchQuery) != std::string::npos;
  // A copy: the result replaces listSongsSearched, which may be the source.
  const std::vector<SongPtr> source = narrows ? listSongsSearched : preparedSongs;
  const std::string lowered = engine::TextCase::ToLower(query);
  const auto matches = [&lowered](const std::string& field) {
    return engine::TextCase::ToLower(field).find(lowered) != std::string::npos;
  };

  std::vector<SongPtr> result;
  for (const SongPtr& song : source)
    if (matches(song->songName)) result.push_back(song);
  // Remembers what is already in the result, so a song found by name isn't added again for its
  // singer or id.
  std::unordered_set<const Song*> found;
  for (const SongPtr& song : result) found.insert(song.get());
  // Singer is the outer step, so all matches by singer come before the matches by id.
  for (std::string Song::*field : {&Song::singer, &Song::id})
    for (const SongPtr& song : source)
      if (!found.contains(song.get()) && matches((*song).*field)) {
        found.insert(song.get());
        result.push_back(song);
      }
  // The result and its query are stored as a pair; a query beside another query's result would
  // make the narrowing above lose songs.
  listSongsSearched = result;
  lastSearchQuery = query;
  return result;
}

// Builds the rows of the current tab anew and scrolls to the top, whereas reload below has the
// view ask again for the rows there are.
void ListSongController::reloadData() {
  loadListSong(currentTab, "", 0);
}

void ListSongController::reload() {
  if (engine::RecyclingListView* view = scroller.Get()) view->ReloadData();
}

void ListSongController::ResetData() {
  // The rows are emptied and reloaded first, so no row is in use when the recycled cells are
  // cleared; the load at the end then fills the list again.
  listSongs.clear();
  if (engine::RecyclingListView* view = scroller.Get()) {
    view->ReloadData();
    view->ClearRecycled();
  }
  loadListSong(currentTab, "", 0);
}

float ListSongController::CellSize(int dataIndex) {
  // The notice is recognised by index here and by id in CellView; BuildAllSongs sets both
  // together, so height and cell agree.
  return dataIndex == noticeRowIndex ? kNoticeRowSize : elementSize;
}

engine::ListCell* ListSongController::CellView(engine::RecyclingListView& list, int dataIndex,
                                               int /*cellIndex*/) {
  const SongPtr& song = listSongs.at(static_cast<size_t>(dataIndex));
  // Handled before anything else, because the notice is a placeholder Song and must not be shown
  // as a playable row.
  if (IsNoticeRow(*song))
    return textNoticeSongTemplate ? list.GetCell(textNoticeSongTemplate.Get()) : nullptr;

  const bool isAds = song->songType == SongType::ADS;
  // A row counts as unlocked if it is an online song that costs no ads, an imported song, an ads
  // song, or one the store holds as unlocked for this mode.
  const bool unlocked = (song->IsOnline() && song->costAds() == 0) || song->IsImported() ||
                        PlayerDataStore::IsSongUnlocked(gameMode, song->id, song->unlockType) || isAds;
  // An ads song takes its own template whatever the config says. For the others
  // CUSTOM_SONG_OPTION_ENABLE goes before SONG_UI_CUSTOM, and the plain template is used when
  // neither applies.
  SongUI* cellTemplate = songTemplate.Get();
  if (isAds)
    cellTemplate = songAdsTemplate.Get();
  else if (GameConfig::CUSTOM_SONG_OPTION_ENABLE >= 1)
    cellTemplate = songTemplateNew.Get();
  else if (GameConfig::SONG_UI_CUSTOM == 1 && songWithButtonPlayFullTemplate)
    cellTemplate = songWithButtonPlayFullTemplate.Get();
  if (!cellTemplate) {
    engine::Log::Error("ListSongController: no cell template for song " + song->id);
    return nullptr;
  }
  SongUI* cell = list.GetCell(cellTemplate);
  if (!cell) return nullptr;
  // An online song brings its own number of ads, the others share the config's. With 3 required
  // and 1 watched, the row gets 2 left out of 3.
  const int totalAds = song->IsOnline() ? song->costAds() : GameConfig::NUMBER_ADS_TO_UNLOCK_SONG;
  const int adsLeft = song->unlock() ? 0 : totalAds - PlayerDataStore::GetSongAdsWatched(gameMode, song->id);
  cell->gameMode = gameMode;
  cell->onClickSong = onSongSelected;
  cell->SetInfo(std::to_string(RowNumber(dataIndex)), song, GameStatic::getHighScoreStar(song->id), adsLeft,
                PlayerDataStore::IsFavoriteSong(gameMode, song->id), unlocked, totalAds, this);
  cell->AllowSongLeaderboard([this](const Song& clicked) { OnSongLeaderboardClicked(clicked); });
  // Follows SetInfo, which gives the recycled cell this row's song; the reveal compares the cell's
  // songID and puts its own rating over the one just set.
  RevealNewRating(*cell);
  return cell;
}

void ListSongController::RevealNewRating(SongUI& cell) const {
  // The large badge of an earlier reveal stays with the row it was shown on.
  if (engine::UiImage* badge = cell.animRatingImage.Get()) badge->GetGameObject()->SetActive(false);
  DataTransaction* record = DataTransaction::Instance();
  const LevelController* level = LevelController::ins.Get();
  // If song or difficulty doesn't match, the record is left untouched, so the reveal waits until
  // the right row is built.
  if (record->ratingLevelFreePlay == RatingLevel::None || record->songIdNewRatingFreePlay != cell.songID ||
      !level || level->gameDifficultMode != record->difficultModeFreePlay)
    return;
  // Once: from the rating it had to the one the last play earned.
  cell.SetRating(static_cast<int>(record->ratingLevelFreeplayBefore));
  cell.DisplayRatingAnimation({}, static_cast<int>(record->ratingLevelFreePlay));
  // Without this the animation would play again each time the row is built anew, for instance
  // after scrolling away and back.
  record->ratingLevelFreePlay = RatingLevel::None;
}

engine::Routine ListSongController::ScrollToIndexRoutine(int index) {
  index = std::min(index, CellCount() - 1);
  engine::RecyclingListView* view = scroller.Get();
  if (view) view->SetScrollPosition(view->ScrollPosition() + 1);
  co_yield engine::Wait::EndOfFrame();
  // A later load in the same frame may have left fewer rows.
  index = std::min(index, CellCount() - 1);
  // Also covers an empty list, where the clamp gives -1.
  if (index < 1) {
    ScrollToTop();
    co_return;
  }
  // The scroller is read again because the view may have gone during the wait.
  if ((view = scroller.Get())) view->JumpToDataIndex(index, 0, 0, true, engine::Ease::InOutQuad, 0);
}

void ListSongController::SetGoToTopShown(bool shown) {
  if (engine::GameObject* button = btnGoToTop.Get()) button->SetActive(shown);
}

void ListSongController::ScrollToTop() {
  if (engine::RecyclingListView* view = scroller.Get()) view->JumpToDataIndex(0);
  SetGoToTopShown(false);
}

void ListSongController::ScrollToBottom() {
  // With 20 rows this jumps to index 14; with 4 rows the max turns -2 into 0.
  if (engine::RecyclingListView* view = scroller.Get()) view->JumpToDataIndex(std::max(0, CellCount() - 6));
  SetGoToTopShown(true);
}

void ListSongController::OnScrollRect(engine::Vector2 /*position*/) {
  engine::RecyclingListView* view = scroller.Get();
  engine::Slider* slider = verticalSlider.Get();
  if (!view || !slider || view->Direction() != engine::ListDirection::Vertical) return;
  // The slider runs against the list: scroll position 0 puts it at 1. Setting it without notice
  // keeps OnVerticalSlide from writing the position back while the list is moving.
  slider->SetValueWithoutNotify(1 - view->NormalizedScrollPosition());
}

void ListSongController::OnVerticalSlide(float value) {
  if (engine::RecyclingListView* view = scroller.Get()) view->SetNormalizedScrollPosition(1 - value);
  // With 40 rows, a slider at 0.9 gives 0.1 * 40 = 4 and shows the button; at 0.95 it gives 2 and
  // hides it.
  SetGoToTopShown((1 - value) * static_cast<float>(CellCount()) > 3);
}

void ListSongController::OnScrollingChanged(bool scrolling) {
  engine::RecyclingListView* view = scroller.Get();
  // The button is updated when the list comes to rest, not while it moves.
  if (scrolling || !view) return;
  SetGoToTopShown(view->StartDataIndex() > 3);
}

// A song passes with a price of -1 whatever its unlock state, or with any price once it is
// unlocked for this mode.
bool ListSongController::IsRandomCandidate(const Song& song) const {
  return !IsNoticeRow(song) && song.songType != SongType::ADS &&
         (song.NumCoinUnlockRuntime() == -1 ||
          PlayerDataStore::IsSongUnlocked(gameMode, song.id, song.unlockType));
}

// Tries three things in turn: a random row that can be played already, then buying the first row
// the coins allow, and last a random row that leads to a message or an ads page. Only the rows on
// screen take part, so the tab or search limits the choice.
void ListSongController::OnClickPlayRandomSong() {
  std::vector<SongPtr> candidates;
  for (const SongPtr& song : listSongs)
    if (IsRandomCandidate(*song)) candidates.push_back(song);
  if (!candidates.empty()) {
    StartRandomSong(
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]);
    return;
  }
  // The notice row is a placeholder: it is never bought, picked or started.
  std::vector<SongPtr> rows;
  for (const SongPtr& song : listSongs)
    if (!IsNoticeRow(*song)) rows.push_back(song);
  if (rows.empty()) return;
  const int coins = PlayerDataStore::GetCoins();
  for (const SongPtr& song : rows) {
    // Goes by row order, not by price: with 50 coins and prices 80, 40, 30 it buys the song for
    // 40.
    if (song->songType == SongType::ADS || song->NumCoinUnlockRuntime() > coins) continue;
    // A purchase that fails moves on to the next row instead of ending the search.
    if (!SongPurchase::Buy(gameMode, song->id, song->NumCoinUnlockRuntime())) continue;
    PlayerInfoController::Instance()->UpdatePlayerCoin();
    GameStatic::setLastSongsUnlock(song->id);
    GameStatic::countTotalNumberSongUnlock();
    StartRandomSong(song);
    return;
  }
  // Nothing could be played or bought, so this pick decides just between the coin message and an
  // ads song's page.
  const SongPtr& pick = rows[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
  if (pick->songType != SongType::ADS)
    TranslatedToast::Show("Not enough coin!");
  else
    SongUI::OpenSongAdsUrl(*pick);
}

SongUI* ListSongController::RandomPlayCell() const {
  return randomPlayCell_.Get();
}

// Starts a song through a SongUI that isn't part of the list, since the song's own row may have no
// cell at the moment. The cell is made on first use and kept for later picks.
void ListSongController::StartRandomSong(const SongPtr& song) {
  if (!randomPlayCell_ && songTemplate) {
    engine::GameObject* copy = engine::Instantiate(songTemplate->GetGameObject());
    // Scale zero hides the copy while its object stays active.
    copy->GetTransform()->SetLocalScale({0, 0, 0});
    copy->SetActive(true);
    randomPlayCell_ = copy->GetComponent<SongUI>();
  }
  SongUI* cell = randomPlayCell_.Get();
  if (!cell) {
    engine::Log::Error("ListSongController: no song template to start " + song->id);
    return;
  }
  // Passed as unlocked with no ads left, because OnClickPlayRandomSong has already checked or
  // bought the song.
  cell->SetInfo("", song, 0, 0, false, true, 0, this);
  cell->gameMode = gameMode;
  cell->Play();
  onSongSelected.Invoke();
}

void ListSongController::OnSongLeaderboardClicked(const Song& song) {
  if (SongLeaderboardController* board = songLeaderboardController.Get()) board->Show(song);
}

void ListSongController::OnSongDataDownloaded() {
  CommonPopup* popup = CommonPopup::ins();
  // Without a popup nobody is asked, and the list keeps its rows.
  if (!popup) return;
  popup->Show(
      "", TranslatedToast::Translate("New song data is downloaded, do you want to refresh list song now?"),
      TranslatedToast::Translate("Yes"), [this] { OnRefreshSongDataConfirmed(); },
      TranslatedToast::Translate("No"),
      [] {
        if (CommonPopup* shown = CommonPopup::ins()) shown->Hide();
      },
      true);
}

void ListSongController::OnRefreshSongDataConfirmed() {
  // Comes before the reload, because the ALL and favourite rows are built from preparedSongs and
  // would otherwise show the old songs again.
  PrepareListSong();
  reloadData();
  if (CommonPopup* popup = CommonPopup::ins()) popup->Hide();
}

void ListSongController::unlockAllSong() {
  for (const SongPtr& song : CatalogueSongs())
    PlayerDataStore::SetSongUnlocked(GameMode::FreePlay, song->id, 1);
  loadListSong(SongListKind::ALL_SONGS, "", 0);
}

// Gives null for the last song of the catalogue as well as for an unknown id.
SongPtr ListSongController::getNextSong(const std::string& songId) const {
  const std::vector<SongPtr>& songs = CatalogueSongs();
  for (size_t i = 0; i < songs.size(); ++i)
    if (songs[i]->id == songId) return i + 1 < songs.size() ? songs[i + 1] : nullptr;
  return nullptr;
}

SongPtr ListSongController::getPreviousSong(const std::string& songId) const {
  const std::vector<SongPtr>& songs = CatalogueSongs();
  // Starts at 1, so the first song, which has none before it, ends in the null below.
  for (size_t i = 1; i < songs.size(); ++i)
    if (songs[i]->id == songId) return songs[i - 1];
  return nullptr;
}

int ListSongController::getStarOfNextSong(const std::string& songId) const {
  const SongPtr next = getNextSong(songId);
  // 0 can mean a next song without stars or no next song at all.
  return next ? GameStatic::getHighScoreStar(next->id) : 0;
}

int ListSongController::getStarOfLastSong(const std::string& songId) const {
  const SongPtr previous = getPreviousSong(songId);
  return previous ? GameStatic::getHighScoreStar(previous->id) : 0;
}

// Returns the index of the song just before the first locked one: with songs 0 to 4 unlocked and 5
// locked it gives 4. The result is also 0 when the first song is locked and when no song is.
int ListSongController::getFirstSongLock() const {
  const std::vector<SongPtr>& songs = CatalogueSongs();
  for (size_t i = 0; i < songs.size(); ++i)
    if (!PlayerDataStore::IsSongUnlocked(gameMode, songs[i]->id, songs[i]->unlockType))
      return i == 0 ? 0 : static_cast<int>(i) - 1;
  return 0;
}

// The index is the place in the catalogue, not the row on screen, which depends on the tab and on
// the notice; an unknown id gives -1.
int ListSongController::GetSongIndex(const std::string& songId) {
  const std::vector<SongPtr>& songs = CatalogueSongs();
  for (size_t i = 0; i < songs.size(); ++i)
    if (songs[i]->id == songId) return static_cast<int>(i);
  return -1;
}

}  // namespace tapline
