#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/routine.h"
#include "game/catalogue/song.h"
#include "game/menus/home/character_select.h"

namespace tapline {

// A slot screen whose entries are songs of the current list, behind a default entry: the stage list and
// the music list. It keeps the entries and the search, fills recycled cells, marks them and puts the
// entry in use once its stage is there. The entry in use is clicked and used again the first time its cell
// is filled, once per screen object.
class SongSlotSelect : public CharacterSelect {
 public:
  static constexpr float kCellSize = 280;

  std::vector<SongPtr> allSongs;
  std::vector<SongPtr> shownSongs;

  static void Describe(engine::TypeBuilder<SongSlotSelect>& type);

  // True when the lower-cased name, else singer, else id of the song contains `loweredQuery`.
  static bool MatchesSearch(const Song& song, std::string_view loweredQuery);
  // The default entry: a copy of the first song (a bare record when there is none) under the default id,
  // with `name` as both its name and its singer.
  static SongPtr MakeDefaultEntry(const std::vector<SongPtr>& songs, std::string_view id,
                                  std::string_view name);

  engine::Routine UseCharacter(engine::Ref<CharacterSelectCell> cell) override;
  void InitializeList() override;
  int GetNumberOfCells() override;
  void OnSearchValueChanged(const std::string& text) override;
  // The detail's preview step: these lists show none.
  engine::Routine ShowPreview(engine::Ref<CharacterSelectCell> cell) override;
  engine::ListCell* GetCellView(engine::RecyclingListView& list, int dataIndex, int cellIndex) override;
  void UpdateStateCell(CharacterSelectCell* cell) override;
  float GetCellViewSize(engine::RecyclingListView& list, int dataIndex) override;
  void UpdateState() override;

  // The id the slot falls back to when nothing is stored.
  virtual std::string_view DefaultId() const = 0;

 protected:
  virtual void FillCell(CharacterSelectCell& cell, const Song& song) = 0;
  // The list's first frame: the entries, the list view's data, its content as the icon parent.
  void StartEntries(SongPtr defaultEntry, const std::vector<SongPtr>& songs);
  // Jumps at once so that the selected entry (row 0 when it is not shown) has `rowsAbove` rows above it.
  void JumpToSelected(int rowsAbove);
  SongPtr FindEntry(std::string_view id) const;

 private:
  std::string StoredId() const;
  // The lower-cased name, singer and id of each entry of `allSongs`, made once.
  struct SearchKeys {
    std::string name, singer, id;
  };
  static SearchKeys KeysOf(const Song& song);
  static bool Matches(const SearchKeys& keys, std::string_view loweredQuery);
  void RebuildKeys();
  std::vector<SearchKeys> keys_;
};

}  // namespace tapline
