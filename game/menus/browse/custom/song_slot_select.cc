/*
 * Keeps a slot screen's entries in two lists: `allSongs`, and `shownSongs`, the part that passes
 * the search and feeds the recycled cells. `StartEntries` fills both and must run before the list
 * is used, because row counts, cell contents and jumps are read from `shownSongs`. The id in use
 * lives in the player prefs under `InUseKey()`, and cells compare themselves with it whenever
 * their state is updated. `UseCharacter` changes that id after a download, then refreshes the
 * cells so the mark moves.
 */
#include "game/menus/browse/custom/song_slot_select.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/text_case.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/small_loading_ui.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void SongSlotSelect::Describe(engine::TypeBuilder<SongSlotSelect>& type) {
  type.Inherit<CharacterSelect>();
}

SongSlotSelect::SearchKeys SongSlotSelect::KeysOf(const Song& song) {
  return {engine::TextCase::ToLower(song.songName), engine::TextCase::ToLower(song.singer),
          engine::TextCase::ToLower(song.id)};
}

namespace {

// An empty `part` is found at position 0 of any text, so an empty query matches.
bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

bool SongSlotSelect::Matches(const SearchKeys& keys, std::string_view loweredQuery) {
  return Contains(keys.name, loweredQuery) || Contains(keys.singer, loweredQuery) ||
         Contains(keys.id, loweredQuery);
}

bool SongSlotSelect::MatchesSearch(const Song& song, std::string_view loweredQuery) {
  return Matches(KeysOf(song), loweredQuery);
}

// Null songs are skipped when looking for the one to copy. The entry is a new object, so setting
// its id and names leaves the listed song alone.
SongPtr SongSlotSelect::MakeDefaultEntry(const std::vector<SongPtr>& songs, std::string_view id,
                                         std::string_view name) {
  const auto first =
      std::find_if(songs.begin(), songs.end(), [](const SongPtr& song) { return song != nullptr; });
  auto entry = std::make_shared<Song>(first != songs.end() ? Song::Copy(**first) : Song());
  entry->id = id;
  entry->songName = name;
  entry->singer = name;
  return entry;
}

std::string SongSlotSelect::StoredId() const {
  return engine::PlayerPrefs::GetString(InUseKey(), std::string(DefaultId()));
}

// The default entry sits at the front, so it wins over a later song with the same id. Null when no
// entry has the id.
SongPtr SongSlotSelect::FindEntry(std::string_view id) const {
  const auto found = std::find_if(allSongs.begin(), allSongs.end(),
                                  [id](const SongPtr& song) { return song && song->id == id; });
  return found != allSongs.end() ? *found : nullptr;
}

void SongSlotSelect::RebuildKeys() {
  keys_.clear();
  keys_.reserve(allSongs.size());
  // A null entry still gets an empty set of keys, so that `keys_[i]` belongs to `allSongs[i]`.
  for (const SongPtr& song : allSongs) keys_.push_back(song ? KeysOf(*song) : SearchKeys{});
}

// Null songs are dropped here, so row 0 is the default entry and the songs follow in their given
// order. The list view is attached last, when `shownSongs` can already answer its questions.
void SongSlotSelect::StartEntries(SongPtr defaultEntry, const std::vector<SongPtr>& songs) {
  allSongs.clear();
  allSongs.push_back(std::move(defaultEntry));
  for (const SongPtr& song : songs)
    if (song) allSongs.push_back(song);
  RebuildKeys();
  shownSongs = allSongs;
  // An unknown stored id is only logged. It stays in the prefs, and no cell matches it.
  if (const std::string stored = StoredId(); !FindEntry(stored))
    engine::Log::Error("Slot " + selectId + ": the stored id " + stored +
                       " names no entry; nothing is in use");
  AttachListView();
}

void SongSlotSelect::JumpToSelected(int rowsAbove) {
  engine::RecyclingListView* list = scroller.Get();
  if (!list) return;
  const auto found = std::find_if(shownSongs.begin(), shownSongs.end(),
                                  [this](const SongPtr& song) { return song && song->id == selectedId; });
  // With the selected entry at row 7 and `rowsAbove` 2 the list jumps to row 5; at row 1 the
  // result of -1 is raised to 0.
  const int row = found != shownSongs.end() ? static_cast<int>(found - shownSongs.begin()) : 0;
  list->JumpToDataIndex(std::max(row - rowsAbove, 0), 0, 0, true, engine::Ease::Linear, 0);
}

engine::Routine SongSlotSelect::UseCharacter(engine::Ref<CharacterSelectCell> cell) {
  if (!cell) co_return;
  // Copied before the wait: cells are recycled, so by the end of the download this one may show
  // another song.
  const std::string id = cell->characterModel;
  const SongPtr entry = FindEntry(id);
  if (!entry) {
    engine::Log::Error("Slot " + selectId + ": no entry " + id + " to use");
    co_return;
  }
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->ShowLoading(false);
  engine::Routine download =
      AssetDeliveryDownload::Instance()->CheckAndDownloadMap(*entry, true, true, nullptr);
  co_yield std::move(download);
  // Asked for again instead of reusing the earlier pointer, since the popup may have gone during
  // the download.
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->HideLoading();
  // The default entry plays every song as it is, so it needs no stage; another entry is kept only once
  // its stage is here, so the next play never looks for one that could not be had.
  if (id != DefaultId() && !AssetDeliveryDownload::Instance()->GetMap(*entry)) {
    engine::Log::Error("Slot " + selectId + ": the stage of " + id + " could not be had; the choice stays " +
                       StoredId());
    TranslatedToast::ShowById("text_3006", "Download failed");
    UpdateState();
    co_return;
  }
  // Runs while the prefs still hold the previous id; the new one is written on the next line.
  // `UpdateState` has to come after that write, because the cells read the stored id to find their
  // mark.
  NotifyChangeFrom(id);
  engine::PlayerPrefs::SetString(InUseKey(), id);
  UpdateState();
  // The cell may have been destroyed during the download, hence the second test. The choice is
  // stored either way.
  if (cell) ShowButtonsAfterUse(*cell);
  usedCell = cell;
  co_yield engine::Wait::NextFrame();
}

void SongSlotSelect::InitializeList() {
  InitializeRecycledList();
}

int SongSlotSelect::GetNumberOfCells() {
  return static_cast<int>(shownSongs.size());
}

// Filters from the full list each time, so shortening the query brings entries back. A query of
// "Sky" becomes "sky" and finds a song named "Blue Sky" through its lowered key.
void SongSlotSelect::OnSearchValueChanged(const std::string& text) {
  const std::string query = engine::TextCase::ToLower(text);
  if (keys_.size() != allSongs.size()) RebuildKeys();  // the entries were replaced from outside
  shownSongs.clear();
  for (size_t i = 0; i < allSongs.size(); ++i)
    if (allSongs[i] && Matches(keys_[i], query)) shownSongs.push_back(allSongs[i]);
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
}

engine::Routine SongSlotSelect::ShowPreview(engine::Ref<CharacterSelectCell> /*cell*/) {
  co_yield engine::Wait::NextFrame();
}

engine::ListCell* SongSlotSelect::GetCellView(engine::RecyclingListView& list, int dataIndex,
                                              int /*cellIndex*/) {
  // The prototype is what the list takes its cells after. Without it, or for an index outside
  // `shownSongs`, there is no cell to give.
  const CharacterSelectCell* prototype = cellView.Get();
  if (!prototype || dataIndex < 0 || dataIndex >= static_cast<int>(shownSongs.size()) ||
      !shownSongs[dataIndex])
    return nullptr;
  CharacterSelectCell* cell = list.GetCell(prototype);
  const Song& song = *shownSongs[dataIndex];
  FillCell(*cell, song);
  // The state is looked up by the cell's `characterModel`, so the cell must be filled first; a
  // recycled one could still carry its previous song.
  UpdateStateCell(cell);
  if (song.id == selectedId) lastCellSelected = cell;
  return cell;
}

void SongSlotSelect::UpdateStateCell(CharacterSelectCell* cell) {
  if (cell)
    UpdateRecycledCell(*cell, PlayerDataStore::IsCharacterUnlocked(selectId, cell->characterModel),
                       StoredId() == cell->characterModel);
}

float SongSlotSelect::GetCellViewSize(engine::RecyclingListView& /*list*/, int /*dataIndex*/) {
  return kCellSize;
}

void SongSlotSelect::UpdateState() {
  if (engine::RecyclingListView* list = scroller.Get()) list->RefreshActiveCells();
}

}  // namespace tapline
