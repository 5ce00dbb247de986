/*
 * Draws the avatar picker's rows: a row hands its entries to its cells, and each cell paints the
 * picture and marks whether it is the chosen one. A click travels the other way, from the cell to
 * the picker last shown, which stores the choice and refreshes the rows.
 */
#include "game/ranking/profile/player_avatar_item.h"

#include "game/ranking/profile/select_player_avatar_popup.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void PlayerAvatarItem::Describe(engine::TypeBuilder<PlayerAvatarItem>& type) {
  type.Field("avatarImg", &PlayerAvatarItem::avatarImg)
      .Field("borderImg", &PlayerAvatarItem::borderImg)
      .Field("selectButton", &PlayerAvatarItem::selectButton)
      .Operation("OnClickSelectAvatar", &PlayerAvatarItem::OnClickSelectAvatar);
}

void PlayerAvatarItem::SetInfo(const PlayerAvatarEntry& entry) {
  // The stored id is read afresh because an entry's flag dates from when the rows were built;
  // after a new choice, a refresh alone moves the mark.
  SetInfo(entry.id, entry.sprite, StorageRegistry::Instance().PlayerSelections().PlayerAvatarId() == entry.id,
          entry.kind);
}

void PlayerAvatarItem::SetInfo(const std::string& avatarId, engine::Sprite* sprite, bool selected,
                               PlayerAvatarKind kind) {
  id = avatarId;
  type = kind;
  if (engine::UiImage* image = avatarImg.Get()) {
    image->SetSprite(sprite);
    // Green sets the custom-picture cell apart; white leaves the sprite's own colours unchanged.
    image->SetColor(kind == PlayerAvatarKind::SelectCustom ? engine::Color{0, 1, 0, 1}
                                                           : engine::Color{1, 1, 1, 1});
  }
  UpdateState(selected);
}

void PlayerAvatarItem::UpdateState(bool selected) {
  if (engine::GameObject* button = selectButton.Get()) button->SetActive(!selected);
  if (engine::UiImage* border = borderImg.Get())
    border->SetColor(selected ? kSelectedBorder : engine::Color{1, 1, 1, 1});
}

void PlayerAvatarItem::OnClickSelectAvatar() {
  SelectPlayerAvatarPopup* picker = SelectPlayerAvatarPopup::ins.Get();
  if (!picker) return;
  if (type == PlayerAvatarKind::SelectCustom)
    picker->OnSelectCustomAvatar();
  else
    picker->OnSelectAvatar(this);
}

void PlayerAvatarRowItem::Describe(engine::TypeBuilder<PlayerAvatarRowItem>& type) {
  type.Field("playerAvatarItems", &PlayerAvatarRowItem::playerAvatarItems);
}

void PlayerAvatarRowItem::SetData(const PlayerAvatarRowData& row) {
  // Kept so that RefreshCell can repeat the call. There `row` is rowData itself, and the
  // self-assignment leaves it as it was.
  rowData = row;
  for (size_t k = 0; k < playerAvatarItems.size(); ++k) {
    PlayerAvatarItem* cell = playerAvatarItems[k].Get();
    if (!cell) continue;
    // Row views are reused, so each cell is switched on as well as off: a row of two avatars shows
    // cells 0 and 1 and hides the others.
    const bool shown = k < row.avatars.size();
    cell->GetGameObject()->SetActive(shown);
    if (shown) cell->SetInfo(row.avatars[k]);
  }
}

}  // namespace tapline
