#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"
#include "game/core/game_mode.h"
#include "game/menus/browse/freeplay/song_list_kind.h"
#include "game/stage/atlas/main_animation.h"

namespace tapline {

class SongLeaderboardController;
class SongUI;

// The scrolling song list of the free-play screens: which songs a list kind shows and in which order, the
// rows' cells, the search, the random song and the scroll position. It never changes the catalogue's own
// lists; `preparedSongs` is the catalogue's song list plus the advertised songs it lacks.
class ListSongController : public engine::Component, public engine::ListDataSource {
 public:
  static constexpr const char* kNoticeSongId = "text_notice";
  static constexpr const char* kSongAdsTemplatePath = "Prefabs/SongAdsUI";
  static constexpr int kNoNoticeRow = 9999;
  static constexpr float kNoticeRowSize = 120;

  engine::Ref<engine::RecyclingListView> scroller;
  engine::Ref<SongUI> songTemplate;
  engine::Ref<SongUI> songTemplateNew;
  engine::Ref<SongUI> songTemplateLock;
  engine::Ref<SongUI> textNoticeSongTemplate;
  engine::Ref<SongUI> songAdsTemplate;
  engine::Ref<SongUI> songWithButtonPlayFullTemplate;
  engine::Ref<engine::Slider> verticalSlider;
  engine::Ref<engine::GameObject> informText;
  engine::Ref<engine::GameObject> btnGoToTop;
  // Opened by the rows' leaderboard buttons.
  engine::Ref<SongLeaderboardController> songLeaderboardController;
  // The list's figure: "Prepare" while the list waits, "Yay" for a song started, "Ehh" for a search that
  // finds nothing.
  engine::Ref<MainAnimation> figure;
  int noticeRowIndex = kNoNoticeRow;
  std::vector<SongPtr> listSongs;
  std::vector<SongPtr> listSongsSearched;
  std::vector<SongPtr> preparedSongs;
  int currentTab = 0;
  GameMode gameMode = GameMode::FreePlay;
  std::string searchText;
  std::string lastSearchQuery;
  int listWeek = -1;
  std::string listModId;
  float elementSize = 300;
  engine::EventList<> onSongSelected;

  // The songs streamed from the video site; nothing adds to it.
  inline static std::vector<SongPtr> videoSiteSongs;

  static void Describe(engine::TypeBuilder<ListSongController>& type);

  // Plays the figure's timeline range of that name, unless it is playing it already.
  void PlayFigure(const std::string& range);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Rebuilds the rows for `kind`, reloads the view and scrolls to `scrollIndex` (a row number, 0 the top).
  // Only MOD_SONGS reads `id`: a non-empty one replaces listModId.
  void loadListSong(int kind, const std::string& id, int scrollIndex);
  void LoadListSongWeek(int week);
  void LoadListSongMod(const std::string& modId);
  void OnSearchSong(const std::string& text);
  void searchSongValueChange();
  void searchSong();
  // Both make the next search start again from every prepared song.
  void onToggleSearchBySinger();
  void onToggleSearchBySongName();
  void reloadData();
  void reload();
  // Drops the kept cells too, so that replaced templates take effect.
  void ResetData();
  void PrepareListSong();

  // Songs whose name, then singer, then id contains `text` (diacritics taken off the query only). A query
  // that extends the last one scans only the last result.
  std::vector<SongPtr> FindSongs(const std::string& text);

  void ScrollToTop();
  void ScrollToBottom();
  void OnScrollRect(engine::Vector2 position);
  void OnVerticalSlide(float value);
  void OnScrollingChanged(bool scrolling);

  // Starts a playable row at random; else buys the first affordable row and starts it; else a toast or
  // the store page of a random advertised row.
  void OnClickPlayRandomSong();
  void OnSongLeaderboardClicked(const Song& song);
  void OnSongDataDownloaded();
  void OnRefreshSongDataConfirmed();
  void unlockAllSong();

  // Catalogue queries over the current song list.
  SongPtr getNextSong(const std::string& songId) const;
  SongPtr getPreviousSong(const std::string& songId) const;
  int getStarOfNextSong(const std::string& songId) const;
  int getStarOfLastSong(const std::string& songId) const;
  int getFirstSongLock() const;
  static int GetSongIndex(const std::string& songId);

  // The list view's questions.
  int CellCount() override { return static_cast<int>(listSongs.size()); }
  float CellSize(int dataIndex) override;
  engine::ListCell* CellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;

  // The row number a song row shows: rows after the notice row count one less.
  int RowNumber(int dataIndex) const { return dataIndex < noticeRowIndex ? dataIndex + 1 : dataIndex; }
  // The invisible cell that starts random songs; null until the first one.
  SongUI* RandomPlayCell() const;

 private:
  // Plays on the row of the song whose rating the last play raised, at that difficulty, the reveal of the
  // new rating, once.
  void RevealNewRating(SongUI& cell) const;
  void BuildAllSongs();
  std::vector<SongPtr> BuildNewestSongs() const;
  std::vector<SongPtr> BuildModSongs() const;
  bool IsRandomCandidate(const Song& song) const;
  void StartRandomSong(const SongPtr& song);
  engine::Routine ScrollToIndexRoutine(int index);
  void SetGoToTopShown(bool shown);

  engine::Ref<SongUI> randomPlayCell_;
  int songDataListener_ = 0;
  std::string figureRange_;
};

}  // namespace tapline
