/*
 * Lists the avatar icons in rows, narrows them by a search text and stores the one chosen. The
 * icons are read once when the picker wakes; all rows and searches are built from that copy, and
 * the recycling list asks for the visible rows through the data-source methods. Whatever changes
 * the shown rows must reload the list, while a new choice only needs the active cells refreshed.
 */
#include "game/ranking/profile/select_player_avatar_popup.h"

#include "engine/core/game_object.h"
#include "engine/text/strings.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void SelectPlayerAvatarPopup::Describe(engine::TypeBuilder<SelectPlayerAvatarPopup>& type) {
  type.Field("imgAvatar", &SelectPlayerAvatarPopup::imgAvatar)
      .Field("rowTemplate", &SelectPlayerAvatarPopup::rowTemplate)
      .Field("scroller", &SelectPlayerAvatarPopup::scroller)
      .Field("searchInputField", &SelectPlayerAvatarPopup::searchInputField)
      .Operation("Open", &SelectPlayerAvatarPopup::Open);
}

std::vector<PlayerAvatarRowData> SelectPlayerAvatarPopup::MakeRows(
    const std::vector<AvatarIconRecord>& icons) {
  const std::string stored = StorageRegistry::Instance().PlayerSelections().PlayerAvatarId();
  std::vector<PlayerAvatarRowData> rows;
  for (const AvatarIconRecord& icon : icons) {
    // A new row starts at the first icon and whenever the last row is full: nine icons give rows
    // of 4, 4 and 1, and no icons give no rows.
    if (rows.empty() || rows.back().avatars.size() == PlayerAvatarRowData::kPerRow) rows.emplace_back();
    rows.back().avatars.push_back({icon.id, icon.sprite.Get(), icon.id == stored, PlayerAvatarKind::Normal});
  }
  return rows;
}

std::vector<AvatarIconRecord> SelectPlayerAvatarPopup::Matching(const std::vector<AvatarIconRecord>& icons,
                                                                const std::string& text) {
  std::vector<AvatarIconRecord> found;
  for (const AvatarIconRecord& icon : icons) {
    // The fields are tried in turn and the first hit ends the loop, so an icon matching by both
    // song and singer is listed once. The icons' order is kept.
    for (const std::string* field :
         {&icon.id, &icon.songId, &icon.songName, &icon.singer, &icon.weekId, &icon.modId}) {
      if (!field->empty() && engine::Strings::ContainsIgnoreCase(*field, text)) {
        found.push_back(icon);
        break;
      }
    }
  }
  return found;
}

void SelectPlayerAvatarPopup::Awake() {
  // The rows are ready before Start makes this object the list's data source, so the first load
  // finds them.
  BuildAvatarRows();
  if (engine::InputField* search = searchInputField.Get())
    search->onValueChanged.AddListener(
        [self = engine::Ref<SelectPlayerAvatarPopup>(this)](const std::string& text) {
          if (SelectPlayerAvatarPopup* picker = self.Get()) picker->OnSearchValueChanged(text);
        });
}

// After the list has woken and made its scroll rect.
void SelectPlayerAvatarPopup::Start() {
  if (engine::RecyclingListView* list = scroller.Get()) {
    list->SetDataSource(this);
    list->ReloadData();
  }
}

// Each screen has its picker: the one showing is the one its cells reach.
void SelectPlayerAvatarPopup::OnEnable() {
  ins = this;
}

void SelectPlayerAvatarPopup::Open() {
  GetGameObject()->SetActive(true);
}

void SelectPlayerAvatarPopup::BuildAvatarRows() {
  const auto& source = PlayerInfoController::services.avatarIcons;
  // Without an icon source the picker is simply empty.
  icons_ = source ? source() : std::vector<AvatarIconRecord>();
  allRows = MakeRows(icons_);
  shownRows = allRows;
}

void SelectPlayerAvatarPopup::OnSearchValueChanged(const std::string& text) {
  // Each search starts from the full icon copy, not from the last result, so shortening the text
  // brings icons back. Clearing it restores the rows built at the start.
  shownRows = text.empty() ? allRows : MakeRows(Matching(icons_, text));
  // The row count may have changed, so the list must ask for it again; refreshing the active cells
  // would not be enough.
  if (engine::RecyclingListView* list = scroller.Get()) list->ReloadData();
}

void SelectPlayerAvatarPopup::OnSelectAvatar(PlayerAvatarItem* item) {
  if (!item) return;
  // Must come before the refresh below: each cell compares its id with the stored one, and would
  // otherwise mark the former avatar again.
  StorageRegistry::Instance().PlayerSelections().SetPlayerAvatarId(item->id);
  if (PlayerInfoController::services.showInterstitial) PlayerInfoController::services.showInterstitial();
  // The picture is taken from the clicked cell, so no second icon lookup is needed.
  if (engine::UiImage* shown = imgAvatar.Get(); shown && item->avatarImg)
    shown->SetSprite(item->avatarImg->GetSprite());
  if (engine::RecyclingListView* list = scroller.Get()) list->RefreshActiveCells();
  GetGameObject()->SetActive(false);
}

engine::ListCell* SelectPlayerAvatarPopup::CellView(engine::RecyclingListView& list, int dataIndex,
                                                    int /*cellIndex*/) {
  PlayerAvatarRowItem* row = rowTemplate ? list.GetCell(rowTemplate.Get()) : nullptr;
  // An index outside the shown rows throws std::out_of_range instead of reading past the end.
  if (row) row->SetData(shownRows.at(static_cast<size_t>(dataIndex)));
  return row;
}

}  // namespace tapline
